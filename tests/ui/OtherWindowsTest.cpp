#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/main/AboutWindow.h"
#include "ui/main/MainWindow.h"
#include "session/Session.h"
#include "ui/dialogs/AdditionalCreditsWindow.h"
#include "ui/dialogs/OverridesWindow.h"
#include "ui/dialogs/WageCalculatorWindow.h"
#include "ui/widgets/WindowPlacement.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The overrides, additional credits and About windows, driven through the
// main screen that opens them.
class OtherWindowsTest : public MainWindowFixture {
    Q_OBJECT

private:

    void ChooseSection(int row) { ClickRow(main_->sectionList(), row); }
    QString Support() const { return main_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text(); }
    QPushButton* Button(QWidget* window, const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        QVERIFY(OpenMainWindow([](Session& s) {
            s.surtaxTable = {"Adel-De Soto-Minburn  5%", "Ames  7%", "Zearing  2%"};
            s.supportCase.noncustodial.wageIncome = "40000.00";
        }));
        main_->inputs().RecalculateAll();
        main_->Refresh();
    }
    void cleanup() {
        const QString unexpected = CloseMainWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void overrideTakesEffectWhenTheFieldIsLeft() {
        const double computed = program_->session.result.noncustodial.federalTax;
        QVERIFY(computed > 0);
        const QString support = main_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text();
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        auto* federal = overrides->findChild<QLineEdit*>(QStringLiteral("NoncustodialFederalTax"));
        TypeInto(federal, QStringLiteral("0"));
        QCOMPARE(program_->session.result.noncustodial.federalTax, computed);  // not yet: still in the field
        QTest::keyClick(federal, Qt::Key_Tab);
        QCOMPARE(federal->text(), QStringLiteral("0.00"));
        QCOMPARE(program_->session.result.noncustodial.federalTax, 0.0);
        QVERIFY(main_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text() != support);

        // Deleting it and leaving brings the computed tax back.
        TypeInto(federal, QString());
        QTest::keyClick(federal, Qt::Key_Tab);
        QCOMPARE(federal->text(), QString());
        QCOMPARE(program_->session.result.noncustodial.federalTax, computed);
        QCOMPARE(main_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text(), support);
    }

    // Clear takes every override away and the support shown with them: the
    // main screen never shows an amount its inputs no longer give.
    void clearRecalculatesAtOnce() {
        const QString support = Support();
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        auto* federal = overrides->findChild<QLineEdit*>(QStringLiteral("NoncustodialFederalTax"));
        TypeAmount(federal, QStringLiteral("7000"));
        QVERIFY(Support() != support);
        QTest::mouseClick(Button(overrides, "Clear"), Qt::LeftButton);
        QCOMPARE(federal->text(), QString());
        QCOMPARE(program_->session.supportCase.noncustodial.overrides.federalTaxOverride, std::string());
        QCOMPARE(Support(), support);
        QTest::mouseClick(Button(overrides, "Done"), Qt::LeftButton);
        QCOMPARE(Support(), support);
    }

    void overrideFieldsFilterKeysAndEnterMovesDownTheColumns() {
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        auto* fica = overrides->findChild<QLineEdit*>(QStringLiteral("NoncustodialFica"));
        TypeInto(fica, QStringLiteral("1a2.3.4"));
        QCOMPARE(fica->text(), QStringLiteral("12.34"));

        // Enter skips the earned income credit box, which takes no entry.
        const char* const order[] = {"NoncustodialStateStandardDeduction", "CustodialFederalTax"};
        auto* last = overrides->findChild<QLineEdit*>(QString::fromLatin1(order[0]));
        last->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(order[1]));
        auto* lastCare = overrides->findChild<QLineEdit*>(QStringLiteral("CustodialNetChildCare"));
        lastCare->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(lastCare, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NoncustodialFederalTax"));

        // Clear empties every override; Done goes back to the main screen.
        QTest::mouseClick(overrides->findChild<QPushButton*>(QStringLiteral("Clear")), Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.noncustodial.overrides.ficaOverride, std::string());
        QTest::mouseClick(overrides->findChild<QPushButton*>(QStringLiteral("Done")), Qt::LeftButton);
        QVERIFY(!overrides->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->sectionList()));
    }

    // This edition computes no earned income credit: its override boxes are
    // disabled and say so, and a value stored in the case stays.
    void earnedIncomeCreditOverrideIsShownDisabled() {
        program_->session.supportCase.custodial.overrides.earnedIncomeCreditOverride = "250.00";
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        for (const char* name : {"NoncustodialEarnedIncomeCredit", "CustodialEarnedIncomeCredit"}) {
            auto* box = overrides->findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->toolTip(), QStringLiteral("This edition computes no earned income credit."));
        }
        QCOMPARE(overrides->findChild<QLineEdit*>(QStringLiteral("CustodialEarnedIncomeCredit"))->text(),
                 QStringLiteral("250.00"));
        QTest::mouseClick(overrides->findChild<QPushButton*>(QStringLiteral("Done")), Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.custodial.overrides.earnedIncomeCreditOverride, std::string("250.00"));
    }

    // The monthly support amount the overrides change stays in sight: the
    // window leaves the main screen's uncovered where the screen has room,
    // and shows it itself, following every change.
    void overridesKeepTheSupportAmountInSight() {
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        auto* own = overrides->findChild<QLabel*>(QStringLiteral("OverridesSupportAmount"));
        QVERIFY(own != nullptr && own->isVisible());
        QCOMPARE(own->text(), Support());
        auto* federal = overrides->findChild<QLineEdit*>(QStringLiteral("NoncustodialFederalTax"));
        federal->setFocus();
        QTest::keyClicks(federal, QStringLiteral("9000"));
        QTest::keyClick(federal, Qt::Key_Return);
        QCOMPARE(own->text(), Support());
        QTest::mouseClick(Button(overrides, "Clear"), Qt::LeftButton);
        QCOMPARE(own->text(), Support());
    }

    void spousalSupportSwitchAndExplanation() {
        ChooseSection(8);
        OverridesWindow* overrides = main_->overridesWindow();
        QVERIFY(QTest::qWaitForWindowActive(overrides));
        auto* keep = overrides->findChild<QCheckBox*>(QStringLiteral("KeepSpousalSupportTaxable"));
        keep->click();
        QCOMPARE(program_->session.supportCase.keepSpousalSupportTaxable, 1);
        QTest::mouseClick(overrides->findChild<QPushButton*>(QStringLiteral("Explanation")), Qt::LeftButton);
        QCOMPARE(program_->dialogs.Messages().size(), 1);
        QVERIFY(program_->dialogs.Messages()[0].contains(
            QStringLiteral("spousal support enterd into 'Other Deductions'")));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NoncustodialFederalTax"));
    }

    void creditsWindowAmountsDistrictsAndLeaving() {
        ChooseSection(5);
        QTest::mouseClick(main_->findChild<QPushButton*>(QStringLiteral("AdditionalCreditsButton")), Qt::LeftButton);
        AdditionalCreditsWindow* credits = main_->creditsWindow();
        QVERIFY(QTest::qWaitForWindowActive(credits));

        auto* state = credits->findChild<QLineEdit*>(QStringLiteral("CustodialStateCreditAmount"));
        TypeInto(state, QStringLiteral("123456789"));
        QCOMPARE(state->text(), QStringLiteral("12345678"));  // more than 7 without a point: only "."
        TypeInto(state, QStringLiteral("12.5"));
        const int before = main_->inputs().recalculations();
        QTest::keyClick(state, Qt::Key_Tab);
        QCOMPARE(state->text(), QStringLiteral("12.50"));
        QCOMPARE(main_->inputs().recalculations(), before);  // takes effect at the next recalculation

        // The list is the school district table; a choice recalculates at once.
        auto* district = credits->findChild<QComboBox*>(QStringLiteral("NoncustodialSchoolDistrict"));
        QCOMPARE(district->count(), 3);
        QCOMPARE(district->currentText(), QStringLiteral(" (none selected) "));
        district->setFocus();
        QTest::keyClick(district, Qt::Key_Down);
        QCOMPARE(program_->session.supportCase.noncustodial.credits.schoolDistrict,
                 std::string("Adel-De Soto-Minburn  5%"));
        QCOMPARE(main_->inputs().recalculations(), before + 1);
        QVERIFY(program_->session.result.noncustodial.schoolSurtax > 0);
        // Stepped by the arrow, the list keeps the focus.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("NoncustodialSchoolDistrict"));

        // A rate typed without "%" gets one when the window is left.
        auto* custodial = credits->findChild<QComboBox*>(QStringLiteral("CustodialSchoolDistrict"));
        custodial->lineEdit()->selectAll();
        QTest::keyClicks(custodial->lineEdit(), QStringLiteral("Ames  7"));
        QCOMPARE(program_->session.supportCase.custodial.credits.schoolDistrict, std::string("Ames  7"));
        QTest::mouseClick(credits->findChild<QPushButton*>(QStringLiteral("Return")), Qt::LeftButton);
        QVERIFY(!credits->isVisible());
        QCOMPARE(program_->session.supportCase.custodial.credits.schoolDistrict, std::string("Ames  7%"));
        QCOMPARE(program_->session.supportCase.noncustodial.credits.schoolDistrict,
                 std::string("Adel-De Soto-Minburn  5%"));
    }

    void creditsWindowShowsTheChildTaxCreditTheEngineWrites() {
        program_->session.supportCase.noncustodial.dependentChildren = "2";
        main_->inputs().RecalculateAll();
        main_->Refresh();
        AdditionalCreditsWindow* credits = main_->creditsWindow();
        credits->Open();
        QCOMPARE(credits->findChild<QLineEdit*>(QStringLiteral("NoncustodialFederalCreditAmount"))->text(),
                 QStringLiteral("2000.00"));
        QCOMPARE(credits->findChild<QLineEdit*>(QStringLiteral("NoncustodialFederalCreditDescription"))->text(),
                 QStringLiteral("Child Tax Credit"));
        // HELP! offers the IRS wording; No leaves it at that.
        program_->dialogs.AnswerNo();
        QTest::mouseClick(credits->findChild<QPushButton*>(QStringLiteral("Help")), Qt::LeftButton);
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(program_->dialogs.shown[0].text)
                    .endsWith(QStringLiteral("Would you like the Federal IRS English version of the Child Tax Credit?")));
        QVERIFY(!program_->dialogs.shown[0].yesIsDefault);
    }

    // The windows of the main screen open beside it when there is room and
    // always on the screen: About no longer half off it, the others no
    // longer over the support amount in the corner.
    void childWindowsOpenBesideTheMainScreenAndOnTheScreen() {
        const QRect available = main_->screen()->availableGeometry();
        const std::pair<const char*, std::function<QWidget*()>> openings[] = {
            {"About",
             [this]() -> QWidget* {
                 QTest::mouseClick(Button(main_.get(), "About"), Qt::LeftButton);
                 for (QWidget* top : QApplication::topLevelWidgets()) {
                     if (top->objectName() == QStringLiteral("AboutWindow")) return top;
                 }
                 return nullptr;
             }},
            {"overrides",
             [this]() -> QWidget* {
                 ChooseSection(8);
                 return main_->overridesWindow();
             }},
            {"wage calculator",
             [this]() -> QWidget* {
                 ChooseSection(2);
                 QTest::mouseClick(Button(main_.get(), "WageCalculatorButton"), Qt::LeftButton);
                 return main_->wageCalculator();
             }},
            {"additional credits",
             [this]() -> QWidget* {
                 ChooseSection(5);
                 QTest::mouseClick(Button(main_.get(), "AdditionalCreditsButton"), Qt::LeftButton);
                 return main_->creditsWindow();
             }},
        };
        // The main screen where the program starts it, then against the
        // screen's right edge.
        const QPoint places[] = {available.topLeft(),
                                 QPoint(available.right() + 1 - main_->frameGeometry().width(), available.top())};
        for (const QPoint& place : places) {
            main_->move(place);
            for (const auto& [what, open] : openings) {
                QVERIFY2(QTest::qWaitForWindowActive(main_.get()), what);
                QWidget* child = open();
                QVERIFY2(child != nullptr && QTest::qWaitForWindowExposed(child), what);
                const QRect frame = child->frameGeometry();
                const QRect main = main_->frameGeometry();
                // Wholly inside when it fits; a window wider than the screen
                // keeps its top-left corner on it.
                const bool fits = frame.width() <= available.width() && frame.height() <= available.height();
                QVERIFY2(fits ? available.contains(frame) : available.contains(frame.topLeft()), what);
                // The overrides window leaves the support amount uncovered
                // wherever a place wholly on the screen allows.
                const auto* support = main_->findChild<QLabel*>(QStringLiteral("SupportAmount"));
                const QRect amount(support->mapToGlobal(QPoint(0, 0)), support->size());
                const bool clearPlace = amount.right() + 1 + 8 + frame.width() <= available.right() + 1 ||
                                        amount.left() - 8 - frame.width() >= available.left() ||
                                        amount.bottom() + 1 + 8 + frame.height() <= available.bottom() + 1 ||
                                        amount.top() - 8 - frame.height() >= available.top();
                if (std::string_view(what) == "overrides" && clearPlace) QVERIFY2(!frame.intersects(amount), what);
                if (available.right() - main.right() > frame.width()) QVERIFY2(frame.left() > main.right(), what);
                QTest::keyClick(child, Qt::Key_Escape);
                QTRY_VERIFY2(!child->isVisible(), what);
            }
        }
    }

    // A position that fits is kept; one beyond the screen is moved inside it.
    void positionsAreKeptOnTheScreen() {
        const QRect screen(0, 0, 1280, 1024);
        const std::pair<QRect, QPoint> cases[] = {
            {QRect(100, 50, 560, 460), QPoint(100, 50)},     // fits: kept
            {QRect(1026, 0, 560, 460), QPoint(720, 0)},      // half off the right edge
            {QRect(-40, 900, 300, 200), QPoint(0, 824)},     // off the left and the bottom
            {QRect(200, 100, 1400, 300), QPoint(0, 100)},    // wider than the screen: its left edge shows
        };
        for (const auto& [wanted, placed] : cases) QCOMPARE(FitInside(wanted, screen), placed);
    }

    void aboutShowsTheFoldersAndChecksTheProgramFolder() {
        program_->session.display.clientFilesFolder = "/home/clerk/cases";
        // A program folder that has lost its check file.
        std::filesystem::remove(program_->folder.path() / "brm7#1.txt");
        int recoveries = 0;
        program_->session.recoverProgramDirectory = [&recoveries](Session&) { ++recoveries; };
        QTest::mouseClick(main_->findChild<QPushButton*>(QStringLiteral("About")), Qt::LeftButton);
        auto* about = main_->findChild<QWidget*>(QStringLiteral("AboutWindow"));
        if (about == nullptr) {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QStringLiteral("AboutWindow")) about = top;
            }
        }
        QVERIFY(about != nullptr);
        QCOMPARE(about->windowTitle(), QStringLiteral("About the Brenmoor 2004"));
        const QString text = about->findChild<QPlainTextEdit*>(QStringLiteral("AboutText"))->toPlainText();
        // Folders as they are on disk: names are case-sensitive here.
        QVERIFY(text.startsWith(QStringLiteral("Current file directory:  /home/clerk/cases\nCalculation Directory: ") +
                                QString::fromStdString(program_->folder.path().string())));
        QCOMPARE(text.count(QStringLiteral("\n  -- ")), 6);
        // Without brm7#1.txt the program folder is looked for again.
        QCOMPARE(recoveries, 1);
        std::ofstream(program_->folder.path() / "brm7#1.txt") << "x";
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QTest::mouseClick(main_->findChild<QPushButton*>(QStringLiteral("About")), Qt::LeftButton);
        QCOMPARE(recoveries, 1);
    }
};

QTEST_MAIN(OtherWindowsTest)
#include "OtherWindowsTest.moc"
