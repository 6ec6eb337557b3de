#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/EveryOtherYearWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The keys every window answers alike, as a table of cases run against the
// real windows: a kind of control in a window, the keys pressed from it,
// and where the focus then is and what the control (or another) holds.
//
// Keys are written one after the other, separated by blanks: a key name
// (Tab, Backtab, Return, Escape, Up, Down, Backspace, Open for Alt+Down,
// which opens a drop-down) or text typed as it stands.
class KeyboardContractTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> main_;

    enum class Window { main, affidavit, information };

    QWidget* Open(Window window, int section) {
        switch (window) {
            case Window::main:
                ClickRow(main_->sectionList(), section);
                return main_.get();
            case Window::affidavit: {
                main_->ShowAffidavitScreen(section);
                AffidavitScreen* screen = main_->affidavitScreen();
                return QTest::qWaitForWindowActive(screen) ? screen : nullptr;
            }
            case Window::information: {
                main_->ShowInformationWindow(section);
                FormsInformationScreen* info = main_->informationWindow();
                return info != nullptr && QTest::qWaitForWindowActive(info) ? info : nullptr;
            }
        }
        return nullptr;
    }

    static void Press(const QString& keys) {
        for (const QString& part : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QWidget* focus = QApplication::focusWidget();
            if (auto* list = qobject_cast<QComboBox*>(focus); list != nullptr && list->view()->isVisible()) {
                focus = list->view();
            } else if (QWidget* popup = QApplication::activePopupWidget()) {
                focus = popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
            }
            QVERIFY2(focus != nullptr, "nothing has the focus");
            static const std::pair<const char*, Qt::Key> named[] = {
                {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab}, {"Return", Qt::Key_Return},
                {"Escape", Qt::Key_Escape}, {"Up", Qt::Key_Up},           {"Down", Qt::Key_Down},
                {"Backspace", Qt::Key_Backspace},
            };
            const auto key = std::find_if(std::begin(named), std::end(named),
                                          [&](const auto& n) { return part == QLatin1String(n.first); });
            if (part == QStringLiteral("Open")) {
                QTest::keyClick(focus, Qt::Key_Down, Qt::AltModifier);
            } else if (key != std::end(named)) {
                QTest::keyClick(focus, key->second);
            } else {
                QTest::keyClicks(focus, part);
            }
            QApplication::processEvents();
        }
    }

    // Tab from `start` through the boxes of `area` goes on in reading order
    // (the next box on the same line further right, or on a line below; a
    // group box is read whole, then the next group box), and
    // Shift+Tab from where Tab left the area comes back the same way.
    static void WalkInReadingOrder(QWidget* shown, QWidget* area, QWidget* start) {
        QWidget* page = area;
        start->setFocus(Qt::TabFocusReason);
        // Forward through the page's boxes; values typed nowhere, so nothing is asked.
        QList<QWidget*> forward{start};
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == nullptr || !page->isAncestorOf(now) || forward.contains(now)) break;
            forward << now;
        }
        QVERIFY2(forward.size() > 1, "Tab left the page at once");
        const auto place = [shown](const QWidget* w) { return w->mapTo(shown, QPoint(0, 0)); };
        // A group box (a parent's panel) is read whole before the next one.
        const auto groupOf = [](QWidget* w) -> QWidget* {
            for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
                if (qobject_cast<QGroupBox*>(p) != nullptr) return p;
            }
            return w;
        };
        for (qsizetype i = 1; i < forward.size(); ++i) {
            QWidget* before = forward[i - 1];
            QWidget* after = forward[i];
            if (groupOf(before) != groupOf(after)) {
                before = groupOf(before);
                after = groupOf(after);
            }
            const QPoint a = place(before);
            const QPoint b = place(after);
            // The next box is on the same line further right, or on a line below.
            const bool sameLine = b.y() < a.y() + before->height() && a.y() < b.y() + after->height();
            QVERIFY2((sameLine && b.x() > a.x()) || (!sameLine && b.y() > a.y()),
                     qPrintable(before->objectName() + QStringLiteral(" then ") + after->objectName()));
        }
        // And back, from where Tab left the page.
        for (qsizetype i = forward.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now == forward[i], qPrintable(QStringLiteral("Backtab to ") + (now ? now->objectName() : QString()) +
                                                   QStringLiteral(", not ") + forward[i]->objectName()));
        }
    }

    static QString ValueOf(const QWidget* widget) {
        if (const auto* list = qobject_cast<const QComboBox*>(widget)) return list->currentText();
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
        return QStringLiteral("(no value)");
    }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        SupportCase& supportCase = program_->session.supportCase;
        supportCase.affidavit.statusDate = {"November", "15th", "2004"};
        supportCase.affidavit.swornDate = {"November", "18th", "2004"};
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(main_.get()));
    }
    void cleanup() {
        main_.reset();
        program_.reset();
    }

    void keys_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");    // object name of the focus afterwards
        QTest::addColumn<QString>("checked");  // the control whose value is checked ("" = control)
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");  // the message shown, if any

        const int main = static_cast<int>(Window::main);
        const int affidavit = static_cast<int>(Window::affidavit);
        const int information = static_cast<int>(Window::information);
        const QString none;
        auto row = [&](const char* name, int window, int section, const char* control, const char* keys,
                       const char* focus, const char* checked, const char* value, const QString& message = {}) {
            QTest::newRow(name) << window << section << QString::fromLatin1(control) << QString::fromLatin1(keys)
                                << QString::fromLatin1(focus) << QString::fromLatin1(checked)
                                << QString::fromLatin1(value) << message;
        };

        // Choice lists: arrows step the value and the focus stays; a letter or
        // digit picks the first item starting with it, again the next one.
        row("band: two Downs", main, 7, "VisitationBand", "Down Down", "VisitationBand", "", "148 to 166");
        row("band: Up at the top", main, 7, "VisitationBand", "Up", "VisitationBand", "", "0 to 127");
        row("band: 1", main, 7, "VisitationBand", "1", "VisitationBand", "", "128 to 147");
        row("band: 1 1", main, 7, "VisitationBand", "1 1", "VisitationBand", "", "148 to 166");
        row("band: 1 1 1 1 wraps", main, 7, "VisitationBand", "1 1 1 1", "VisitationBand", "", "128 to 147");
        row("band: x picks nothing", main, 7, "VisitationBand", "x", "VisitationBand", "", "0 to 127");
        row("children: 3", main, 7, "SupportChildren", "3", "SupportChildren", "", "3");
        row("children: Down then Tab", main, 7, "SupportChildren", "Down Tab", "VisitationBand", "SupportChildren",
            "2");
        row("filing status: m", main, 5, "Combo12", "m", "Combo12", "", "Married-Separated");
        row("filing status: h", main, 5, "Combo11", "h", "Combo11", "", "Head of House");
        row("over 65: y", main, 5, "Combo7", "y", "Combo7", "", "Yes");
        row("dependents: Down Down", main, 4, "Combo1", "Down Down", "Combo1", "", "2");
        // Esc closes an open drop-down and nothing more.
        row("band: Esc in the open list", main, 7, "VisitationBand", "Open Escape", "VisitationBand", "",
            "0 to 127");

        // Amounts and their period: the focus goes on where it was going.
        row("wage: Tab, Enter on Yearly", main, 2, "Text3", "52000 Tab Return", "Text4", "Text3", "52000.00");
        row("wage: Tab, Enter, a digit goes to the next box", main, 2, "Text3", "52000 Tab Return 7", "Text4",
            "Text4", "7");
        row("wage: Tab, Monthly", main, 2, "Text3", "1500 Tab Down Return", "Text4", "Text3", "18000.00");
        row("self-employment: Tab, Enter", main, 2, "Text5", "52000 Tab Return", "Text6", "Text5", "52000.00");
        row("custodial wage: Backtab, Enter", main, 2, "Text4", "300 Backtab Return", "Text3", "Text4", "300.00");
        row("wage: Enter, Enter goes to the section list", main, 2, "Text3", "52000 Return Return", "SectionList",
            "Text3", "52000.00");
        row("wage: Esc in the period list takes it as yearly, typing replaces it", main, 2, "Text3",
            "52000 Tab Escape 7", "Text3", "Text3", "7");

        // Affidavit dates: Tab moves along the row; only months, days and
        // years of the lists are taken, completed when left.
        row("sworn day 18, Tab", affidavit, 3, "SwornDay", "18 Tab", "SwornYear", "SwornDay", "18th");
        row("sworn day 18, Tab, 2004, Tab", affidavit, 3, "SwornDay", "18 Tab 2004 Tab", "LeaveSwornBlank",
            "SwornYear", "2004");
        row("status month takes no number", affidavit, 3, "StatusMonth", "18 Tab", "StatusDay", "StatusMonth",
            "November");
        row("status month: ju is June", affidavit, 3, "StatusMonth", "ju Tab", "StatusDay", "StatusMonth", "June");
        row("status month: jul is July", affidavit, 3, "StatusMonth", "jul Tab", "StatusDay", "StatusMonth", "July");
        row("status month: Backspace, ju", affidavit, 3, "StatusMonth", "Backspace ju Tab", "StatusDay",
            "StatusMonth", "June");
        row("status month: Down", affidavit, 3, "StatusMonth", "Down", "StatusMonth", "", "December");
        row("status day takes no 32nd", affidavit, 3, "StatusDay", "32 Tab", "StatusYear", "StatusDay", "3rd");
        row("status year takes no 1999", affidavit, 3, "StatusYear", "1999 Tab", "LeaveStatusBlank", "StatusYear",
            "2004");
        row("sworn month: Esc in the open list", affidavit, 3, "SwornMonth", "Open Escape", "SwornMonth", "",
            "November");
        // A pick from the open list is the page's own: back to the section list.
        row("sworn month: Enter in the open list", affidavit, 3, "SwornMonth", "Open Down Return", "SectionList",
            "SwornMonth", "December");
        row("same dwelling: Down", affidavit, 17, "SpousesSameDwelling", "Down", "SpousesSameDwelling", "", "Yes");
        row("same dwelling: y", affidavit, 17, "SpousesSameDwelling", "y", "SpousesSameDwelling", "", "Yes");
        row("ownership: Down", affidavit, 5, "AssetOwnership", "Down", "AssetOwnership", "", "Husband");
        // The owner's legend letters keep their own rule: they move on.
        row("ownership: w", affidavit, 5, "AssetOwnership", "w", "AssetMarketValue", "AssetOwnership", "Wife");

        // The information window.
        row("represented: Down", information, 2, "representedParty", "Down", "representedParty", "",
            "Respondent");
        row("represented: r", information, 2, "representedParty", "r", "representedParty", "", "Respondent");
        row("court order: y", information, 26, "courtOrder", "y", "courtOrder", "", "Yes");
        row("court order: Esc in the open list", information, 26, "courtOrder", "Open Escape", "courtOrder", "",
            "No");
        row("represented: Enter in the open list", information, 2, "representedParty", "Open Down Return",
            "SectionList", "representedParty", "Respondent");
        const QString partDate = QStringLiteral("Please enter the whole date as mm/dd/yy");
        row("birth date: part date refused", information, 3, "noncustodial.birthDate", "0102 Tab",
            "noncustodial.birthDate", "", "01/02", partDate);
        row("child's birth date: part date refused", information, 26, "childBirthDate", "0102 Tab",
            "childBirthDate", "", "01/02", partDate);
        row("child's birth date: whole date taken", information, 26, "childBirthDate", "010203 Tab", "courtOrder",
            "childBirthDate", "01/02/03");
    }

    void keys() {
        QFETCH(int, window);
        QFETCH(int, section);
        QFETCH(QString, control);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QString, checked);
        QFETCH(QString, value);
        QFETCH(QString, message);

        QWidget* shown = Open(static_cast<Window>(window), section);
        QVERIFY(shown != nullptr);
        auto* start = FindChild(shown, control);
        QVERIFY(start != nullptr);
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        Press(keys);

        QVERIFY2(shown->isVisible(), "the window was left");
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QWidget* now = QApplication::focusWidget();
        QCOMPARE(now != nullptr ? now->objectName() : QString(), focus);
        QCOMPARE(ValueOf(FindChild(shown, checked.isEmpty() ? control : checked)), value);
        QCOMPARE(program_->dialogs.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
    }

    // Keys stepped through a choice list reach the case, and the case is
    // calculated once, when the list is left.
    void steppedChoicesCountWhenLeft() {
        ClickRow(main_->sectionList(), 7);
        auto* band = FindChild<QComboBox>(main_.get(), QStringLiteral("VisitationBand"));
        band->setFocus(Qt::TabFocusReason);
        const int before = main_->inputs().recalculations();
        Press(QStringLiteral("Down Down"));
        QCOMPARE(program_->session.supportCase.visitationBand, std::string("148 to 166"));
        QCOMPARE(main_->inputs().recalculations(), before);
        Press(QStringLiteral("Backtab"));
        QCOMPARE(main_->inputs().recalculations(), before + 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SupportChildren"));
    }

    // A pick from the open drop-down, by the mouse or by Enter there, still
    // goes back to the section list, which takes the value at once.
    void aPickFromTheOpenListGoesToTheSectionList() {
        ClickRow(main_->sectionList(), 7);
        auto* band = FindChild<QComboBox>(main_.get(), QStringLiteral("VisitationBand"));
        band->setFocus(Qt::TabFocusReason);
        const int before = main_->inputs().recalculations();
        band->showPopup();
        QTRY_VERIFY(band->view()->isVisible());
        QTest::mouseClick(band->view()->viewport(), Qt::LeftButton, {},
                          band->view()->visualRect(band->model()->index(2, 0)).center());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->sectionList()));
        QCOMPARE(program_->session.supportCase.visitationBand, std::string("148 to 166"));
        QVERIFY(main_->inputs().recalculations() > before);

        band->setFocus(Qt::TabFocusReason);
        Press(QStringLiteral("Open Up Return"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->sectionList()));
        QCOMPARE(program_->session.supportCase.visitationBand, std::string("128 to 147"));
    }

    // The lists of the windows without a key filter of their own follow the
    // same contract: the arrows step them and the focus stays.
    void otherWindowsListsKeepTheFocus() {
        AdditionalCreditsWindow* credits = main_->creditsWindow();
        credits->Open();
        QVERIFY(QTest::qWaitForWindowActive(credits));
        auto* dependents = FindChild<QComboBox>(credits, QStringLiteral("NoncustodialDependents17"));
        dependents->setFocus(Qt::TabFocusReason);
        Press(QStringLiteral("Down Down"));
        QCOMPARE(dependents->currentText(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dependents));
        Press(QStringLiteral("Open Escape"));
        QVERIFY(credits->isVisible());
        credits->hide();

        main_->ShowFormsWindow();
        EveryOtherYearWindow* claims = main_->formsWindow()->everyOtherYearWindow();
        claims->Open();
        QVERIFY(QTest::qWaitForWindowActive(claims));
        auto* count = FindChild<QComboBox>(claims, QStringLiteral("NoncustodialNextCount"));
        count->setFocus(Qt::TabFocusReason);
        const int before = count->currentIndex();
        Press(QStringLiteral("Down"));
        QCOMPARE(count->currentIndex(), before + 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(count));
        Press(QStringLiteral("Tab"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NoncustodialNextFilingStatus"));
    }

    // The companion windows' boxes too.
    void tabFollowsTheReadingOrderInTheCompanionWindows() {
        const std::pair<QWidget*, std::function<void()>> windows[] = {
            {main_->overridesWindow(), [this] { main_->overridesWindow()->Open(); }},
            {main_->creditsWindow(), [this] { main_->creditsWindow()->Open(); }},
        };
        for (const auto& [window, open] : windows) {
            open();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QWidget* start = window->nextInFocusChain();
            while (start != window && !(start->isVisible() && start->isEnabled() && (start->focusPolicy() & Qt::TabFocus))) {
                start = start->nextInFocusChain();
            }
            WalkInReadingOrder(window, window, start);
            if (QTest::currentTestFailed()) return;
            window->hide();
        }
    }

    // A page shown under a pointer at rest does not move the section list
    // under the keys: Down from Income goes to Other Income, then on.
    void aRestingPointerLeavesTheSectionListToTheKeys() {
        ClickRow(main_->sectionList(), 1);
        main_->sectionList()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(main_->sectionList(), Qt::Key_Down);
        QCOMPARE(main_->sectionList()->currentRow(), 2);
        // The income page came up under the pointer.
        QWidget* otherIncome = FindChild(main_.get(), QStringLiteral("OtherIncomePart"));
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), otherIncome->mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(otherIncome, &enter);
        QCOMPARE(main_->sectionList()->currentRow(), 2);
        QTest::keyClick(main_->sectionList(), Qt::Key_Down);
        QTest::keyClick(main_->sectionList(), Qt::Key_Down);
        QCOMPARE(main_->sectionList()->currentRow(), 4);
        QCOMPARE(main_->currentPageName(), QStringLiteral("dependents"));
    }

    // Esc with nothing open is the window's own: the second Esc after an
    // open list leaves the affidavit screen, and asks before the main
    // screen ends the program.
    void aSecondEscapeLeavesTheWindow() {
        AffidavitScreen* screen = static_cast<AffidavitScreen*>(Open(Window::affidavit, 3));
        QVERIFY(screen != nullptr);
        FindChild(screen, QStringLiteral("SwornMonth"))->setFocus(Qt::TabFocusReason);
        Press(QStringLiteral("Open Escape"));
        QVERIFY(screen->isVisible());
        Press(QStringLiteral("Escape"));
        QTRY_VERIFY(!screen->isVisible());
        QTRY_VERIFY(main_->isVisible());

        ClickRow(main_->sectionList(), 7);
        FindChild(main_.get(), QStringLiteral("VisitationBand"))->setFocus(Qt::TabFocusReason);
        program_->dialogs.AnswerNo();
        Press(QStringLiteral("Open Escape"));
        QVERIFY(program_->dialogs.shown.empty());
        Press(QStringLiteral("Escape"));
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(program_->dialogs.shown[0].text).contains(QStringLiteral("exit")));
        QVERIFY(main_->isVisible());
    }

    // Tab goes through every page's boxes in reading order (left to right,
    // then down) and Shift+Tab goes back the same way.
    void tabFollowsTheReadingOrder_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("section");
        const int main = static_cast<int>(Window::main);
        const int affidavit = static_cast<int>(Window::affidavit);
        const int information = static_cast<int>(Window::information);
        for (const auto& [name, window, section] : {
                 std::tuple{"names", main, 1}, {"income", main, 2}, {"dependents", main, 4}, {"tax", main, 5},
                 {"deductions", main, 6}, {"children", main, 7},
                 {"affidavit dates", affidavit, 3}, {"affidavit assets", affidavit, 5},
                 {"affidavit retainer fees", affidavit, 14}, {"affidavit income deductions", affidavit, 16},
                 {"affidavit residence", affidavit, 17}, {"affidavit expenses", affidavit, 19},
                 {"affidavit installments", affidavit, 31}, {"affidavit requests", affidavit, 32},
                 {"information roles", information, 2}, {"information parents", information, 3},
                 {"information employers", information, 4}, {"information lawyer", information, 5},
                 {"information firm", information, 6}, {"information county", information, 7},
                 {"information form 1", information, 14}, {"information form 2", information, 21},
                 {"information dependents", information, 26}, {"information copy to", information, 30}}) {
            QTest::newRow(name) << window << section;
        }
    }
    void tabFollowsTheReadingOrder() {
        QFETCH(int, window);
        QFETCH(int, section);
        QWidget* shown = Open(static_cast<Window>(window), section);
        QVERIFY(shown != nullptr);
        // Tab from the section list enters the page at its first box.
        auto* sections = FindChild<QListWidget>(shown, QStringLiteral("SectionList"));
        QVERIFY(sections != nullptr);
        sections->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sections, Qt::Key_Tab);
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start != nullptr && start != sections);
        QWidget* page = start->parentWidget();
        while (page != nullptr && qobject_cast<QStackedWidget*>(page->parentWidget()) == nullptr &&
               page->parentWidget() != shown) {
            page = page->parentWidget();
        }
        WalkInReadingOrder(shown, page, start);
        QVERIFY2(program_->dialogs.shown.empty(), qPrintable(program_->dialogs.UnexpectedText()));
    }
};

QTEST_MAIN(KeyboardContractTest)
#include "KeyboardContractTest.moc"
