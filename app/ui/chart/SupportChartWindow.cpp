#include "ui/chart/SupportChartWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "core/storage/ClientFileSaving.h"
#include "core/text/TextFile.h"
#include "session/ChartCommands.h"
#include "session/Session.h"
#include "ui/chart/ChartPainting.h"
#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

constexpr double kPngPixelsPerUnit = 2.5;

// The drawing on a page or device area, as large as fits with its shape.
void PaintFitted(QPainter& painter, const ChartDrawing& drawing, QRectF area) {
    const double scale = std::min(area.width() / drawing.width, area.height() / drawing.height);
    painter.save();
    painter.translate(area.x() + (area.width() - drawing.width * scale) / 2,
                      area.y() + (area.height() - drawing.height * scale) / 2);
    painter.scale(scale, scale);
    PaintChart(painter, drawing);
    painter.restore();
}

}  // namespace

// ------------------------------------------------------------ the view

SupportChartView::SupportChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Support chart"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void SupportChartView::SetChart(const SupportChart* chart) {
    chart_ = chart;
    marked_.reset();
    update();
}

QTransform SupportChartView::DrawingToWidget() const {
    if (chart_ == nullptr || chart_->drawing.width <= 0) return {};
    const ChartDrawing& d = chart_->drawing;
    const double scale = std::min(width() / d.width, height() / d.height);
    QTransform transform;
    transform.translate((width() - d.width * scale) / 2, (height() - d.height * scale) / 2);
    transform.scale(scale, scale);
    return transform;
}

std::optional<std::size_t> SupportChartView::PointAt(QPointF place) const {
    if (chart_ == nullptr) return std::nullopt;
    const QPointF at = DrawingToWidget().inverted().map(place);
    return SeriesPointAt(*chart_, ChartPoint{at.x(), at.y()});
}

QPointF SupportChartView::PointPlace(std::size_t index) const {
    if (chart_ == nullptr || index >= chart_->pointPlaces.size()) return {};
    const ChartPoint p = chart_->pointPlaces[index];
    return DrawingToWidget().map(QPointF(p.x, p.y));
}

void SupportChartView::paintEvent(QPaintEvent*) {
    if (chart_ == nullptr) return;
    QPainter painter(this);
    painter.setTransform(DrawingToWidget());
    PaintChart(painter, chart_->drawing);
    if (marked_ && *marked_ < chart_->pointPlaces.size()) {
        const ChartPoint p = chart_->pointPlaces[*marked_];
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 60, 160), 1, Qt::DotLine));
        painter.drawLine(QPointF(p.x, chart_->plot.y), QPointF(p.x, chart_->plot.y + chart_->plot.height));
        painter.setPen(QPen(QColor(20, 60, 160), 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(p.x, p.y), 4, 4);
    }
}

void SupportChartView::mouseMoveEvent(QMouseEvent* event) {
    if (const std::optional<std::size_t> index = PointAt(event->position())) {
        marked_ = index;
        update();
        emit pointed(*index);
    }
    QWidget::mouseMoveEvent(event);
}

void SupportChartView::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<std::size_t> index = PointAt(event->position())) {
        marked_ = index;
        update();
        emit clicked(*index);
    }
    QWidget::mousePressEvent(event);
}

void SupportChartView::keyPressEvent(QKeyEvent* event) {
    const std::size_t count = chart_ == nullptr ? 0 : chart_->pointPlaces.size();
    if (count == 0) return QWidget::keyPressEvent(event);
    std::size_t index = marked_.value_or(0);
    switch (event->key()) {
    case Qt::Key_Left: index = marked_ && index > 0 ? index - 1 : 0; break;
    case Qt::Key_Right: index = marked_ && index + 1 < count ? index + 1 : marked_ ? index : 0; break;
    case Qt::Key_Home: index = 0; break;
    case Qt::Key_End: index = count - 1; break;
    default: return QWidget::keyPressEvent(event);
    }
    marked_ = index;
    update();
    emit pointed(index);
}

// ------------------------------------------------------------ the window

SupportChartWindow::SupportChartWindow(Session& session, QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session) {
    setWindowTitle(QStringLiteral("Support Chart - Brenmoor 2004"));
    setObjectName(QStringLiteral("SupportChartWindow"));

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    layout->addLayout(choices);

    input_ = new QComboBox;
    input_->setObjectName(QStringLiteral("ChartInput"));
    for (SeriesInput input : kSeriesInputs) {
        input_->addItem(QString::fromStdString(SeriesInputCaption(input)), static_cast<int>(input));
    }
    auto* inputLabel = new QLabel(QStringLiteral("&Support against:"));
    inputLabel->setBuddy(input_);
    choices->addWidget(inputLabel, 0, 0);
    choices->addWidget(input_, 0, 1, 1, 3);

    const auto amountBox = [](const char* name) {
        auto* box = new QDoubleSpinBox;
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 1e9);
        box->setDecimals(2);
        box->setSingleStep(1000);
        box->setGroupSeparatorShown(true);
        box->setKeyboardTracking(false);
        return box;
    };
    from_ = amountBox("ChartFrom");
    to_ = amountBox("ChartTo");
    points_ = new QSpinBox;
    points_->setObjectName(QStringLiteral("ChartPoints"));
    points_->setRange(kMinSeriesPoints, kMaxSeriesPoints);
    points_->setKeyboardTracking(false);
    auto* fromLabel = new QLabel(QStringLiteral("&From (a year):"));
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("&To:"));
    toLabel->setBuddy(to_);
    auto* pointsLabel = new QLabel(QStringLiteral("&Points:"));
    pointsLabel->setBuddy(points_);
    choices->addWidget(fromLabel, 1, 0);
    choices->addWidget(from_, 1, 1);
    choices->addWidget(toLabel, 1, 2);
    choices->addWidget(to_, 1, 3);
    choices->addWidget(pointsLabel, 1, 4);
    choices->addWidget(points_, 1, 5);
    draw_ = new QPushButton(QStringLiteral("&Draw"));
    draw_->setObjectName(QStringLiteral("ChartDraw"));
    defaultRange_ = new QPushButton(QStringLiteral("D&efault Range"));
    defaultRange_->setObjectName(QStringLiteral("ChartDefaultRange"));
    choices->addWidget(draw_, 1, 6);
    choices->addWidget(defaultRange_, 1, 7);
    choices->setColumnStretch(8, 1);

    view_ = new SupportChartView;
    view_->setObjectName(QStringLiteral("ChartView"));
    layout->addWidget(view_, 1);

    figures_ = new QLabel;
    figures_->setObjectName(QStringLiteral("ChartFigures"));
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setMinimumHeight(figures_->fontMetrics().height() * 2);
    layout->addWidget(figures_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const auto button = [&](const QString& caption, const char* name, void (SupportChartWindow::*action)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("P&rint..."), "ChartPrint", &SupportChartWindow::Print);
    button(QStringLiteral("Sa&ve as PDF..."), "ChartSavePdf", &SupportChartWindow::SavePdf);
    button(QStringLiteral("Save as PN&G..."), "ChartSavePng", &SupportChartWindow::SavePng);
    buttons->addStretch();
    auto* closeButton = new QPushButton(QStringLiteral("&Close"));
    closeButton->setObjectName(QStringLiteral("ChartClose"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(closeButton);

    connect(input_, &QComboBox::activated, this, [this] { InputChosen(); });
    connect(draw_, &QPushButton::clicked, this, [this] {
        range_ = SeriesRange{from_->value(), to_->value(), points_->value()};
        Redraw();
    });
    connect(defaultRange_, &QPushButton::clicked, this, [this] { DefaultRange(); });
    connect(view_, &SupportChartView::pointed, this, [this](std::size_t index) { ShowPoint(index); });
    connect(view_, &SupportChartView::clicked, this, [this](std::size_t index) { ShowPoint(index); });

    // The window starts with the chart chosen last.
    input_->setCurrentIndex(input_->findData(static_cast<int>(session_.chartInput)));
    range_ = session_.chartRange;
    resize(860, 640);
}

SeriesInput SupportChartWindow::ChosenInput() const {
    return static_cast<SeriesInput>(input_->currentData().toInt());
}

void SupportChartWindow::Open() {
    KeepOnScreen(this);
    show();
    raise();
    activateWindow();
    Redraw();
}

void SupportChartWindow::InputChosen() {
    range_.reset();
    Redraw();
}

void SupportChartWindow::DefaultRange() {
    range_.reset();
    Redraw();
}

void SupportChartWindow::Redraw() {
    const SeriesInput input = ChosenInput();
    series_ = SessionSupportSeries(session_, input, range_);
    ChooseChart(session_, input, range_);
    chart_ = DrawSupportChart(series_);
    view_->SetChart(&chart_);

    const bool wages = input != SeriesInput::visitation;
    for (QWidget* w : {static_cast<QWidget*>(from_), static_cast<QWidget*>(to_), static_cast<QWidget*>(points_),
                       static_cast<QWidget*>(draw_), static_cast<QWidget*>(defaultRange_)}) {
        w->setEnabled(wages);
    }
    const SeriesRange shown = series_.range;
    for (QDoubleSpinBox* box : {from_, to_}) box->blockSignals(true);
    points_->blockSignals(true);
    from_->setValue(shown.from);
    to_->setValue(shown.to);
    points_->setValue(shown.points);
    for (QDoubleSpinBox* box : {from_, to_}) box->blockSignals(false);
    points_->blockSignals(false);

    figures_->setStyleSheet(series_.complete ? QString() : QStringLiteral("color: #c81414"));
    QString text = QString::fromStdString(SupportChartCaption(series_));
    if (series_.complete) text += QStringLiteral(" Point at the line to see the figures of a point.");
    figures_->setText(text);
}

QString SupportChartWindow::figuresText() const { return figures_->text(); }

void SupportChartWindow::ShowPoint(std::size_t index) {
    if (index >= series_.points.size()) return;
    figures_->setStyleSheet(QString());
    figures_->setText(QString::fromStdString(SeriesPointText(series_, series_.points[index])));
}

bool SupportChartWindow::event(QEvent* event) {
    // The case may have changed while another window was in front.
    if (event->type() == QEvent::WindowActivate && isVisible()) Redraw();
    return QWidget::event(event);
}

void SupportChartWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        draw_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QByteArray SupportChartWindow::PngBytes() const { return ChartPng(chart_.drawing, kPngPixelsPerUnit); }

bool SupportChartWindow::WritePdf(const QString& file) const {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setTitle(QString::fromStdString(chart_.drawing.title));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0.75, 0.75, 0.75, 0.75), QPageLayout::Inch);
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        PaintFitted(painter, chart_.drawing, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
        painter.end();
    }
    return WriteChartFile(file, bytes.data());
}

void SupportChartWindow::TellSaved(bool saved, const QString& file) {
    // In a box: the line under the chart is written anew when the window is
    // active again after the file dialog.
    Tell(session_, (saved ? QStringLiteral("The chart was saved as %1.") : QStringLiteral("The chart could not be saved as %1."))
                       .arg(file)
                       .toStdString());
}

bool SupportChartWindow::WriteChartFile(const QString& file, const QByteArray& bytes) const {
    // Written safely, and a protected case's chart is its owner's only.
    return !bytes.isEmpty() && WriteFileSafely(QFile::encodeName(file).toStdString(),
                                               std::string_view(bytes.constData(), bytes.size()), nullptr,
                                               CaseFilePermissions(session_.supportCase));
}

void SupportChartWindow::Print() {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromStdString(chart_.drawing.title));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        figures_->setText(QStringLiteral("The chart could not be printed."));
        return;
    }
    PaintFitted(painter, chart_.drawing, QRectF(QPointF(0, 0), QSizeF(printer.width(), printer.height())));
}

void SupportChartWindow::SavePdf() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save Chart as PDF"), QString(),
                                                      QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return;
    TellSaved(WritePdf(file), file);
}

void SupportChartWindow::SavePng() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save Chart as PNG"), QString(),
                                                      QStringLiteral("PNG pictures (*.png)"));
    if (file.isEmpty()) return;
    const bool saved = WriteChartFile(file, PngBytes());
    TellSaved(saved, file);
}

}  // namespace brenmoor
