/*
 * Drives the affidavit screen through its widgets with QTest key and mouse events, and checks both
 * what the widgets show and what ends up in the session's AffidavitData. Before each test a fresh
 * ProgramUnderTest and MainWindow are built and the affidavit screen is opened through the main
 * screen's "Affidavit" button, so every slot starts on that screen with the main window hidden.
 * Small helpers find widgets under the screen by object name, and the constants name rows of its
 * section list. Dialogs go through program_->dialogs, which records each one shown; tests read its
 * titles and messages and clear it. cleanup() fails the test if any dialog was shown unexpectedly.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/model/AssetLine.h"
#include "ui/main/ContentListWindow.h"
#include "core/model/ExpenseLine.h"
#include "core/model/InstallmentLine.h"
#include "session/ClientFileCommands.h"
#include "session/CaseCommands.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/affidavit/AffidavitScreen.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

namespace {

// Section list rows of the affidavit screen.
constexpr int kDates = 3;
// These row numbers must match the order of the screen's section list, which has 33 rows; row 0
// leaves the screen and row 2 is current when it opens.
constexpr int kRealEstate = 5;
constexpr int kVehicles = 6;
constexpr int kCash = 9;
constexpr int kRetainer = 14;
constexpr int kIncome = 16;
constexpr int kResidential = 17;
constexpr int kHouse = 19;
constexpr int kTransportation = 21;
constexpr int kMedical = 22;
constexpr int kMiscellaneous = 30;
constexpr int kInstallments = 31;
constexpr int kRequests = 32;

// Converts the std::string lines built by the model helpers so they can be compared with widget
// text.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Collects the item texts in row order, so a comparison checks both content and order.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace

// The affidavit entry window, driven through its widgets from the main screen.
class AffidavitScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest<>> program_;
    std::unique_ptr<MainWindow> main_;

    // Returns a reference into the session, so lines a test stores here before calling Choose()
    // are what the page is built from.
    AffidavitData& Data() { return program_->session.supportCase.affidavit; }
    AffidavitScreen* Screen() { return main_->affidavitScreen(); }
    // Looks a widget up under the affidavit screen by object name; the type defaults to QLineEdit
    // because most of the boxes looked up are line edits.
    template <typename T = QLineEdit>
    T* Widget(const char* name) {
        return FindChild<T>(Screen(), QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) { return Widget<QPushButton>(name); }
    QListWidget* List(const char* name) { return Widget<QListWidget>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Finds a main screen button by its visible caption and clicks the first match. The test fails
    // if no button has that caption.
    void ClickMain(const QString& caption) {
        for (QPushButton* button : main_->findChildren<QPushButton*>()) {
            if (button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
        }
        QFAIL(qPrintable(QStringLiteral("no main screen button ") + caption));
    }
    void Choose(int section) { Screen()->sectionList()->setCurrentRow(section); }
    // Clicks the main screen's Affidavit button and waits until the affidavit screen is the active
    // window.
    void OpenAffidavit() {
        ClickMain(QStringLiteral("Affidavit"));
        QVERIFY(QTest::qWaitForWindowActive(Screen()));
    }
    // The main screen counts as shown again only when it is visible with its first section row
    // current.
    bool ShowsMain() const { return main_->isVisible() && main_->sectionList()->currentRow() == 0; }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        main_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(main_.get()));
        // Opening the affidavit here means every slot begins on the affidavit screen.
        OpenAffidavit();
    }
    void cleanup() {
        // Any dialog that was not expected fails the test, and this is checked before the windows
        // are destroyed.
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        main_.reset();
        program_.reset();
    }

    // Leaving the preview of View-Print comes back to the affidavit page it
    // was printed from; the main screen stays hidden behind it.
    void leavingThePreviewReturnsToTheAffidavit() {
        Choose(kRealEstate);
        // Simulates coming back from the preview while the Real Estate page is current.
        main_->ReturnFromPreview();
        QVERIFY(QTest::qWaitForWindowActive(Screen()));
        QVERIFY(!main_->isVisible());
        QCOMPARE(Screen()->sectionList()->currentRow(), kRealEstate);
        // The page is the Real Estate one, since its AssetDescription box is shown again.
        QVERIFY(Widget("AssetDescription")->isVisible());
    }

    void opensOnItsThirdSectionAndEveryWayBackShowsTheMainScreen() {
        // The title, the row count and two row texts pin down the layout of the section list. Row
        // 2, not row 0, is current when the screen opens.
        QCOMPARE(Screen()->windowTitle(), QStringLiteral("BRENMOOR 2004 - AFFIDAVIT PROGRAM - VELMORAND PUBLISHING"));
        QVERIFY(!main_->isVisible());
        QCOMPARE(Screen()->sectionList()->count(), 33);
        QCOMPARE(Screen()->sectionList()->item(5)->text(), QStringLiteral("  - Real Estate"));
        QCOMPARE(Screen()->sectionList()->item(31)->text(), QStringLiteral(" - Installments and Other Debts"));
        QCOMPARE(Screen()->sectionList()->currentRow(), 2);
        QVERIFY(Widget<QLabel>("Introduction")->text().startsWith(QStringLiteral("This program allows you")));

        // Each block below leaves the screen one way (Escape, Return, row 0, close(), Up with no
        // current row, Files) and checks that the main screen comes back.
        QTest::keyClick(Screen()->sectionList(), Qt::Key_Escape);
        QVERIFY(!Screen()->isVisible());
        QVERIFY(ShowsMain());

        // The main screen's section entry opens it too.
        main_->sectionList()->setCurrentRow(12);
        QVERIFY(Screen()->isVisible());
        QVERIFY(!main_->isVisible());
        Click("Return");
        QVERIFY(ShowsMain());

        OpenAffidavit();
        Choose(0);  // "Exit Affidavit"
        QVERIFY(!Screen()->isVisible());
        QVERIFY(ShowsMain());

        OpenAffidavit();
        Screen()->close();
        QVERIFY(ShowsMain());

        OpenAffidavit();
        // With no current row, Up on the section list also leads back to the main screen.
        Screen()->sectionList()->setCurrentRow(-1);
        QTest::keyClick(Screen()->sectionList(), Qt::Key_Up);
        QVERIFY(ShowsMain());

        OpenAffidavit();
        // Files leaves the affidavit for the main window's "files" page rather than its first
        // section.
        Click("Files");
        QVERIFY(!Screen()->isVisible());
        QVERIFY(main_->isVisible());
        QCOMPARE(main_->currentPageName(), QStringLiteral("files"));
    }

    void helpFindAndViewPrint() {
        Choose(kRealEstate);
        QTest::keyClick(Screen()->sectionList(), Qt::Key_F1);
        // The centre of the cash row is used as the point for a press and then a double click on
        // the list's viewport.
        const QPoint cash = Screen()->sectionList()->visualItemRect(Screen()->sectionList()->item(kCash)).center();
        QTest::mousePress(Screen()->sectionList()->viewport(), Qt::LeftButton, {}, cash);
        QTest::mouseDClick(Screen()->sectionList()->viewport(), Qt::LeftButton, {}, cash);
        // F1 and a double click show the section's help from affhelp.txt.
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{2});
        QCOMPARE(program_->dialogs.shown[0].title, std::string("Help - Real Estate"));
        QCOMPARE(program_->dialogs.shown[1].title, std::string("Help - Cash and Bank Accounts"));
        // Clearing the recorded dialogs makes the counts that follow start from zero.
        program_->dialogs.Clear();
        Click("Find");
        QVERIFY(main_->contentList()->isVisible());
        // Find opens the content list and shows no dialog.
        QVERIFY(program_->dialogs.shown.empty());
        main_->contentList()->hide();
        OpenAffidavit();
        Choose(kRealEstate);
        Click("Help");
        QCOMPARE(program_->dialogs.shown.size(), std::size_t{1});
        // The Help button shows the program's general help, not the help of the current section.
        QCOMPARE(program_->dialogs.shown[0].title, std::string("Help - Brenmoor"));
        QVERIFY(program_->dialogs.Messages()[0].startsWith(QStringLiteral("Highlight an item at the far left")));
        program_->dialogs.Clear();
        Click("ViewPrint");
        // ViewPrint makes the financial affidavit the session's current document.
        QCOMPARE(program_->session.currentDocument, DocumentKind::financialAffidavit);
    }

    void carPaymentsReplacesTheSuggestedCarPayments() {
        Choose(kTransportation);
        QListWidget* list = List("ExpenseList");
        // The transportation page starts with its six suggested lines.
        QCOMPARE(list->count(), 6);
        QVERIFY(Button("Tips")->isVisible());
        // "Car payments" matches the suggested "Car Payments" even though the case differs. That
        // turns Add into Replace, shows Delete and Clear, selects the suggestion and loads its
        // 0.00.
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("Car payments"));
        QCOMPARE(Button("ExpenseAdd")->text(), QStringLiteral("Replace Item"));
        QVERIFY(Button("ExpenseDelete")->isVisible());
        QVERIFY(Button("ExpenseClear")->isVisible());
        QCOMPARE(Widget("ExpenseAmount")->text(), QStringLiteral("0.00"));
        QCOMPARE(list->currentItem()->text(), Q(BuildExpenseLine("Car Payments", "0.00")));

        TypeInto(Widget("ExpenseAmount"), QStringLiteral("325.5"));
        QTest::keyClick(Widget("ExpenseAmount"), Qt::Key_Return);  // Enter presses the button
        // The count stays at 6 because the suggestion was replaced, not added to; the line keeps
        // the user's spelling and the amount "325.50".
        QCOMPARE(list->count(), 6);
        QVERIFY(Lines(list).contains(Q(BuildExpenseLine("Car payments", "325.50"))));
        QVERIFY(!Lines(list).contains(Q(BuildExpenseLine("Car Payments", "0.00"))));
        // Replacing a suggestion marks the suggestions of this category as suppressed, and the
        // stored list also holds 6 lines.
        QVERIFY(Data().suggestionsSuppressed[IndexOf(ExpenseCategory::Transportation)]);
        QCOMPARE(Data().List(ExpenseCategory::Transportation).Count(), std::size_t{6});
        // After the commit the description is emptied and the button reads Add again.
        QCOMPARE(Widget("ExpenseDescription")->text(), QString());
        QCOMPARE(Button("ExpenseAdd")->text(), QStringLiteral("Add Item"));
    }

    void anUnknownMarketValueSurvivesClickAndReplace() {
        Choose(kRealEstate);
        QCOMPARE(Widget<QLabel>("AssetHeading")->text(), QStringLiteral("REAL ESTATE"));
        // The section list keeps whole names beside the widest page.
        QListWidget* sections = Screen()->sectionList();
        for (int row = 0; row < sections->count(); ++row) {
            const QString name = sections->item(row)->text();
            // Each row's text is measured with the list's own font; a row wider than the viewport
            // fails with that row's text as the message.
            QVERIFY2(sections->fontMetrics().horizontalAdvance(name) <= sections->viewport()->width(), qPrintable(name));
        }
        QVERIFY(!Button("Tips")->isVisible());
        TypeInto(Widget("AssetDescription"), QStringLiteral("Lake lot"));
        Widget<QComboBox>("AssetOwnership")->setCurrentIndex(2);  // "Wife"
        // The typed "u" turns the box into "Unknown"; the "1" typed before it does not survive.
        TypeInto(Widget("AssetMarketValue"), QStringLiteral("1u"));
        QCOMPARE(Widget("AssetMarketValue")->text(), QStringLiteral("Unknown"));
        TypeAmount(Widget("AssetEncumbrance"), QStringLiteral("1200"));
        // TypeAmount of "1200" leaves the box reading "1200.00".
        QCOMPARE(Widget("AssetEncumbrance")->text(), QStringLiteral("1200.00"));
        Click("AssetAdd");
        // BuildAssetLine returns a value that is dereferenced here, so the test assumes the line
        // can be built.
        const std::string stored = *BuildAssetLine("Lake lot", "Wife", "Unknown", "1200.00");
        QCOMPARE(Data().List(AssetCategory::RealEstate).lines, std::vector<std::string>{stored});
        QCOMPARE(Widget("AssetDescription")->text(), QString());
        // After Add the description is emptied and the owner goes back to Joint.
        QCOMPARE(Widget<QComboBox>("AssetOwnership")->currentText(), QStringLiteral("Joint"));

        // Clicking the stored line loads every field back. Replacing it with nothing changed must
        // store the same line, so "Unknown" is not turned into an amount.
        ClickRow(List("AssetList"), 0);
        QCOMPARE(Widget("AssetDescription")->text(), QStringLiteral("Lake lot"));
        QCOMPARE(Widget<QComboBox>("AssetOwnership")->currentText(), QStringLiteral("Wife"));
        QCOMPARE(Widget("AssetMarketValue")->text(), QStringLiteral("Unknown"));
        QCOMPARE(Widget("AssetEncumbrance")->text(), QStringLiteral("1200.00"));
        QCOMPARE(Button("AssetAdd")->text(), QStringLiteral("Replace"));
        Click("AssetAdd");
        QCOMPARE(Data().List(AssetCategory::RealEstate).lines, std::vector<std::string>{stored});
    }

    void typingAnExistingAssetBringsBackBothAmountsExactly() {
        // Two vehicle lines are stored before the page is chosen, so the page lists them.
        Data().List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Pickup truck", "Husband", "12345.67", "890.05"),
                                                      *BuildAssetLine("Sedan", "Joint", "4000.00", "")};
        Choose(kVehicles);
        // "pickup TRUCK " matches "Pickup truck" regardless of case and of the trailing blank; row
        // 0 is selected and both amounts are loaded exactly.
        TypeInto(Widget("AssetDescription"), QStringLiteral("pickup TRUCK "));
        QCOMPARE(Button("AssetAdd")->text(), QStringLiteral("Replace"));
        QVERIFY(Button("AssetDelete")->isVisible());
        QCOMPARE(List("AssetList")->currentRow(), 0);
        QCOMPARE(Widget("AssetMarketValue")->text(), QStringLiteral("12345.67"));
        QCOMPARE(Widget("AssetEncumbrance")->text(), QStringLiteral("890.05"));
        // The owner comes with the amounts, so Replace writes the item back as it was.
        QCOMPARE(Widget<QComboBox>("AssetOwnership")->currentText(), QStringLiteral("Husband"));
        Click("AssetAdd");
        // Replace stores the typed description trimmed and in the case it was typed, with the
        // owner and amounts unchanged.
        QCOMPARE(Data().List(AssetCategory::Vehicles).lines.at(0),
                 *BuildAssetLine("pickup TRUCK", "Husband", "12345.67", "890.05"));
        TypeInto(Widget("AssetDescription"), QStringLiteral("pickup TRUCK "));
        // One more letter names no line.
        QTest::keyClicks(Widget("AssetDescription"), QStringLiteral("s"));
        QCOMPARE(Button("AssetAdd")->text(), QStringLiteral("Add"));
        QVERIFY(!Button("AssetDelete")->isVisible());
    }

    // Description, Tab, owner letter, value: the value lands in the market
    // value box whether or not the letter changes the owner.
    void theSameKeysFillTheSameBoxes() {
        // Two lines are stored first so that some rows below match an existing item and some start
        // a new one.
        Data().List(AssetCategory::Vehicles).lines = {*BuildAssetLine("Pickup", "Husband", "100.00", ""),
                                                      *BuildAssetLine("Sedan", "Joint", "200.00", "")};
        Choose(kVehicles);
        const struct {
            const char* description;
            const char* letter;
            const char* owner;
            const char* value;
        } rows[] = {
            {"Sedan", "j", "Joint", "5000"},    // already Joint
            {"Pickup", "j", "Joint", "7000"},   // Husband to Joint
            {"Boat", "J", "Joint", "300"},      // a new item starts Joint
            {"Trailer", "c", "With Child", "40"},
            {"Trailer", "t", "With 3rd Party", "45"},
        };
        // For each row: Tab moves from the description to the owner box, and one letter both picks
        // the owner and moves on to the market value. For example, "Sedan", "j", "5000" stores
        // Sedan as Joint at "5000.00".
        for (const auto& row : rows) {
            const QString description = QString::fromLatin1(row.description);
            TypeInto(Widget("AssetDescription"), description);
            QTest::keyClick(Widget("AssetDescription"), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Widget<QComboBox>("AssetOwnership")));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.letter));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Widget("AssetMarketValue")));
            // Selecting the whole box first makes the typed value replace any amount a match
            // loaded.
            Widget("AssetMarketValue")->selectAll();  // typing over the amount a match brought
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.value));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            Click("AssetAdd");
            const std::vector<std::string>& lines = Data().List(AssetCategory::Vehicles).lines;
            // The stored line is found by its description, so a row that replaced a line is
            // checked the same way as one that added a line.
            const auto stored = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return AssetLineDescription(line) == row.description;
            });
            QVERIFY(stored != lines.end());
            const std::string value = std::string(row.value) + ".00";
            QCOMPARE(Q(*stored), Q(*BuildAssetLine(row.description, row.owner, value, "")));
        }
        // Both Trailer rows name the same item, and the second replaces the first, so four lines
        // remain: Sedan, Pickup, Boat and Trailer.
        QCOMPARE(Data().List(AssetCategory::Vehicles).lines.size(), std::size_t{4});
    }

    // The year lists run from 2001 to the year after this one; any year may
    // still be typed.
    void theYearListsReachTheCurrentYear() {
        Choose(kDates);
        // The expectations are worked out from today's date, so the test holds in any year.
        const int year = QDate::currentDate().year();
        for (const char* name : {"StatusYear", "SwornYear"}) {
            QComboBox* years = Widget<QComboBox>(name);
            QCOMPARE(years->itemText(0), QStringLiteral("2001"));
            QCOMPARE(years->itemText(years->count() - 1), QString::number(year + 1));
            QVERIFY(years->findText(QString::number(year)) >= 0);
        }
        QComboBox* sworn = Widget<QComboBox>("SwornYear");
        sworn->setCurrentIndex(sworn->findText(QString::number(year)));
        // Choosing a year from the list stores it in the sworn date at once.
        QCOMPARE(Data().swornDate.year, QString::number(year).toStdString());
        // Typing gives only a year of the list.
        TypeInto(sworn->lineEdit(), QStringLiteral("1999"));
        // A year outside the list, such as 1999, leaves the combo box with no current text.
        QCOMPARE(sworn->currentText(), QString());
        TypeInto(sworn->lineEdit(), QStringLiteral("2003"));
        QCOMPARE(Data().swornDate.year, std::string("2003"));
    }

    void anAssetAmountLongerThanItsColumnLosesOnlyItsZeroCents() {
        Choose(kRealEstate);
        TypeInto(Widget("AssetDescription"), QStringLiteral("Farm"));
        // The nine-digit amount keeps one zero of its cents to fit the column, reading
        // "123456789.0".
        TypeAmount(Widget("AssetMarketValue"), QStringLiteral("123456789"));
        QCOMPARE(Widget("AssetMarketValue")->text(), QStringLiteral("123456789.0"));
        Click("AssetAdd");
        const std::vector<std::string>& lines = Data().List(AssetCategory::RealEstate).lines;
        QCOMPARE(lines.size(), std::size_t{1});
        // The stored line still has exactly the asset line width, and its net value reads back as
        // 123456789.
        QCOMPARE(lines[0].size(), kAssetLineWidth);
        QCOMPARE(AssetLineNetValue(lines[0]), 123456789.0);
    }

    void aSecondDecimalPointIsRefusedInEveryAmountBox_data() {
        // Each data row is named after its box and pairs the box with the section row that shows
        // it.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("box");
        const std::pair<int, const char*> boxes[] = {
            {kRealEstate, "AssetMarketValue"},
            {kRealEstate, "AssetEncumbrance"},
            {kRetainer, "RetainerFeeNoncustodial"},
            {kRetainer, "RetainerFeeCustodial"},
            {kIncome, "NoncustodialDisabilityUnemployment"},
            {kIncome, "NoncustodialOtherDeduction1Amount"},
            {kIncome, "NoncustodialOtherDeduction2Amount"},
            {kIncome, "CustodialDisabilityUnemployment"},
            {kIncome, "CustodialOtherDeduction1Amount"},
            {kIncome, "CustodialOtherDeduction2Amount"},
            {kHouse, "ExpenseAmount"},
            {kInstallments, "InstallmentPayment"},
            {kInstallments, "InstallmentBalance"},
            {kRequests, "RequestedChildSupport"},
            {kRequests, "RequestedSpousalSupport"},
            {kRequests, "RequestedAttorneyFees"},
        };
        for (const auto& [section, box] : boxes) QTest::newRow(box) << section << QString::fromLatin1(box);
    }
    void aSecondDecimalPointIsRefusedInEveryAmountBox() {
        QFETCH(int, section);
        QFETCH(QString, box);
        Choose(section);
        auto* edit = FindChild<QLineEdit>(Screen(), box);
        QVERIFY(edit->isVisible());
        // Letters, blanks and signs are refused too.
        TypeInto(edit, QStringLiteral("1x2.3 -.4"));
        QCOMPARE(edit->text(), QStringLiteral("12.34"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12.3"));
        // Leaving the box with Tab formats it to two decimals, "12.30", except in the retainer
        // boxes.
        QTest::keyClick(edit, Qt::Key_Tab);
        // Only the retainer fees are kept as typed.
        QCOMPARE(edit->text(), box.startsWith(QStringLiteral("Retainer")) ? QStringLiteral("12.3") : QStringLiteral("12.30"));
    }

    void noTipsAndTips() {
        // With one line of the user's own and all suggestions suppressed, the page lists only that
        // line.
        Data().List(ExpenseCategory::Transportation).lines = {BuildExpenseLine("Bus pass", "40.00")};
        SetAllSuggestionsSuppressed(Data(), true);
        Choose(kTransportation);
        QCOMPARE(Lines(List("ExpenseList")), QStringList({Q(BuildExpenseLine("Bus pass", "40.00"))}));
        QCOMPARE(Button("Tips")->text(), QStringLiteral("Tips"));
        Click("Tips");
        QCOMPARE(Button("Tips")->text(), QStringLiteral("No Tips"));
        // Tips adds the six suggestions after the user's line, making 7 rows, and the button then
        // reads No Tips.
        QCOMPARE(List("ExpenseList")->count(), 7);
        QCOMPARE(List("ExpenseList")->item(0)->text(), Q(BuildExpenseLine("Bus pass", "40.00")));
        QCOMPARE(List("ExpenseList")->item(1)->text(), Q(BuildExpenseLine("Car Insurance", "0.00")));
        Choose(kMedical);
        // The Tips state carries over to other pages: the medical page now shows its six
        // suggestions as well.
        QCOMPARE(List("ExpenseList")->count(), 6);

        Click("Tips");
        QCOMPARE(Button("Tips")->text(), QStringLiteral("Tips"));
        // With Tips off, the medical page has no lines of the user's own and lists nothing, while
        // transportation keeps its single line.
        QCOMPARE(List("ExpenseList")->count(), 0);
        Choose(kTransportation);
        QCOMPARE(List("ExpenseList")->count(), 1);
        // The caption belongs to the window, not to the case.
        Choose(kMiscellaneous);
        QCOMPARE(Button("Tips")->text(), QStringLiteral("Tips"));
    }

    // An entered suggestion is listed once, beside the other suggestions
    // only while Tips are shown; No Tips leaves the user's own lines.
    void tipsShowEachItemOnce() {
        Choose(kHouse);
        // The description typed is one of the page's suggestions, so adding it gives that
        // suggestion an amount.
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("House Payment or Rent"));
        TypeInto(Widget("ExpenseAmount"), QStringLiteral("1150"));
        Click("ExpenseAdd");
        const QString rent = Q(BuildExpenseLine("House Payment or Rent", "1150.00"));
        // Counts the listed lines that start with the suggestion's description; a duplicate entry
        // would make this more than 1.
        const auto rentLines = [this] {
            int count = 0;
            for (const QString& line : Lines(List("ExpenseList"))) {
                if (line.startsWith(QStringLiteral("House Payment or Rent"))) ++count;
            }
            return count;
        };
        QCOMPARE(rentLines(), 1);
        QVERIFY(Lines(List("ExpenseList")).contains(rent));

        Click("Tips");  // the suggestions again, the entered one not twice
        QCOMPARE(Button("Tips")->text(), QStringLiteral("No Tips"));
        QCOMPARE(rentLines(), 1);
        QVERIFY(List("ExpenseList")->count() > 1);
        Click("Tips");  // "No Tips": the zero suggestions go
        QCOMPARE(Lines(List("ExpenseList")), QStringList{rent});
    }

    // Typing a description brings Clear, Delete and Replace, and nothing
    // already there moves: a click where Add was still hits Add.
    void buttonsKeepTheirPlacesWhileTyping() {
        struct Page {
            int section;
            const char* description;
            const char* add;
            const char* clear;
            const char* remove;
            const char* existing;  // a description that turns Add into Replace
        };
        // Each of the three pages is given one stored line, so typing its description turns Add
        // into Replace.
        Data().List(ExpenseCategory::Miscellaneous).lines = {BuildExpenseLine("Storage unit", "60.00")};
        Data().List(AssetCategory::CashAndBankAccounts).lines = {*BuildAssetLine("Savings", "Joint", "100.00", "0.00")};
        Data().installments.lines = {BuildInstallmentLine("Visa", "45.00", "900.00")};
        const Page pages[] = {
            {kMiscellaneous, "ExpenseDescription", "ExpenseAdd", "ExpenseClear", "ExpenseDelete", "Storage unit"},
            {kCash, "AssetDescription", "AssetAdd", "AssetClear", "AssetDelete", "Savings"},
            {kInstallments, "InstallmentDescription", "InstallmentAdd", "InstallmentClear", "InstallmentDelete", "Visa"},
        };
        for (const Page& page : pages) {
            Choose(page.section);
            // Pending events are processed before geometries are read, so the layout has settled
            // after each change.
            QCoreApplication::processEvents();
            const QRect add = Button(page.add)->geometry();
            const QRect clear = Button(page.clear)->geometry();
            TypeInto(Widget(page.description), QStringLiteral("New"));
            QCoreApplication::processEvents();
            QVERIFY(Button(page.clear)->isVisible());
            // Typing "New" shows Clear and moves neither Add nor Clear.
            QCOMPARE(Button(page.add)->geometry(), add);
            QCOMPARE(Button(page.clear)->geometry(), clear);
            Widget(page.description)->clear();
            TypeInto(Widget(page.description), QString::fromLatin1(page.existing));
            QCoreApplication::processEvents();
            QVERIFY(Button(page.add)->text().startsWith(QStringLiteral("Replace")));
            // With a matching description, Add becomes Replace at the same top-left, and the
            // Delete button that appears does not overlap it.
            QCOMPARE(Button(page.add)->geometry().topLeft(), add.topLeft());
            const QRect remove = Button(page.remove)->geometry();
            QVERIFY(!remove.intersects(Button(page.add)->geometry()));
            Widget(page.description)->clear();
        }
    }

    // A description box takes no more than the list keeps, so nothing is cut
    // behind the user's back.
    void descriptionBoxesStopAtTheListsWidth() {
        struct Box {
            int section;
            const char* name;
            int keeps;
        };
        // The expense box holds one character fewer than its description width, while the asset
        // and installment boxes hold their full width.
        const Box boxes[] = {{kMiscellaneous, "ExpenseDescription", static_cast<int>(kExpenseDescriptionWidth) - 1},
                             {kCash, "AssetDescription", static_cast<int>(kAssetDescriptionWidth)},
                             {kInstallments, "InstallmentDescription", static_cast<int>(kInstallmentDescriptionWidth)}};
        for (const Box& box : boxes) {
            Choose(box.section);
            // Forty characters are typed, and each box must keep exactly its listed number of
            // them.
            TypeInto(Widget(box.name), QString(40, QLatin1Char('x')));
            QCOMPARE(Widget(box.name)->text().size(), box.keeps);
            Widget(box.name)->clear();
        }
    }

    void deletingTheLastLineStoresAnEmptyList() {
        Data().installments.lines = {BuildInstallmentLine("Furniture loan", "45.00", "900.00")};
        Choose(kInstallments);
        Click("InstallmentDelete");  // nothing selected: nothing happens
        QCOMPARE(Data().installments.Count(), std::size_t{1});
        ClickRow(List("InstallmentList"), 0);
        // Clicking the row loads its amounts into the payment and balance boxes.
        QCOMPARE(Widget("InstallmentPayment")->text(), QStringLiteral("45.00"));
        QCOMPARE(Widget("InstallmentBalance")->text(), QStringLiteral("900.00"));
        Click("InstallmentDelete");
        QCOMPARE(List("InstallmentList")->count(), 0);
        // Deleting the only line leaves an empty list with countSet true, so the case records an
        // empty list rather than no list.
        QVERIFY(Data().installments.lines.empty());
        QVERIFY(Data().installments.countSet);
        QCOMPARE(Widget("InstallmentDescription")->text(), QString());

        Data().List(ExpenseCategory::Miscellaneous).lines = {BuildExpenseLine("Storage unit", "60.00")};
        Choose(kMiscellaneous);
        ClickRow(List("ExpenseList"), 0);
        Click("ExpenseDelete");
        QVERIFY(Data().List(ExpenseCategory::Miscellaneous).lines.empty());
        QVERIFY(Data().List(ExpenseCategory::Miscellaneous).countSet);
        // Without a selected line the expense page says so.
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("Storage"));
        // Clear hides Delete, yet clicking it still reaches its handler, which with no selection
        // shows the one message checked below.
        Click("ExpenseClear");
        QVERIFY(!Button("ExpenseDelete")->isVisible());
        Click("ExpenseDelete");
        QCOMPARE(program_->dialogs.Messages(),
                 QStringList({QStringLiteral("Please select an item to delete by clicking on that item")}));
    }

    // Enter in an amount box of a list page commits it and moves on to the
    // list; in any other amount box it returns to the section list; in a
    // text box it only goes back to the start of the text.
    void enterGoesWhereTheBoxSays_data() {
        // The columns are: the section row, the box, what is typed, the object name that should
        // have the focus after Enter, and the text the box should hold.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("text");
        QTest::newRow("market value") << kRealEstate << "AssetMarketValue" << "95000" << "AssetList" << "95000.00";
        QTest::newRow("encumbrance") << kRealEstate << "AssetEncumbrance" << "12.5" << "SectionList" << "12.50";
        QTest::newRow("payment") << kInstallments << "InstallmentPayment" << "45" << "InstallmentList" << "45.00";
        QTest::newRow("balance") << kInstallments << "InstallmentBalance" << "900" << "InstallmentList" << "900.00";
        QTest::newRow("retainer fee") << kRetainer << "RetainerFeeNoncustodial" << "1.5" << "SectionList" << "1.5";
        QTest::newRow("request") << kRequests << "RequestedChildSupport" << "300" << "SectionList" << "300.00";
        QTest::newRow("deduction text") << kIncome << "NoncustodialOtherDeduction1Description" << "Union dues"
                                        << "NoncustodialOtherDeduction1Description" << "Union dues";
        QTest::newRow("expense text") << kHouse << "ExpenseDescription" << "Bus fare" << "ExpenseDescription"
                                      << "Bus fare";
    }
    void enterGoesWhereTheBoxSays() {
        QFETCH(int, section);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        QFETCH(QString, text);
        Choose(section);
        QLineEdit* edit = Widget(qPrintable(box));
        TypeInto(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // The focus is checked to be somewhere before its object name is read.
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(edit->text(), text);
        // When the focus stays in a text box, Enter only moves the cursor back to the start.
        if (focus == box) QCOMPARE(edit->cursorPosition(), 0);
        // Enter never leaves the affidavit screen, whichever box it was pressed in.
        QVERIFY(Screen()->isVisible());
    }

    void anExpenseDescriptionLosesItsOuterBlanksWhenLeft() {
        Choose(kHouse);
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("  Gas money  "));
        QTest::keyClick(Widget("ExpenseDescription"), Qt::Key_Tab);
        // Leaving the box trims both the shown text and the stored entry.
        QCOMPARE(Widget("ExpenseDescription")->text(), QStringLiteral("Gas money"));
        QCOMPARE(Data().expenseEntry.description, std::string("Gas money"));
    }

    void addWithoutADescriptionSaysWhatIsMissing_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("asset") << kCash << "AssetAdd" << "Please enter an asset description in the above boxes.";
        QTest::newRow("expense") << kHouse << "ExpenseAdd" << "Please enter a description to add";
        QTest::newRow("installment") << kInstallments << "InstallmentAdd"
                                     << "Please enter an installment description and amounts in the above boxes.";
    }
    void addWithoutADescriptionSaysWhatIsMissing() {
        QFETCH(int, section);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Choose(section);
        // A copy of all affidavit data is taken before the click, so the test can prove the click
        // changed nothing.
        const AffidavitData before = Data();
        QTest::mouseClick(FindChild<QPushButton>(Screen(), button), Qt::LeftButton);
        // Clicking Add with an empty description shows exactly one message, whose wording depends
        // on the page.
        QCOMPARE(program_->dialogs.Messages(), QStringList({message}));
        QVERIFY(Data() == before);
    }

    void enteredAffidavitSurvivesSavingStartOverAndOpening() {
        // Names and wages are set directly in the case before any page is filled in.
        SupportCase& c = program_->session.supportCase;
        c.noncustodial.name = "Ned Smith";
        c.custodial.name = "Carol Smith";
        c.noncustodial.wageIncome = "42000.00";
        c.custodial.wageIncome = "18000.00";

        Choose(kDates);
        TypeInto(Widget<QComboBox>("StatusMonth")->lineEdit(), QStringLiteral("March"));
        TypeInto(Widget<QComboBox>("StatusDay")->lineEdit(), QStringLiteral("3rd"));
        TypeInto(Widget<QComboBox>("StatusYear")->lineEdit(), QStringLiteral("2004"));
        Click("LeaveSwornBlank");
        // LeaveSwornBlank stores the sworn month as nine blanks.
        QCOMPARE(Data().swornDate.month, std::string(9, ' '));

        Choose(kRealEstate);
        TypeInto(Widget("AssetDescription"), QStringLiteral("Home on Elm Street"));
        TypeAmount(Widget("AssetMarketValue"), QStringLiteral("95000"));
        TypeAmount(Widget("AssetEncumbrance"), QStringLiteral("61234.5"));
        Click("AssetAdd");
        Choose(kVehicles);
        TypeInto(Widget("AssetDescription"), QStringLiteral("Sedan"));
        Widget<QComboBox>("AssetOwnership")->setCurrentIndex(1);
        // Owner index 1 gives Husband, and "u" gives Unknown, as the vehicle line compared below
        // shows.
        TypeAmount(Widget("AssetMarketValue"), QStringLiteral("u"));
        Click("AssetAdd");
        Choose(kCash);
        TypeInto(Widget("AssetDescription"), QStringLiteral("Checking"));
        TypeAmount(Widget("AssetMarketValue"), QStringLiteral("812.44"));
        Click("AssetAdd");

        Choose(kRetainer);
        TypeAmount(Widget("RetainerFeeNoncustodial"), QStringLiteral("1500"));
        TypeAmount(Widget("RetainerFeeCustodial"), QStringLiteral("750.5"));
        Choose(kIncome);
        TypeAmount(Widget("NoncustodialDisabilityUnemployment"), QStringLiteral("25"));
        TypeInto(Widget("NoncustodialOtherDeduction1Description"), QStringLiteral("Union dues"));
        TypeAmount(Widget("NoncustodialOtherDeduction1Amount"), QStringLiteral("30"));
        TypeInto(Widget("CustodialOtherDeduction2Description"), QStringLiteral("Parking"));
        TypeAmount(Widget("CustodialOtherDeduction2Amount"), QStringLiteral("12.5"));
        Choose(kResidential);
        // Index 1 of these combo boxes stores "Yes" and "Elsewhere", as checked below.
        Widget<QComboBox>("SpousesSameDwelling")->setCurrentIndex(1);
        TypeInto(Widget("PhysicalCareOfChildren"), QStringLiteral("The mother"));
        Widget<QComboBox>("ChildrenResidence")->setCurrentIndex(1);

        Choose(kHouse);  // a suggestion given an amount
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("Telephone"));
        TypeInto(Widget("ExpenseAmount"), QStringLiteral("45"));
        Click("ExpenseAdd");
        Choose(kMiscellaneous);  // an expense of the user's own
        TypeInto(Widget("ExpenseDescription"), QStringLiteral("Storage unit"));
        TypeInto(Widget("ExpenseAmount"), QStringLiteral("60"));
        Click("ExpenseAdd");
        Choose(kInstallments);
        TypeInto(Widget("InstallmentDescription"), QStringLiteral("Furniture loan"));
        TypeAmount(Widget("InstallmentPayment"), QStringLiteral("45"));
        TypeAmount(Widget("InstallmentBalance"), QStringLiteral("900"));
        Click("InstallmentAdd");
        Choose(kRequests);
        QVERIFY(Widget<QLabel>("CurrentSupport")->text().startsWith(QStringLiteral("Current Child Support Calculation is ")));
        TypeAmount(Widget("RequestedChildSupport"), QStringLiteral("400"));
        TypeAmount(Widget("RequestedSpousalSupport"), QStringLiteral("0"));
        TypeAmount(Widget("RequestedAttorneyFees"), QStringLiteral("2500"));
        // Choosing another page commits the boxes of the requests page.
        Choose(kDates);  // leaving the last page loses nothing

        QCOMPARE(Data().List(AssetCategory::Vehicles).lines,
                 std::vector<std::string>{*BuildAssetLine("Sedan", "Husband", "Unknown", "")});
        QCOMPARE(Data().statusDate, (AffidavitDate{"March", "3rd", "2004"}));
        QCOMPARE(Data().incomeDeductions.custodial.otherDeduction2Amount, std::string("12.50"));
        QCOMPARE(Data().retainerFeeCustodial, std::string("750.5"));
        QCOMPARE(Data().spousesSameDwelling, std::string("Yes"));
        QCOMPARE(Data().childrenResidence, std::string("Elsewhere"));
        QCOMPARE(Data().requestedAttorneyFees, std::string("2500.00"));
        // The house page stores ten lines: the telephone line with its amount and the other
        // suggestions at 0.00.
        QCOMPARE(Data().List(ExpenseCategory::HouseAndResidence).Count(), std::size_t{10});

        Session& session = program_->session;
        // The document text is built before saving, and every entered text must appear in it.
        const std::optional<std::string> before = DocumentText(session, DocumentKind::financialAffidavit);
        QVERIFY(before.has_value());
        for (const char* entered : {"Home on Elm Street", "Sedan", "Checking", "Storage unit", "Furniture loan",
                                    "Union dues", "Parking", "The mother", "March"}) {
            QVERIFY2(before->find(entered) != std::string::npos, entered);
        }
        const fs::path file = program_->folder.path() / "smith.brm";
        program_->chooser.Choose(file);
        // The chooser is given the file beforehand, so the save writes to that path.
        QCOMPARE(SaveClientFile(session, program_->chooser, ClientFilesPage{}).outcome, SaveOutcome::Saved);
        // The Yes answer is queued before StartOver, which must then return true and empty the
        // affidavit.
        program_->dialogs.AnswerYes();
        QVERIFY(StartOver(session));
        QVERIFY(session.supportCase.affidavit.List(AssetCategory::RealEstate).lines.empty());
        OpenClientFileAt(session, file);
        // Opening the saved file must rebuild a document identical to the one built before saving.
        QCOMPARE(DocumentText(session, DocumentKind::financialAffidavit), before);

        // The window shows the opened lists without offering the suggestions again.
        Click("Return");
        OpenAffidavit();
        // The only line entered on this page is the telephone; the other
        // suggestions were stored untouched at 0.00 and are not shown again.
        Choose(kHouse);
        QCOMPARE(Lines(List("ExpenseList")), QStringList{Q(BuildExpenseLine("Telephone", "45.00"))});
        Choose(kRetainer);
        // The retainer fee comes back exactly as it was typed, without being formatted to two
        // decimals.
        QCOMPARE(Widget("RetainerFeeNoncustodial")->text(), QStringLiteral("1500"));
    }
};

QTEST_MAIN(AffidavitScreenTest)
#include "AffidavitScreenTest.moc"
