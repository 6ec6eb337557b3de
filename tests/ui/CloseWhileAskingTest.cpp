#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>

#include "core/model/DocumentInformation.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/dialogs/FinanceCalculatorWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/MainWindow.h"
#include "ui/ports/QtUserDialogs.h"
#include "ui/ports/QtDocumentViewer.h"
#include "ui/forms/PreviewWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

namespace {

// Presses a button as an assistive tool does: by its accessible action,
// which reaches it past a modal box.
void PressByAction(QPushButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is an animated click: it lands a moment later.
    QTest::qWait(250);
}

// Answers the real modal boxes as they open, one step per box: what to do
// while the box is open, then accept or reject it.
class BoxAnswers : public QObject {
public:
    struct Step {
        std::function<void()> whileOpen;
        bool accept = true;
        QString text = {};  // typed into an input box before it is accepted
        QMessageBox::StandardButton button = QMessageBox::NoButton;  // else the default one
    };

    explicit BoxAnswers(std::deque<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }
    bool allAnswered() const { return steps_.empty(); }
    int boxesSeen() const { return seen_; }

private:
    void Tick() {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || box == last_ || !box->isVisible() || busy_) return;
        if (steps_.empty()) {
            box->reject();
            return;
        }
        busy_ = true;
        last_ = box;
        ++seen_;
        const Step step = steps_.front();
        steps_.pop_front();
        if (step.whileOpen) step.whileOpen();
        const QPointer<QDialog> open(box);
        if (open) {
            if (auto* input = qobject_cast<QInputDialog*>(open.data()); input != nullptr && !step.text.isEmpty()) {
                input->setTextValue(step.text);
            }
            if (auto* message = qobject_cast<QMessageBox*>(open.data()); message != nullptr && step.accept) {
                QAbstractButton* button =
                    step.button != QMessageBox::NoButton ? message->button(step.button) : message->defaultButton();
                if (button == nullptr) button = message->buttons().value(0);
                button->click();
            } else if (step.accept) {
                open->accept();
            } else {
                open->reject();
            }
        }
        busy_ = false;
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QPointer<QDialog> last_;
    int seen_ = 0;
    bool busy_ = false;
};

}  // namespace

// Every window whose commands ask the user, told to go while its question
// is open: the window stays until the question is answered, then goes, and
// nothing is used after it went (run under AddressSanitizer as well).
class CloseWhileAskingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<QtUserDialogs> dialogs_;
    std::unique_ptr<MainWindow> main_;

    // Settles deferred deletions and timers.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(20);
        }
    }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        dialogs_ = std::make_unique<QtUserDialogs>();
        program_->session.dialogs = dialogs_.get();
        program_->session.supportCase.documentInformation.qualifiedDependentChildren = {
            "ANNA                    05/12/97 N N N Y"};
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        dialogs_->SetOwner(main_.get());
        QVERIFY(ShowActive(main_.get()));
    }
    void cleanup() {
        main_.reset();
        dialogs_.reset();
        program_.reset();
    }

    // The monthly payment: OK to the introduction; while the debt is asked
    // the window's Exit is pressed; Cancel; OK to "Calculation cancelled".
    void financeCalculatorExitWhileAskingTheDebt() {
        QPointer<FinanceCalculatorWindow> finance = main_->OpenFinanceCalculator();
        QVERIFY(QTest::qWaitForWindowActive(finance));
        auto* exit = FindChild<QPushButton>(finance, QStringLiteral("Exit"));
        bool stayedWhileAsking = false;
        BoxAnswers answers({{},
                            {[&] {
                                 PressByAction(exit);
                                 stayedWhileAsking = !finance.isNull() && finance->isVisible();
                             },
                             false},
                            {}});
        FindChild<QPushButton>(finance, QStringLiteral("MonthlyPayment"))->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.boxesSeen(), 3);
        QVERIFY(stayedWhileAsking);
        Settle();
        // Exit was taken once the question ended: the window went, the main screen is back.
        QVERIFY(finance.isNull());
        QVERIFY(main_->isVisible());
    }

    // A whole schedule asked for while the window is left: the answers are
    // taken, the schedule is not shown in a window that went.
    void financeCalculatorClosedBeforeTheBreakdown() {
        QPointer<FinanceCalculatorWindow> finance = main_->OpenFinanceCalculator();
        QVERIFY(QTest::qWaitForWindowActive(finance));
        BoxAnswers answers({{},
                            {{}, true, QStringLiteral("10000")},
                            {{}, true, QStringLiteral("12")},
                            {{}, true, QStringLiteral("12")},
                            {},
                            {[&] { finance->close(); }, true}});
        FindChild<QPushButton>(finance, QStringLiteral("MonthlyPayment"))->click();
        QVERIFY(answers.allAnswered());
        Settle();
        QVERIFY(finance.isNull());
        QVERIFY(main_->isVisible());
    }

    void formsWindowClosedWhileItsMessageIsOpen() {
        main_->ShowFormsWindow();
        QPointer<FormsWindow> forms = main_->formsWindow();
        QVERIFY(QTest::qWaitForWindowActive(forms));
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
            forms->close();  // the close box
            stayedWhileAsking = !forms.isNull() && forms->isVisible();
        }}});
        FindChild<QPushButton>(forms, QStringLiteral("MissingInformation"))->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(forms.isNull());
        QVERIFY(main_->isVisible());
    }

    void formsWindowCloseWindowPressedWhileAsking() {
        main_->ShowFormsWindow();
        QPointer<FormsWindow> forms = main_->formsWindow();
        QVERIFY(QTest::qWaitForWindowActive(forms));
        BoxAnswers answers({{[&] { PressByAction(FindChild<QPushButton>(forms, QStringLiteral("CloseWindow"))); }}});
        FindChild<QPushButton>(forms, QStringLiteral("MissingInformation"))->click();
        QVERIFY(answers.allAnswered());
        Settle();
        QVERIFY(!forms.isNull());
        QVERIFY(!forms->isVisible());
        QVERIFY(main_->isVisible());
    }

    // Done pressed while the overrides' help is open: the window is left once
    // the help is answered, and the help does not bring it back.
    void overridesLeftWhileItsHelpIsOpen() {
        main_->sectionList()->setCurrentRow(8);
        QPointer<OverridesWindow> overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
            PressByAction(FindChild<QPushButton>(overrides, QStringLiteral("Done")));
            stayedWhileAsking = overrides->isVisible();
        }}});
        FindChild<QPushButton>(overrides, QStringLiteral("Help"))->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(!overrides->isVisible());
    }

    // The affidavit's lists: Add without a description (asset page) and
    // Delete without a line (expense page) tell the user; RETURN or the close
    // box meanwhile leave the window once that is answered.
    void affidavitListsLeftWhileTelling_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("asset Add, RETURN") << 5 << "AssetAdd" << false;
        QTest::newRow("expense Delete, close box") << 19 << "ExpenseDelete" << true;
        QTest::newRow("installment Add, RETURN") << 31 << "InstallmentAdd" << false;
    }
    void affidavitListsLeftWhileTelling() {
        QFETCH(int, section);
        QFETCH(QString, command);
        QFETCH(bool, closeBox);
        main_->ShowAffidavitScreen(section);
        QPointer<AffidavitScreen> affidavit = main_->affidavitScreen();
        QVERIFY(QTest::qWaitForWindowActive(affidavit));
        auto* button = FindChild<QPushButton>(affidavit, command);
        QVERIFY(button != nullptr);
        button->show();  // Delete shows only with a line named; the command still runs
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
            if (closeBox) affidavit->close();
            else PressByAction(FindChild<QPushButton>(affidavit, QStringLiteral("Return")));
            stayedWhileAsking = affidavit->isVisible();
        }}});
        button->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.boxesSeen(), 1);
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(!affidavit.isNull());
        QVERIFY(!affidavit->isVisible());
        QVERIFY(main_->isVisible());
    }

    // "Remove ...?" answered Yes after Return was pressed: the child goes,
    // then the window.
    void informationWindowReturnWhileRemoveIsAsked() {
        main_->ShowInformationWindow(26);
        QPointer<FormsInformationScreen> information = main_->informationWindow();
        QVERIFY(QTest::qWaitForWindowActive(information));
        auto* children = FindChild<QListWidget>(information, QStringLiteral("QualifiedDependents"));
        ClickRow(children, 0);
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
            PressByAction(FindChild<QPushButton>(information, QStringLiteral("Return")));
            stayedWhileAsking = !information.isNull() && information->isVisible();
        },
                             true, {}, QMessageBox::Yes}});
        FindChild<QPushButton>(information, QStringLiteral("RemoveChild"))->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(information.isNull());
        QVERIFY(program_->session.supportCase.documentInformation.qualifiedDependentChildren.empty());
        QVERIFY(main_->isVisible());
    }

    // The list of lawyers asks a name while its information window is left:
    // neither goes until the question ends, then both do.
    void lawyerListAskingWhenTheInformationWindowIsLeft() {
        main_->ShowInformationWindow(5);
        QPointer<FormsInformationScreen> information = main_->informationWindow();
        QVERIFY(QTest::qWaitForWindowActive(information));
        FindChild<QPushButton>(information, QStringLiteral("ListOfLawyers"))->click();
        QPointer<QWidget> lawyers;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("LawyerListWindow") && window->isVisible()) lawyers = window;
        }
        QVERIFY(lawyers != nullptr);
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
                                 PressByAction(FindChild<QPushButton>(information, QStringLiteral("Return")));
                                 stayedWhileAsking = !information.isNull() && !lawyers.isNull();
                             },
                             false}});
        FindChild<QPushButton>(lawyers, QStringLiteral("Add"))->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(information.isNull());
        QVERIFY(lawyers.isNull());
        QVERIFY(main_->isVisible());
    }

    // The preview's EXIT chosen while its "copied" message is open: the
    // preview goes once the message is answered.
    void previewLeftWhileItsMessageIsOpen() {
        int mainShown = 0;
        QtDocumentViewer viewer(program_->session, program_->chooser, main_.get(), [&mainShown] { ++mainShown; });
        const auto file = program_->folder.path() / "~asking.tmp";
        std::ofstream(file, std::ios::binary) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Form 1\\par}";
        QVERIFY(viewer.Clear() && viewer.Load(file) && viewer.SetCaption("Preview - ~asking.tmp") && viewer.Show());
        QPointer<PreviewWindow> preview = viewer.previewWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        bool stayedWhileAsking = false;
        BoxAnswers answers({{[&] {
            preview->menuCommand(QStringLiteral("     EXIT     "))->trigger();
            stayedWhileAsking = !preview.isNull() && preview->isVisible();
        }}});
        preview->menuCommand(QStringLiteral("     Copy to Clipboard     "))->trigger();
        QVERIFY(answers.allAnswered());
        QVERIFY(stayedWhileAsking);
        Settle();
        QVERIFY(preview.isNull());
        QCOMPARE(mainShown, 1);
    }
};

QTEST_MAIN(CloseWhileAskingTest)
#include "CloseWhileAskingTest.moc"
