#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "session/MainScreenSections.h"
#include "ui/widgets/ClickActions.h"

class QLabel;

namespace brenmoor {

struct Session;
class FieldBinder;

// One page of the main screen's stack (the window says which sections of
// its list the page shows): its inputs, bound to the case by the window's
// field binder, and its labels. A click on a row label is the F1 key; a click on a heading says
// which parent is which.
class MainScreenPage : public QWidget {
    Q_OBJECT

public:
    // How the window names the page ("income", ...).
    const QString& name() const { return name_; }

signals:
    // F1 for a section: kNoSection for the one selected.
    void helpAsked(int section);
    // The pointer is over a part of the page. calmsButtons: the command
    // buttons go back to their usual weight and both menus shut (else only
    // the forms menu); section: the section the part stands for, if any.
    void pointerOver(bool calmsButtons, int section);

protected:
    MainScreenPage(QString name, Session& session, FieldBinder& fields);

    // The entries of a count list: from..to.
    static QStringList Counts(int from, int to);
    QLabel* RowLabel(const QString& text);
    QLabel* Heading(const QString& text);
    void OnClick(QWidget* widget, std::function<void()> action) { clicks_.OnClick(widget, std::move(action)); }
    void OnDoubleClick(QWidget* widget, std::function<void()> action) {
        clicks_.OnDoubleClick(widget, std::move(action));
    }
    void TrackPointer(QWidget* area, bool calmsButtons, int section = kNoSection);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    FieldBinder& fields_;

private:
    struct PointerArea {
        QWidget* area = nullptr;
        bool calmsButtons = true;
        int section = kNoSection;
    };

    QString name_;
    ClickActions clicks_;
    std::vector<PointerArea> pointerAreas_;
};

}  // namespace brenmoor
