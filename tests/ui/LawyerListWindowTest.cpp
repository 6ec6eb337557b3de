/*
 * Tests the window listing lawyers, which opens from the lawyer page of the information window, on
 * top of the main-window fixture. init opens the main window and its information window at
 * kLawyerEntry. Each test writes brmlawy.txt in the program folder, opens the list with the
 * ListOfLawyers button, and checks the entries shown, the bytes written back and the scripted
 * dialogs answered through program_->dialogs. A line of the file holds a name padded to 40
 * characters and a PIN right-aligned in 20, ends in CRLF, and the file ends with an empty line.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "session/Session.h"
#include "support/ColumnAlignment.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"
#include "ui/info/FormsInformationScreen.h"
#include "ui/info/LawyerListWindow.h"
#include "ui/main/MainWindow.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

// The list of lawyers, opened from the lawyer page of the information window.
class LawyerListWindowTest : public MainWindowFixture {
    Q_OBJECT

private:
    // Set in init for each test; every helper and test relies on it.
    FormsInformationScreen* information_ = nullptr;

    fs::path LawyerFile() const { return program_->folder.path() / "brmlawy.txt"; }
    // Binary mode keeps the CRLF line ends exactly as written, for both writing and reading back.
    void WriteLawyerFile(const std::string& bytes) const { std::ofstream(LawyerFile(), std::ios::binary) << bytes; }
    std::string LawyerFileBytes() const {
        std::ifstream file(LawyerFile(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    static std::string Line(const std::string& name, const std::string& pin) {
        // Requires a name of at most 40 characters and a PIN of at most 20. For example, Line("Amy
        // Adams", "AT0001") is 9 + 31 + 14 + 6 = 60 characters.
        return name + std::string(40 - name.size(), ' ') + std::string(20 - pin.size(), ' ') + pin;
    }

    // Warns instead of failing, since QVERIFY cannot be used in a function that returns a value; a
    // null list then fails in the caller.
    LawyerListWindow* OpenList() {
        QTest::mouseClick(FindChild<QPushButton>(information_->page(), QStringLiteral("ListOfLawyers")),
                          Qt::LeftButton);
        LawyerListWindow* list = information_->lawyerList();
        if (list == nullptr || !QTest::qWaitForWindowActive(list)) qWarning() << "list of lawyers not active";
        return list;
    }
    static void Click(LawyerListWindow* list, const char* button) {
        QTest::mouseClick(FindChild<QPushButton>(list, QString::fromLatin1(button)), Qt::LeftButton);
    }
    static QStringList Entries(LawyerListWindow* list) {
        QStringList entries;
        for (int i = 0; i < list->list()->count(); ++i) entries << list->list()->item(i)->text();
        return entries;
    }

private slots:
    void init() {
        QVERIFY(OpenMainWindow());
        main_->ShowInformationWindow(kLawyerEntry);
        information_ = main_->informationWindow();
        QVERIFY(information_ != nullptr && QTest::qWaitForWindowActive(information_));
    }
    void cleanup() {
        const QString unexpected = CloseMainWindow();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    void showsTheFileSortedAndChoosingReturnsWithTheLawyer() {
        // The lines are unsorted and separated by empty lines; the window must drop the empty
        // lines and show the rest in sorted order.
        WriteLawyerFile(Line("zed Zimmer", "Z9") + "\r\n\r\n" + Line("Amy Adams", "AT0001") + "\r\n" +
                        Line("bob Brown", "") + "\r\n\r\n");
        LawyerListWindow* list = OpenList();
        QCOMPARE(list->windowTitle(), QStringLiteral("List of Lawyers"));
        QCOMPARE(Entries(list), (QStringList{QString::fromStdString(Line("Amy Adams", "AT0001")),
                                             QString::fromStdString(Line("bob Brown", "")),
                                             QString::fromStdString(Line("zed Zimmer", "Z9"))}));
        QCOMPARE(list->list()->currentRow(), 0);
        QVERIFY(ColumnsLineUp(list->list()));  // names and PINs stand in columns
        QVERIFY(FindChild<QPushButton>(list, QStringLiteral("RETURN"))->font().bold());
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(list->minimumSize(), list->maximumSize());

        // A double-click on an entry makes it the case's lawyer; an empty PIN is empty.
        QListWidget* entries = list->list();
        // The QPointer becomes null once the window is deleted, which is how the test sees the
        // list close after a choice.
        QPointer<LawyerListWindow> gone = list;
        const QPoint second = entries->visualItemRect(entries->item(1)).center();
        // A single click first selects the row, then a double-click on the same row chooses it.
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entries->item(1)).center());
        QCOMPARE(program_->session.supportCase.documentInformation.lawyerName, std::string("bob Brown"));
        QCOMPARE(program_->session.supportCase.documentInformation.lawyerPin, std::string());
        QVERIFY(QTest::qWaitFor([&] { return gone.isNull(); }));
        // Back on the lawyer page, which shows the chosen lawyer.
        QVERIFY(QTest::qWaitForWindowActive(information_));
        QCOMPARE(FindChild<QLineEdit>(information_->page(), QStringLiteral("lawyerName"))->text(),
                 QStringLiteral("bob Brown"));
        // The main window stays hidden while the information window is open.
        QVERIFY(!main_->isVisible());

        // Enter chooses as well.
        list = OpenList();
        list->list()->setCurrentRow(0);
        QTest::keyClick(list->list(), Qt::Key_Return);
        QCOMPARE(program_->session.supportCase.documentInformation.lawyerPin, std::string("AT0001"));
    }

    void addCutsTheNameAndWritesTheFile() {
        WriteLawyerFile(Line("Mary Major", "M1") + "\r\n\r\n");
        LawyerListWindow* list = OpenList();
        const std::string longName = "Abigail Constance Longname-Featherstonehaughs";  // 45 characters
        QCOMPARE(longName.size(), std::size_t{45});
        // The answers are used in order: the name prompt, the PIN prompt, then Yes to the
        // confirmation.
        program_->dialogs.AnswerText(longName);
        program_->dialogs.AnswerText("");  // no PIN
        program_->dialogs.AnswerYes();
        Click(list, "Add");
        QVERIFY(program_->dialogs.AllAnswersUsed());
        QCOMPARE(program_->dialogs.Messages(), QStringList{"Name has been shortened to 40 characters!"});
        // The name is cut to its first 40 characters, and the empty PIN becomes 20 spaces.
        const std::string added = longName.substr(0, 40) + std::string(20, ' ');
        QCOMPARE(program_->dialogs.shown.back().text,
                 "You have entered: \n\nLawyer: " + longName.substr(0, 40) + "\nPIN:          \n\nIs this correct?");
        // It sorts first, in the list and in the file.
        QCOMPARE(Entries(list).first(), QString::fromStdString(added));
        QCOMPARE(list->list()->currentRow(), 0);
        // The file is rewritten in sorted order with the closing empty line, so the new entry
        // stands before Mary Major.
        QCOMPARE(LawyerFileBytes(), added + "\r\n" + Line("Mary Major", "M1") + "\r\n\r\n");

        // No to the confirmation adds nothing; an empty name stops at once.
        program_->dialogs.Clear();
        // The first Add gets a name, a PIN and No; the second gets only an empty name.
        // AllAnswersUsed then shows that no further prompt followed the empty name.
        program_->dialogs.AnswerText("Nobody");
        program_->dialogs.AnswerText("N1");
        program_->dialogs.AnswerNo();
        Click(list, "Add");
        program_->dialogs.AnswerText("");
        Click(list, "Add");
        QVERIFY(program_->dialogs.AllAnswersUsed());
        QCOMPARE(list->list()->count(), 2);
    }

    void deleteAsksAndRewritesTheFileEvenAfterCancel() {
        // Written out of order and without the closing empty line.
        WriteLawyerFile(Line("Mary Major", "M1") + "\r\n" + Line("Amy Adams", "A1") + "\r\n");
        LawyerListWindow* list = OpenList();
        ClickRow(list->list(), 1);
        program_->dialogs.AnswerCancel();
        Click(list, "Delete");
        QCOMPARE(program_->dialogs.shown.back().kind, ScriptedDialogs::Kind::OkCancel);
        QCOMPARE(program_->dialogs.shown.back().text, std::string("This will remove Mary Major from the list.\n\nProceed?"));
        // Even after Cancel, the file is rewritten sorted and with the closing empty line that the
        // original lacked.
        QCOMPARE(LawyerFileBytes(), Line("Amy Adams", "A1") + "\r\n" + Line("Mary Major", "M1") + "\r\n\r\n");
        QCOMPARE(list->list()->count(), 2);

        // After sorting, row 0 is Amy Adams, so this deletes her and leaves Mary Major.
        ClickRow(list->list(), 0);
        program_->dialogs.AnswerOk();
        Click(list, "Delete");
        QCOMPARE(Entries(list), QStringList{QString::fromStdString(Line("Mary Major", "M1"))});
        QCOMPARE(list->list()->currentRow(), 0);  // the first entry is selected again
        QCOMPARE(LawyerFileBytes(), Line("Mary Major", "M1") + "\r\n\r\n");
    }

    void helpFromTheButtonAndTheLabels() {
        LawyerListWindow* list = OpenList();
        // No lawyer file is written in this test.
        QCOMPARE(list->list()->count(), 0);  // no file: an empty list, no message
        QVERIFY(program_->dialogs.Messages().isEmpty());
        program_->dialogs.Clear();
        Click(list, "Help!");
        for (const char* label : {"Heading", "ColumnCaption", "Hint"}) {
            QTest::mouseClick(FindChild<QLabel>(list, QString::fromLatin1(label)), Qt::LeftButton);
        }
        const QStringList messages = program_->dialogs.Messages();
        // There is one message for the button and one for each of the three labels; the first and
        // last carry the same help text.
        QCOMPARE(messages.size(), 4);
        QVERIFY(messages.front().startsWith(QStringLiteral(
            "This feature allows you to enter in the names and PIN's of different lawyers who might be using the "
            "program.  This is helpful")));
        QCOMPARE(messages.back(), messages.front());
        QCOMPARE(FindChild<QLabel>(list, QStringLiteral("Hint"))->text(),
                 QStringLiteral(" To select a lawyer, double-click on the lawyer name "));
    }

    void closesWhenAnotherWindowBecomesActive() {
        QPointer<LawyerListWindow> list = OpenList();
        // Making the information window active must close the list.
        information_->activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return list.isNull(); }));
        QVERIFY(information_->isVisible());

        list = OpenList();
        Click(list, "RETURN");
        QVERIFY(QTest::qWaitFor([&] { return list.isNull(); }));
    }
};

QTEST_MAIN(LawyerListWindowTest)
#include "LawyerListWindowTest.moc"
