/*
 * Drives the client-files page of the main window through Qt Test, with the file chooser and
 * message boxes replaced by the scripted ones held in ProgramUnderTest. Each test queues its
 * answers (a path to choose, a Yes, typed text) before clicking a command button, then checks the
 * files on disk, the dialogs recorded as shown and the case held in the session. init builds a
 * fresh program, client folder and window for every test, fills in a small case for Ned and Carol
 * Smith and opens the files page, so each test starts from there.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ui/main/MainWindow.h"
#include "session/Session.h"
#include "ui/main/ClientFilesWindow.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

// The client-files page of the main screen, with scripted file dialogs.
class ClientFilesPageTest : public QObject {
    Q_OBJECT

private:
    // Holds the session, the scripted chooser, dialogs and program starter, and a folder of its
    // own; init rebuilds it for each test.
    std::unique_ptr<ProgramUnderTest<>> program_;
    // The client files live in a folder of their own.
    std::unique_ptr<ProgramFolder> clients_;
    // Built on program_'s session and chooser, so cleanup resets it before program_.
    std::unique_ptr<MainWindow> window_;

    ClientFilesWindow* Page() const { return window_->clientFilesPage(); }
    // Finds the button by object name anywhere under the window. QVERIFY2 returns only from this
    // helper, so a missing button records a failure while the calling test keeps running.
    void Click(const char* name) {
        auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Reads a line edit's text by its object name, as the names page shows it.
    QString Name(const char* control) const {
        return window_->findChild<QLineEdit*>(QString::fromLatin1(control))->text();
    }

private slots:
    void init() {
        program_ = std::make_unique<ProgramUnderTest<>>();
        clients_ = std::make_unique<ProgramFolder>();
        // Points the page at the empty per-test folder, so saves, listings and deletes touch only
        // that folder.
        program_->session.display.clientFilesFolder = clients_->path();
        program_->session.supportCase.noncustodial.name = "Ned Smith";
        program_->session.supportCase.custodial.name = "Carol Smith";
        program_->session.supportCase.noncustodial.wageIncome = "42000.00";
        window_ = std::make_unique<MainWindow>(program_->session, program_->chooser);
        QVERIFY(ShowActive(window_.get()));
        Click("CLIENT FILES Open and Save Files");
        QCOMPARE(window_->currentPageName(), QStringLiteral("files"));
    }
    void cleanup() {
        // Checked before anything is torn down, so a dialog that came up with no queued answer
        // fails the test that raised it.
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        // The window goes first because it refers to program_'s session and chooser; the client
        // folder is removed last.
        window_.reset();
        program_.reset();
        clients_.reset();
    }

    void savesUnderTheBrmNameAndOpensItAgain() {
        // The chosen name has no extension; Command11 saves, and the check below expects the file
        // as smith.brm in the same folder.
        program_->chooser.Choose(clients_->path() / "smith");
        Click("Command11");
        const fs::path saved = clients_->path() / "smith.brm";
        QVERIFY(fs::exists(saved));
        QCOMPARE(program_->chooser.asked.front().title, std::string("Save File"));
        QCOMPARE(program_->chooser.asked.front().folder, clients_->path());
        const QStringList messages = program_->dialogs.Messages();
        // Exactly two messages: the first is the note about the BRM extension, and the last dialog
        // shown carries the saved title.
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].startsWith(QStringLiteral("The file name will be saved with the extension BRM.")));
        QCOMPARE(program_->dialogs.shown.back().title, std::string("File Saved Successfully"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("files"));  // saving leaves the page showing

        // A fresh case, then the file again: the names come back, the names page shows, who is who is said.
        program_->dialogs.Clear();
        // Start Over asks for confirmation first; the queued Yes answers it, and the empty Text1
        // afterwards shows the case was cleared.
        program_->dialogs.AnswerYes();
        Click("Start Over");
        QCOMPARE(Name("Text1"), QString());
        // Coming from the parent names, the opened case shows them again.
        window_->sectionList()->setCurrentRow(1);
        Click("CLIENT FILES Open and Save Files");
        program_->chooser.Choose(saved);
        program_->dialogs.Clear();
        // Command10 opens the file; the chooser is asked with the Open Client File title and
        // returns the saved path queued above.
        Click("Command10");
        QCOMPARE(program_->chooser.asked.back().title, std::string("Open Client File"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("names"));
        QCOMPARE(window_->sectionList()->currentRow(), 1);
        QCOMPARE(Name("Text1"), QStringLiteral("Ned Smith"));
        QCOMPARE(Name("Text2"), QStringLiteral("Carol Smith"));
        QVERIFY(program_->dialogs.Messages().back().startsWith(QStringLiteral("Noncustodial Parent:   Ned Smith")));
        // The support label has to match the monthly figure the session holds after the open, and
        // that figure must not be $50.00.
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text(),
                 QString::fromStdString(program_->session.supportCase.monthlySupport));
        QVERIFY(program_->session.supportCase.monthlySupport != "$50.00");
    }

    void passwordProtectedSaveAndAWrongPassword() {
        // Check21 is the password box; ticking it makes the save ask for a password before
        // writing.
        window_->findChild<QCheckBox*>(QStringLiteral("Check21"))->click();
        program_->chooser.Choose(clients_->path() / "locked.brm");
        // Four answers: a first pair that differs only in case, which the save refuses with a
        // message, then a matching pair. AllAnswersUsed confirms that all four boxes were asked.
        program_->dialogs.AnswerText("secret");
        program_->dialogs.AnswerText("Secret");
        program_->dialogs.AnswerText("secret");
        program_->dialogs.AnswerText("secret");
        Click("Command11");
        QVERIFY(program_->dialogs.AllAnswersUsed());
        QVERIFY(program_->dialogs.Messages().contains(
            QStringLiteral("You typed two different passwords. Please try again.")));
        QVERIFY(fs::exists(clients_->path() / "locked.brm"));
        // The password boxes hide what is typed: the four of the save here,
        // the one of the opening below.
        const auto textBoxesMasked = [this](int expected) {
            // Counts every text box shown since the last Clear and fails at the first one that is
            // not masked; the count must be exact, so an extra or a missing password prompt fails
            // as well.
            int boxes = 0;
            for (const auto& shown : program_->dialogs.shown) {
                if (shown.kind != ScriptedDialogs::Kind::Text) continue;
                ++boxes;
                if (!shown.masked) return false;
            }
            return boxes == expected;
        };
        QVERIFY(textBoxesMasked(4));

        // Clearing resets the shown list, so the open below is expected to ask through exactly one
        // box.
        program_->dialogs.Clear();
        program_->chooser.Choose(clients_->path() / "locked.brm");
        // A wrong password for the locked file, which has to bring the message below and leave a
        // fresh case behind.
        program_->dialogs.AnswerText("guess");
        Click("Command10");
        QVERIFY(textBoxesMasked(1));
        QVERIFY(program_->dialogs.Messages().contains(QStringLiteral("The password you entered was not correct!")));
        // The case is a fresh one now, not the one that was open.
        QCOMPARE(program_->session.supportCase.noncustodial.name, std::string());
        QCOMPARE(Name("Text1"), QString());

        // The box shows whether the case on screen is protected: not the
        // fresh case, but the file opened with its password.
        auto* box = window_->findChild<QCheckBox*>(QStringLiteral("Check21"));
        Click("CLIENT FILES Open and Save Files");
        // Showing the page again refreshes the box, which is unchecked for the fresh case.
        QVERIFY(!box->isChecked());
        program_->dialogs.Clear();
        program_->chooser.Choose(clients_->path() / "locked.brm");
        program_->dialogs.AnswerText("secret");
        Click("Command10");
        QCOMPARE(program_->session.supportCase.noncustodial.name, std::string("Ned Smith"));
        Click("CLIENT FILES Open and Save Files");
        QVERIFY(box->isChecked());
        // Saved again over itself, it stays protected without a question.
        program_->dialogs.Clear();
        program_->chooser.Choose(clients_->path() / "locked.brm");
        // The only queued answer is the overwrite Yes. AllAnswersUsed together with the cleanup
        // check shows that no password was asked again.
        program_->dialogs.AnswerYes();  // overwrite
        Click("Command11");
        QVERIFY(program_->dialogs.AllAnswersUsed());
        // Reads the whole file as bytes. It must start with the protected header and must not hold
        // the name in plain text.
        std::ifstream saved(clients_->path() / "locked.brm", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        QVERIFY(bytes.starts_with("BRENMOOR PROTECTED CLIENT FILE"));
        QVERIFY(bytes.find("Ned Smith") == std::string::npos);
        QVERIFY(box->isChecked());
    }

    void cancellingThePasswordDoesNotSave() {
        window_->findChild<QCheckBox*>(QStringLiteral("Check21"))->click();
        program_->chooser.Choose(clients_->path() / "nope.brm");
        // An empty answer to the password box counts as cancelling, so no file is written and only
        // the not-saved message appears.
        program_->dialogs.AnswerText("");
        Click("Command11");
        QVERIFY(!fs::exists(clients_->path() / "nope.brm"));
        QCOMPARE(program_->dialogs.Messages(), QStringList{QStringLiteral("The file has not been saved")});
    }

    void deleteShowsTheListThenAsks() {
        // A one-byte file is enough to appear in the page's list.
        std::ofstream(clients_->path() / "old.brm") << "x";
        QListWidget* files = Page()->fileList();
        // The list stays hidden until the first press of Delete, which shows it and explains the
        // second press.
        QVERIFY(!files->isVisible());
        Click("Command12");
        QVERIFY(files->isVisible());
        QCOMPARE(program_->dialogs.Messages(), QStringList{QStringLiteral(
                                           "Highlight the file you wish to delete and then click delete again to "
                                           "delete that file.")});
        const auto found = files->findItems(QStringLiteral("old.brm"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Clicks the centre of the item's rectangle inside the viewport to select it, as a user
        // would.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.front()).center());
        program_->dialogs.Clear();
        program_->dialogs.AnswerYes();
        Click("Command12");
        QCOMPARE(program_->dialogs.shown.front().title, std::string("DELETING FILE!"));
        // The delete question is asked with No as its default button; the queued Yes still
        // confirms it.
        QVERIFY(!program_->dialogs.shown.front().yesIsDefault);
        QVERIFY(!fs::exists(clients_->path() / "old.brm"));
        QVERIFY(files->findItems(QStringLiteral("old.brm"), Qt::MatchExactly).isEmpty());
    }

    void choosingAFolderRemembersIt() {
        // A folder name with a space in it, created before the page is shown again so that the
        // page lists it.
        fs::create_directory(clients_->path() / "2004 cases");
        Click("CLIENT FILES Open and Save Files");  // the page reads the folder when it is shown
        QListWidget* folders = Page()->folderList();
        // Matched by its ending, because the listed text need not be the bare folder name.
        const auto found = folders->findItems(QStringLiteral("2004 cases"), Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        folders->setCurrentItem(found.front());
        // Return on the selected entry chooses the folder, which the session then holds.
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(program_->session.display.clientFilesFolder, clients_->path() / "2004 cases");
        // The first line of the settings file in the program's folder must name the chosen folder;
        // trimming drops the line ending.
        std::ifstream settings(program_->folder.path() / "brm2004f.ini", std::ios::binary);
        std::string line;
        std::getline(settings, line);
        QCOMPARE(QString::fromStdString(line).trimmed(),
                 QString::fromStdString((clients_->path() / "2004 cases").string()));
    }

    void helpAndThePreviousYearCopier() {
        // F1 on the section list brings the File Help text while the files page is shown.
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(program_->dialogs.shown.back().title, std::string("File Help"));
        QVERIFY(program_->dialogs.Messages().back().startsWith(QStringLiteral("SAVING FILES")));
        QVERIFY(program_->dialogs.Messages().back().contains(QStringLiteral("A file saved with a password is encrypted")));
        QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
        // Clicking Label2 starts brmcopy once, with no arguments.
        QCOMPARE(program_->starter.started, std::vector<std::string>{"brmcopy"});
        QVERIFY(program_->starter.lastArguments.empty());
        QCOMPARE(program_->dialogs.Messages().size(), 1);  // a copier that cannot start is not reported
    }
};

QTEST_MAIN(ClientFilesPageTest)
#include "ClientFilesPageTest.moc"
