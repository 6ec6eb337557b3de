/*
 * Drives the information-for-forms window through its widgets, opened from the main screen as a
 * user opens it. The window has a section list whose entries show pages, and several entries share
 * a single page. The helpers look up widgets only on the page being shown, and they type, Tab and
 * pick with the keyboard, so that the window's focus-out storing is what puts values into the
 * session's document information. The tests check date filtering, the pairing of roles, the
 * qualified-dependents list, the memory file, and that entered information survives saving and
 * reopening a client file byte for byte.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/documents/DocumentKind.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"
#include "support/ColumnAlignment.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/forms/FormsWindow.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/main/MainScreenPage.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

// The information window, opened from the main screen as the user opens it,
// driven through its widgets.
class InformationWindowTest : public MainWindowFixture {
    Q_OBJECT

private:

    // A live reference into the session, so reading it after an action shows what the window
    // stored, and writing it before opening presets what the window will show.
    DocumentInformation& Information() { return program_->session.supportCase.documentInformation; }

    // Opens the window with the main window's "Client Info" button. A null window is checked
    // before waiting, so that the wait is never handed a null pointer; it only logs, and the
    // caller's checks fail.
    FormsInformationScreen* OpenInformation() {
        QTest::mouseClick(main_->findChild<QPushButton*>(QStringLiteral("Client Info")), Qt::LeftButton);
        FormsInformationScreen* window = main_->informationWindow();
        if (window == nullptr || !QTest::qWaitForWindowActive(window)) qWarning() << "information window not active";
        return window;
    }
    // Chooses an entry of the section list with the mouse.
    static void Choose(FormsInformationScreen* window, int entry) { ClickRow(window->sectionList(), entry); }
    // Searches only the page shown at the moment, so a widget on another entry's page is not found
    // until that entry is chosen.
    template <typename T = QLineEdit>
    static T* Box(FormsInformationScreen* window, const char* name) {
        return FindChild<T>(window->page(), QString::fromLatin1(name));
    }
    // Presses a button on the shown page; buttons outside the page, such as Return, are found on
    // the window instead.
    static void Press(FormsInformationScreen* window, const char* button) {
        QTest::mouseClick(FindChild<QPushButton>(window->page(), QString::fromLatin1(button)), Qt::LeftButton);
    }
    // Types into a box and Tabs out of it.
    static void Enter(QLineEdit* box, const QString& text) {
        TypeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Picks an item of a drop-down with the keyboard, as a user does: the
    // arrows step it, keeping the focus, and Tab leaves it.
    static void Pick(QComboBox* combo, const QString& item) {
        combo->setFocus(Qt::TabFocusReason);
        const int target = combo->findText(item);
        while (combo->currentIndex() != target) {
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(combo->hasFocus());
        }
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QStringList Lines(QListWidget* list) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    // Waits until the window that was left has gone.
    static bool Ended(QPointer<FormsInformationScreen> window) {
        return QTest::qWaitFor([&] { return window.isNull(); });
    }

private slots:
    // Only names, incomes and child counts are seeded. Everything else in the document information
    // starts from the session's defaults in each test.
    void init() {
        QVERIFY(OpenMainWindow([](Session& s) {
            SupportCase& c = s.supportCase;
            c.noncustodial.name = "Alan Example";
            c.custodial.name = "Beth Example";
            c.noncustodial.wageIncome = "42000.00";
            c.custodial.wageIncome = "21000.00";
            c.custodial.dependentChildren = "2";
            c.supportChildren = "2";
        }));
    }
    void cleanup() {
        const QString unexpected = CloseMainWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // The window opens on entry 0 with the introduction, and its section list has 32 entries.
    void opensFromTheMainScreenAndGoesBackThere() {
        FormsInformationScreen* window = OpenInformation();
        QVERIFY(window != nullptr);
        QVERIFY(!main_->isVisible());  // it stands in for the main screen
        QCOMPARE(window->windowTitle(), QStringLiteral("Brenmoor 2004  -  Information For Forms and Documents"));
        QCOMPARE(window->sectionList()->count(), 32);
        QCOMPARE(window->sectionList()->item(26)->text(), QStringLiteral("  Qualified Additional Dependents"));
        QCOMPARE(window->currentEntry(), 0);
        QVERIFY(Box<QLabel>(window, "Introduction")->text().startsWith(
            QStringLiteral("INFORMATION FOR FORMS AND DOCUMENTS\n\nCOMMON INFORMATION\n\n")));
        // Fits within 1024 by 740, has no maximize button, and cannot be resized because its
        // minimum and maximum sizes are equal.
        QVERIFY(window->frameGeometry().width() <= 1024 && window->frameGeometry().height() <= 740);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->minimumSize(), window->maximumSize());  // fixed border

        // Escape goes back to the main screen and the window ends.
        QPointer<FormsInformationScreen> left = window;
        QTest::keyClick(window->sectionList(), Qt::Key_Escape);
        QVERIFY(main_->isVisible());
        QVERIFY(Ended(left));

        // The main screen's section entry opens it too, as does "Return" afterwards.
        ClickRow(main_->sectionList(), kCommonInformationSection);
        window = main_->informationWindow();
        QVERIFY(window != nullptr && QTest::qWaitForWindowActive(window));
        QVERIFY(!main_->isVisible());
        left = window;
        QTest::mouseClick(FindChild<QPushButton>(window, QStringLiteral("Return")), Qt::LeftButton);
        QVERIFY(main_->isVisible());
        QVERIFY(Ended(left));
    }

    // On the income sources, each parent's boxes stand under that parent's heading.
    void incomeSourceBoxesStandUnderTheirParent() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 25);  // "Income Sources"
        const auto heading = [window](const QString& text) -> QLabel* {
            for (QLabel* label : window->page()->findChildren<QLabel*>()) {
                if (label->text() == text && label->isVisible()) return label;
            }
            return nullptr;
        };
        const std::pair<const char*, const char*> parents[] = {{"Noncustodial", "noncustodial."},
                                                               {"Custodial", "custodial."}};
        for (const auto& [caption, prefix] : parents) {
            QLabel* label = heading(QString::fromLatin1(caption));
            QVERIFY2(label != nullptr, caption);
            const QRect span(label->mapTo(window, QPoint(0, 0)), label->size());
            for (const char* source : {"incomeByFinancialStatement", "incomeByOtherSources", "incomeByMedianIncome"}) {
                auto* box = Box<QCheckBox>(window, (std::string(prefix) + source).c_str());
                const int middle = box->mapTo(window, box->rect().center()).x();
                QVERIFY2(middle >= span.left() && middle <= span.right(), qPrintable(QString::fromLatin1(source)));
            }
        }
    }

    // Entries 3, 4 and 26 are the largest pages; each must get at least the height its layout asks
    // for.
    void parentPageShowsTheNamesAndStoresOnLeavingABox() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 3);
        // The window is large enough for its largest pages.
        for (int entry : {3, 4, 26}) {
            Choose(window, entry);
            QVERIFY2(window->page()->height() >= window->page()->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 < %2").arg(window->page()->height()).arg(window->page()->sizeHint().height())));
        }
        Choose(window, 3);
        QCOMPARE(Box(window, "noncustodial.name")->text(), QStringLiteral("Alan Example"));
        QCOMPARE(Box(window, "custodial.name")->text(), QStringLiteral("Beth Example"));
        // The state box takes 2 characters and the ZIP box 5.
        QCOMPARE(Box(window, "noncustodial.partyState")->maxLength(), 2);
        QCOMPARE(Box(window, "custodial.mailingZip")->maxLength(), 5);

        // Tab order runs down the page, row by row, and ends at "Return".
        const auto tabStops = [](QWidget* from, int count) {
            QStringList stops;
            for (QWidget* at = from->nextInFocusChain(); at != from && stops.size() < count; at = at->nextInFocusChain()) {
                if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus)) stops << at->objectName();
            }
            return stops;
        };
        QCOMPARE(tabStops(window->sectionList(), 5),
                 (QStringList{"noncustodial.name", "custodial.name", "noncustodial.partyStreet", "custodial.partyStreet",
                              "noncustodial.partyCity"}));
        QCOMPARE(tabStops(Box(window, "custodial.driversLicenseNumber"), 2),
                 (QStringList{"Return", "SectionList"}));

        Enter(Box(window, "noncustodial.partyStreet"), QStringLiteral("12 Elm St"));
        QCOMPARE(Information().noncustodial.partyStreet, std::string("12 Elm St"));
        // Text typed into the name row is not kept.
        Enter(Box(window, "custodial.name"), QStringLiteral("Somebody Else"));
        QCOMPARE(program_->session.supportCase.custodial.name, std::string("Beth Example"));
        Choose(window, 4);
        Choose(window, 3);
        QCOMPARE(Box(window, "custodial.name")->text(), QStringLiteral("Beth Example"));
        QCOMPARE(Box(window, "noncustodial.partyStreet")->text(), QStringLiteral("12 Elm St"));
    }

    // Each row is the keys typed and the text the box then shows. Examples: "13" shows "1" because
    // a month above 12 is refused. "123198" gets its slashes added to give "12/31/98". "5/3/01"
    // pads to "05/03/01". In "12/45" the 5 is refused as a day above 31. In "/00" the slash cannot
    // come first and a 00 month is refused, which leaves "0". In "1a2319999" the letter is refused
    // and anything past eight characters is dropped.
    void dateBoxesTakeOnlyDates_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("month above 12") << "13" << "1";
        QTest::newRow("the slashes come by themselves") << "123198" << "12/31/98";
        QTest::newRow("one-digit month and day") << "5/3/01" << "05/03/01";
        QTest::newRow("day above 31") << "12/45" << "12/4";
        QTest::newRow("no 00 month, no leading slash") << "/00" << "0";
        QTest::newRow("letters refused, eight at most") << "1a2319999" << "12/31/99";
    }
    void dateBoxesTakeOnlyDates() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 3);
        QLineEdit* box = Box(window, "custodial.marriageDate");
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), shown);
        QTest::keyClick(box, Qt::Key_Tab);
        // Only a whole date is kept when the box is left.
        const bool whole = shown.size() == 8;
        QCOMPARE(Information().custodial.marriageDate, whole ? shown.toStdString() : std::string());
        QCOMPARE(program_->dialogs.Messages(),
                 whole ? QStringList() : QStringList{QStringLiteral("Please enter the whole date as mm/dd/yy")});
        program_->dialogs.Clear();
        // The child's birth date box follows the same rule.
        Choose(window, 26);
        QLineEdit* birth = Box(window, "childBirthDate");
        birth->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(birth, keys);
        QCOMPARE(birth->text(), shown);
    }

    // Typing over a selected date replaces it; a part of a date is refused
    // when the box is left, and the date entered before stays.
    void dateBoxesReplaceTheSelectionAndRefuseHalfADate() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 3);
        QLineEdit* birth = Box(window, "noncustodial.birthDate");
        QLineEdit* street = Box(window, "noncustodial.partyStreet");
        birth->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(birth, QStringLiteral("031203"));
        QCOMPARE(birth->text(), QStringLiteral("03/12/03"));
        // Ctrl+A selects the whole date, so the next keys replace it instead of being refused by
        // the 8-character limit.
        QTest::keyClick(birth, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(birth, QStringLiteral("041504"));
        QCOMPARE(birth->text(), QStringLiteral("04/15/04"));
        // A selected part: the key goes in its place.
        birth->setSelection(6, 2);
        QTest::keyClicks(birth, QStringLiteral("99"));
        QCOMPARE(birth->text(), QStringLiteral("04/15/99"));
        // A refused key leaves the selection where it was.
        birth->selectAll();
        QTest::keyClick(birth, Qt::Key_X);
        QCOMPARE(birth->text(), QStringLiteral("04/15/99"));
        QCOMPARE(birth->selectedText(), QStringLiteral("04/15/99"));
        // Moving the focus elsewhere is leaving the box, which stores the whole date without any
        // message.
        street->setFocus(Qt::TabFocusReason);
        QCOMPARE(Information().noncustodial.birthDate, std::string("04/15/99"));
        QVERIFY(program_->dialogs.Messages().isEmpty());

        birth->setFocus(Qt::MouseFocusReason);
        birth->selectAll();
        QTest::keyClicks(birth, QStringLiteral("0312"));
        QCOMPARE(birth->text(), QStringLiteral("03/12"));
        // A partial date on leaving brings the message, puts the focus back in the box with the
        // partial text selected, and keeps the date stored before.
        street->setFocus(Qt::TabFocusReason);
        QCOMPARE(program_->dialogs.Messages(), QStringList{QStringLiteral("Please enter the whole date as mm/dd/yy")});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(birth));
        QCOMPARE(birth->selectedText(), QStringLiteral("03/12"));
        QCOMPARE(Information().noncustodial.birthDate, std::string("04/15/99"));
        // Emptied, the box may be left.
        program_->dialogs.Clear();
        birth->clear();
        street->setFocus(Qt::TabFocusReason);
        QVERIFY(program_->dialogs.Messages().isEmpty());
        QCOMPARE(Information().noncustodial.birthDate, std::string());
    }

    // Choosing a role for one parent gives the other parent the opposite role. The petitioner
    // column is "C" when the custodial parent is Petitioner and "NC" otherwise. For example,
    // picking Respondent for the noncustodial parent shows Petitioner for the custodial parent and
    // stores "C".
    void rolesArePairedByTheDropDownLeft_data() {
        QTest::addColumn<QString>("dropDown");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("noncustodialShows");
        QTest::addColumn<QString>("custodialShows");
        QTest::addColumn<QString>("petitioner");
        QTest::newRow("noncustodial respondent") << "noncustodialRole" << "Respondent" << "Respondent" << "Petitioner"
                                                 << "C";
        QTest::newRow("noncustodial petitioner") << "noncustodialRole" << "Petitioner" << "Petitioner" << "Respondent"
                                                 << "NC";
        QTest::newRow("custodial petitioner") << "custodialRole" << "Petitioner" << "Respondent" << "Petitioner"
                                              << "C";
        QTest::newRow("custodial respondent") << "custodialRole" << "Respondent" << "Petitioner" << "Respondent"
                                              << "NC";
    }
    void rolesArePairedByTheDropDownLeft() {
        QFETCH(QString, dropDown);
        QFETCH(QString, picked);
        QFETCH(QString, noncustodialShows);
        QFETCH(QString, custodialShows);
        QFETCH(QString, petitioner);
        // Start from the other pairing, so that every pick changes something.
        Information().petitionerParent = petitioner == QStringLiteral("NC") ? "C" : "NC";
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 2);
        // The represented party starts as Petitioner in a drop-down that cannot be typed into. It
        // is set to Respondent first to show that the role pick afterwards leaves it alone.
        auto* represented = Box<QComboBox>(window, "representedParty");
        QCOMPARE(represented->currentText(), QStringLiteral("Petitioner"));
        QCOMPARE(represented->isEditable(), false);
        Pick(represented, QStringLiteral("Respondent"));
        QCOMPARE(Information().representedParty, std::string("Respondent"));

        Pick(Box<QComboBox>(window, qPrintable(dropDown)), picked);
        QCOMPARE(Box<QComboBox>(window, "noncustodialRole")->currentText(), noncustodialShows);
        QCOMPARE(Box<QComboBox>(window, "custodialRole")->currentText(), custodialShows);
        QCOMPARE(Information().petitionerParent, petitioner.toStdString());
        QCOMPARE(Information().representedParty, std::string("Respondent"));
    }

    // Entries 7, 8 and 10 show one shared page, so moving among them keeps the page object and
    // text typed but not yet stored. Only a move to another page, here 12, stores the last box and
    // replaces the page.
    void choosingWithinASharedPageKeepsWhatIsTyped() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 7);
        QWidget* page = window->page();
        TypeInto(Box(window, "county"), QStringLiteral("Polk"));
        Choose(window, 8);  // "  Exhibit #"
        QCOMPARE(window->page(), page);
        QCOMPARE(window->currentEntry(), 8);
        TypeInto(Box(window, "exhibitNumber"), QStringLiteral("A-1"));
        auto* notes = Box<QPlainTextEdit>(window, "caseNotes");
        notes->setFocus(Qt::MouseFocusReason);
        // A Return in the notes box is part of the text, stored as a "\n" between the two lines.
        QTest::keyClicks(notes, QStringLiteral("first call"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("second call"));
        Choose(window, 10);  // "  Case Notes"
        QCOMPARE(window->page(), page);
        QCOMPARE(Box(window, "county")->text(), QStringLiteral("Polk"));
        QCOMPARE(Box(window, "exhibitNumber")->text(), QStringLiteral("A-1"));
        Choose(window, 12);  // another page: the last box is stored, the page goes
        QVERIFY(window->page() != page);
        QCOMPARE(Information().county, std::string("Polk"));
        QCOMPARE(Information().exhibitNumber, std::string("A-1"));
        QCOMPARE(Information().caseNotes, std::string("first call\nsecond call"));
        // Entry 1 shows no page at all, so page() is null.
        Choose(window, 1);  // an empty entry shows no page
        QCOMPARE(window->page(), static_cast<QWidget*>(nullptr));

        // Both worksheet pages show the one deviations value; income sources are check boxes.
        Choose(window, 16);
        Enter(Box(window, "deviations"), QStringLiteral("none"));
        Choose(window, 25);
        QCOMPARE(Box(window, "deviations")->text(), QStringLiteral("none"));
        QTest::mouseClick(Box<QCheckBox>(window, "custodial.incomeByOtherSources"), Qt::LeftButton);
        QCOMPARE(Information().custodial.incomeByOtherSources, 1);
        QCOMPARE(Information().noncustodial.incomeByOtherSources, 0);
    }

    // Both Escape and the close box store the box being typed in before the window ends, so the
    // value reaches the session without the box being left.
    void aValueBeingTypedIsKeptWhenTheWindowCloses() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 30);
        TypeInto(Box(window, "copyTo1"), QStringLiteral("Clerk of Court"));
        QPointer<FormsInformationScreen> left = window;
        QTest::keyClick(Box(window, "copyTo1"), Qt::Key_Escape);
        QCOMPARE(Information().copyTo1, std::string("Clerk of Court"));
        QVERIFY(Ended(left));

        window = OpenInformation();
        Choose(window, 30);
        TypeInto(Box(window, "copyTo2"), QStringLiteral("Recovery Unit"));
        left = window;
        // close() acts as the close box, which shows the main window again like Escape.
        window->close();  // the close box
        QCOMPARE(Information().copyTo2, std::string("Recovery Unit"));
        QVERIFY(main_->isVisible());
        QVERIFY(Ended(left));
    }

    // The child's name box takes 23 characters. The answers start with born-during-marriage Yes
    // and court order No.
    void qualifiedDependentsAreCheckedAddedAndRemoved() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 26);
        QLineEdit* name = Box(window, "childName");
        QLineEdit* birth = Box(window, "childBirthDate");
        QCOMPARE(name->maxLength(), 23);
        QCOMPARE(Box<QComboBox>(window, "bornDuringMarriage")->currentText(), QStringLiteral("Yes"));
        QCOMPARE(Box<QComboBox>(window, "courtOrder")->currentText(), QStringLiteral("No"));
        auto* list = Box<QListWidget>(window, "QualifiedDependents");

        struct Attempt {
            QString name;
            QString keys;
            QString message;
        };
        // Each attempt is refused with one message and adds nothing. A missing name is caught,
        // then a missing or partial date, then a one-digit year, each with its own message.
        const Attempt refused[] = {
            {"", "05/12/97", "Please enter a name"},
            {"Dana", "", "Please enter a birth date in the format mm/dd/yy"},
            {"Dana", "05/12", "Please enter a birth date in the format mm/dd/yy"},
            {"Dana", "05/12/7", "Please finish the year of birth\n\n(example: 05/12/97 or 05/12/07)"},
        };
        for (const Attempt& attempt : refused) {
            program_->dialogs.Clear();
            TypeInto(name, attempt.name);
            TypeInto(birth, attempt.keys);
            Press(window, "AddChild");
            QCOMPARE(program_->dialogs.Messages(), QStringList{attempt.message});
            QCOMPARE(list->count(), 0);
        }

        // 85 is taken quietly; the entry is cleared afterwards, every answer "No".
        program_->dialogs.Clear();
        TypeInto(name, QStringLiteral("Dana Example"));
        TypeInto(birth, QStringLiteral("05/12/85"));
        Pick(Box<QComboBox>(window, "paternityAffidavit"), QStringLiteral("Yes"));
        Press(window, "AddChild");
        QVERIFY(program_->dialogs.Messages().isEmpty());
        QCOMPARE(Lines(list), QStringList{"Dana Example            05/12/85 N N Y Y"});
        QCOMPARE(name->text(), QString());
        QCOMPARE(birth->text(), QString());
        for (const char* answer : {"courtOrder", "inCourtStatement", "paternityAffidavit", "bornDuringMarriage"}) {
            QCOMPARE(Box<QComboBox>(window, answer)->currentText(), QStringLiteral("No"));
        }

        // The list has headings over its columns, in its own font.
        auto* heading = Box<QLabel>(window, "QualifiedDependentsHeading");
        QCOMPARE(heading->text(), QStringLiteral("Name                    Born     O S P M"));
        QCOMPARE(heading->font(), list->font());
        QVERIFY(Box<QLabel>(window, "QualifiedDependentsLegend")->text().startsWith(
            QStringLiteral("O: Court or Administrative Order")));

        // 45 is a very old child, added all the same; the same child again is
        // refused, also with other answers.
        TypeInto(name, QStringLiteral("Old Timer"));
        TypeInto(birth, QStringLiteral("01/01/45"));
        Press(window, "AddChild");
        TypeInto(name, QStringLiteral("Old Timer"));
        TypeInto(birth, QStringLiteral("01/01/45"));
        Pick(Box<QComboBox>(window, "courtOrder"), QStringLiteral("Yes"));
        Press(window, "AddChild");
        QCOMPARE(program_->dialogs.Messages(),
                 (QStringList{"That is a very old child!", "That is a very old child!", "This information already exists"}));
        QCOMPARE(list->count(), 2);
        QCOMPARE(Information().qualifiedDependentChildren.size(), std::size_t{2});
        QVERIFY(ColumnsLineUp(list));  // the dates and answers stand in columns

        // "Clear" empties the entry.
        TypeInto(name, QStringLiteral("Half Typed"));
        Pick(Box<QComboBox>(window, "courtOrder"), QStringLiteral("Yes"));
        Press(window, "ClearChild");
        QCOMPARE(name->text(), QString());
        QCOMPARE(Box<QComboBox>(window, "courtOrder")->currentText(), QStringLiteral("No"));

        // "Remove": a line must be highlighted, and the question defaults to No.
        program_->dialogs.Clear();
        Press(window, "RemoveChild");
        QCOMPARE(program_->dialogs.Messages(), QStringList{"Highlight a line to delete"});
        ClickRow(list, 1);
        program_->dialogs.Clear();
        program_->dialogs.AnswerNo();
        Press(window, "RemoveChild");
        const auto& asked = program_->dialogs.shown.back();
        QCOMPARE(asked.kind, ScriptedDialogs::Kind::YesNo);
        // The question repeats the line as listed. "Old Timer" is 9 characters padded with 15
        // spaces to 24, and its answers are all N because the earlier add reset them.
        QCOMPARE(asked.text, std::string("Remove Old Timer               01/01/45 N N N N?"));
        QCOMPARE(asked.title, std::string("Remove"));
        QVERIFY(!asked.yesIsDefault);
        QCOMPARE(list->count(), 2);
        // Row 1 is removed before row 0, so the row clicked second still exists.
        for (int row : {1, 0}) {
            ClickRow(list, row);
            program_->dialogs.AnswerYes();
            Press(window, "RemoveChild");
        }
        QCOMPARE(list->count(), 0);
        QVERIFY(Information().qualifiedDependentChildren.empty());
        // With the list empty, Remove says there is nothing to delete instead of asking for a
        // highlight.
        program_->dialogs.Clear();
        Press(window, "RemoveChild");
        QCOMPARE(program_->dialogs.Messages(), QStringList{"There is nothing to delete"});
    }

    // The county is set in the session before opening, to show that it is written from the session
    // too. RememberThis on entry 6 is pressed while the fax is still being typed, and the press
    // takes that box first. The second button on entry 5 writes the file again with the lawyer's
    // values.
    void rememberWritesTheMemoryFile() {
        Information().county = "Polk";
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 6);
        Enter(Box(window, "firmName"), QStringLiteral("Example & Example"));
        TypeInto(Box(window, "firmFax"), QStringLiteral("515-555-0199"));
        Press(window, "RememberThis");  // the box being typed in is taken first
        Choose(window, 5);
        Enter(Box(window, "lawyerName"), QStringLiteral("Pat Lawyer"));
        TypeInto(Box(window, "lawyerPin"), QStringLiteral("AT0001"));
        Press(window, "RememberThisInformation");
        QCOMPARE(program_->dialogs.Messages(),
                 (QStringList{"The lawyer, law firm and county information has been saved.\n\n",
                              "The lawyer, law firm and county information has been saved.\n\n"}));
        // Read in binary, so the CRLF line ends are compared as written. Each value is on its own
        // line in a fixed order, and fields that were never entered are empty lines.
        std::ifstream file(program_->folder.path() / "brmmem.txt", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        QCOMPARE(bytes.str(), std::string("Polk\r\nPat Lawyer\r\nExample & Example\r\n\r\n\r\n\r\n\r\n\r\n"
                                          "\r\n\r\n\r\n\r\nAT0001\r\n515-555-0199\r\n"));
    }

    // Opening the forms window ends the information window, and the main window stays hidden
    // behind the forms window.
    void theFormsWindowClosesTheInformationWindow() {
        QPointer<FormsInformationScreen> window = OpenInformation();
        main_->ShowFormsWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_->formsWindow()));
        QVERIFY(Ended(window));
        QVERIFY(!main_->isVisible());  // the forms window stands in for the main screen
    }

    // What is entered here, saved, cleared by Start Over and opened again,
    // makes the same documents to the byte.
    void enteredInformationSurvivesAClientFile() {
        FormsInformationScreen* window = OpenInformation();
        Choose(window, 2);
        Pick(Box<QComboBox>(window, "custodialRole"), QStringLiteral("Petitioner"));
        Choose(window, 3);
        Enter(Box(window, "noncustodial.partyStreet"), QStringLiteral("12 Elm St"));
        // The date is typed without leaving the box; choosing entry 4 next is what stores it, as
        // "04/01/80" by the date rules.
        QTest::keyClicks(Box(window, "custodial.birthDate"), QStringLiteral("4/1/80"));
        Choose(window, 4);
        Enter(Box(window, "noncustodial.employer1Name"), QStringLiteral("Example Works {Ames}"));
        Enter(Box(window, "noncustodial.employer1Income"), QStringLiteral("42,000"));
        Enter(Box(window, "custodial.employer1Name"), QStringLiteral("Example Clinic"));
        Choose(window, 5);
        Enter(Box(window, "lawyerName"), QStringLiteral("Pat Lawyer"));
        Enter(Box(window, "lawyerPin"), QStringLiteral("AT0001"));
        Choose(window, 6);
        Enter(Box(window, "firmName"), QStringLiteral("Example Law"));
        Enter(Box(window, "firmStreet"), QStringLiteral("1 Court Ave"));
        Choose(window, 7);
        Enter(Box(window, "county"), QStringLiteral("Polk"));
        Enter(Box(window, "docketNumber"), QStringLiteral("CDCD 1234"));
        Enter(Box(window, "exhibitNumber"), QStringLiteral("B"));
        Choose(window, 14);
        Enter(Box(window, "noncustodial.imputedIncome"), QStringLiteral("30000"));
        Enter(Box(window, "requestedSupport"), QStringLiteral("$500"));
        Choose(window, 21);
        Enter(Box(window, "worksheetDate"), QStringLiteral("12/13/04"));
        Enter(Box(window, "worksheetDependents"), QStringLiteral("two"));
        QTest::mouseClick(Box<QCheckBox>(window, "noncustodial.incomeByFinancialStatement"), Qt::LeftButton);
        Choose(window, 26);
        TypeInto(Box(window, "childName"), QStringLiteral("Dana Example"));
        TypeInto(Box(window, "childBirthDate"), QStringLiteral("05/12/99"));
        Press(window, "AddChild");
        Choose(window, 30);
        Enter(Box(window, "copyTo1"), QStringLiteral("Clerk of Court"));
        QTest::mouseClick(FindChild<QPushButton>(window, QStringLiteral("Return")), Qt::LeftButton);
        QVERIFY(main_->isVisible());

        // The text of four documents is taken before saving. A document that fails to build
        // becomes the same placeholder text each time, so the comparison below still runs.
        Session& session = program_->session;
        const DocumentKind kinds[] = {DocumentKind::worksheetForm1, DocumentKind::worksheetForm2,
                                      DocumentKind::coverPage, DocumentKind::financialAffidavit};
        std::vector<std::string> before;
        for (DocumentKind kind : kinds) before.push_back(DocumentText(session, kind).value_or("(failed)"));
        QVERIFY(before[1].find("Dana Example") != std::string::npos);
        QVERIFY(before[2].find("Clerk of Court") != std::string::npos);
        // A copy, not a reference, so it keeps the entered values after Start Over changes the
        // session.
        const DocumentInformation entered = Information();

        // Saved from the client-files page, Start Over, opened again.
        const auto click = [this](const char* name) {
            QTest::mouseClick(main_->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        };
        click("CLIENT FILES Open and Save Files");
        program_->chooser.Choose(program_->folder.path() / "example.brm");
        click("Command11");
        QVERIFY(fs::exists(program_->folder.path() / "example.brm"));
        program_->dialogs.AnswerYes();
        click("Start Over");
        // Start Over must have cleared at least the lawyer's PIN before the file is opened again
        // with Command10.
        QVERIFY(Information().lawyerPin != "AT0001");
        click("CLIENT FILES Open and Save Files");
        program_->chooser.Choose(program_->folder.path() / "example.brm");
        click("Command10");
        // The reopened information equals the copy, and each document's text is the same as before
        // saving.
        QVERIFY(Information() == entered);
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            QCOMPARE(DocumentText(session, kinds[i]).value_or("(failed)"), before[i]);
        }
    }
};

// Builds a main() that creates the QApplication and runs each private slot, with init before and
// cleanup after each one and every row of a _data table run separately.
QTEST_MAIN(InformationWindowTest)
#include "InformationWindowTest.moc"
