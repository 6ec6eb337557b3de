#pragma once

#include <QWidget>
#include <optional>

#include "core/documents/SupportChart.h"
#include "core/engine/SupportSeries.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace brenmoor {

struct Session;

// The support chart drawn in a widget at the largest size that keeps its
// shape; the pointer picks the point whose figures the window shows.
class SupportChartView : public QWidget {
    Q_OBJECT

public:
    explicit SupportChartView(QWidget* parent = nullptr);
    void SetChart(const SupportChart* chart);
    // The series point under a place of the widget, if any.
    std::optional<std::size_t> PointAt(QPointF place) const;
    // Where a series point lies on the widget.
    QPointF PointPlace(std::size_t index) const;
    QSize sizeHint() const override { return QSize(720, 432); }
    QSize minimumSizeHint() const override { return QSize(360, 216); }

signals:
    void pointed(std::size_t index);
    void clicked(std::size_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Left and Right (Home, End) move from point to point, for the keyboard.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Widget place of a drawing place and back.
    QTransform DrawingToWidget() const;

    const SupportChart* chart_ = nullptr;
    std::optional<std::size_t> marked_;
};

// "Support Chart - Brenmoor 2004": the monthly support of the case on screen
// as one input varies (chosen from a list, over a range that can be
// changed), the case's point and the steps of the rules marked; pointing at
// the line shows a point's figures, a click keeps them; with the keyboard,
// the arrow keys step from point to point. The chart prints
// and saves as PDF and PNG. It does not hide the main screen and is drawn
// again whenever it becomes the active window, since the case may have
// changed meanwhile.
class SupportChartWindow : public QWidget {
    Q_OBJECT

public:
    explicit SupportChartWindow(Session& session, QWidget* owner = nullptr);

    void Open();
    // Calculates and draws the chart of the chosen input and range.
    void Redraw();
    const SupportSeries& series() const { return series_; }
    QString figuresText() const;
    SupportChartView* view() const { return view_; }
    // The chart as a PNG file's or a PDF file's bytes, as Save writes them.
    QByteArray PngBytes() const;
    bool WritePdf(const QString& file) const;
    bool WriteChartFile(const QString& file, const QByteArray& bytes) const;
    void TellSaved(bool saved, const QString& file);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SeriesInput ChosenInput() const;
    void InputChosen();
    void DefaultRange();
    void ShowPoint(std::size_t index);
    void Print();
    void SavePdf();
    void SavePng();

    Session& session_;
    QComboBox* input_ = nullptr;
    QDoubleSpinBox* from_ = nullptr;
    QDoubleSpinBox* to_ = nullptr;
    QSpinBox* points_ = nullptr;
    QPushButton* draw_ = nullptr;
    QPushButton* defaultRange_ = nullptr;
    SupportChartView* view_ = nullptr;
    QLabel* figures_ = nullptr;
    SupportSeries series_;
    SupportChart chart_;
    // Nothing: the default range of the chosen input.
    std::optional<SeriesRange> range_;
};

}  // namespace brenmoor
