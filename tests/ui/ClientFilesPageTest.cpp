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

#include "case/MainWindow.h"
#include "case/Session.h"
#include "files/ClientFilesWindow.h"
#include "support/ScriptedPorts.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
namespace fs = std::filesystem;

// The client-files page of the main screen, with scripted file dialogs.
class ClientFilesPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramFolder> program_;
    std::unique_ptr<ProgramFolder> clients_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<RecordingStarter> starter_;
    std::unique_ptr<ScriptedFileChooser> chooser_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;

    ClientFilesWindow* Page() const { return window_->clientFilesPage(); }
    void Click(const char* name) {
        auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString Name(const char* control) const {
        return window_->findChild<QLineEdit*>(QString::fromLatin1(control))->text();
    }

private slots:
    void init() {
        program_ = std::make_unique<ProgramFolder>();
        clients_ = std::make_unique<ProgramFolder>();
        dialogs_ = std::make_unique<ScriptedDialogs>();
        starter_ = std::make_unique<RecordingStarter>();
        chooser_ = std::make_unique<ScriptedFileChooser>();
        session_ = std::make_unique<Session>();
        session_->programDirectory = program_->path();
        session_->display.clientFilesFolder = clients_->path();
        session_->dialogs = dialogs_.get();
        session_->programStarter = starter_.get();
        session_->supportCase.noncustodial.name = "Ned Smith";
        session_->supportCase.custodial.name = "Carol Smith";
        session_->supportCase.noncustodial.wageIncome = "42000.00";
        window_ = std::make_unique<MainWindow>(*session_, *chooser_);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Click("CLIENT FILES Open and Save Files");
        QCOMPARE(window_->currentPageName(), QStringLiteral("files"));
    }
    void cleanup() {
        QVERIFY2(dialogs_->unexpected.isEmpty(), qPrintable(dialogs_->unexpected.join(QStringLiteral(" | "))));
        window_.reset();
        session_.reset();
        clients_.reset();
        program_.reset();
    }

    void savesUnderTheBrmNameAndOpensItAgain() {
        chooser_->Choose(clients_->path() / "smith");
        Click("Command11");
        const fs::path saved = clients_->path() / "smith.brm";
        QVERIFY(fs::exists(saved));
        QCOMPARE(chooser_->asked.front().title, std::string("Save File"));
        QCOMPARE(chooser_->asked.front().folder, clients_->path());
        const QStringList messages = dialogs_->Messages();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].startsWith(QStringLiteral("The file name will be saved with the extension BRM.")));
        QCOMPARE(dialogs_->shown.back().title, std::string("File Saved Successfully"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("files"));  // saving leaves the page showing

        // A fresh case, then the file again: the names come back, the names page shows, who is who is said.
        dialogs_->Clear();
        dialogs_->AnswerYes();
        Click("Start Over");
        QCOMPARE(Name("Text1"), QString());
        // Coming from the parent names, the opened case shows them again.
        window_->sectionList()->setCurrentRow(1);
        Click("CLIENT FILES Open and Save Files");
        chooser_->Choose(saved);
        dialogs_->Clear();
        Click("Command10");
        QCOMPARE(chooser_->asked.back().title, std::string("Open Client File"));
        QCOMPARE(window_->currentPageName(), QStringLiteral("names"));
        QCOMPARE(window_->sectionList()->currentRow(), 1);
        QCOMPARE(Name("Text1"), QStringLiteral("Ned Smith"));
        QCOMPARE(Name("Text2"), QStringLiteral("Carol Smith"));
        QVERIFY(dialogs_->Messages().back().startsWith(QStringLiteral("Noncustodial Parent:   Ned Smith")));
        QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("SupportAmount"))->text(),
                 QString::fromStdString(session_->supportCase.monthlySupport));
        QVERIFY(session_->supportCase.monthlySupport != "$50.00");
    }

    void passwordProtectedSaveAndAWrongPassword() {
        window_->findChild<QCheckBox*>(QStringLiteral("Check21"))->click();
        chooser_->Choose(clients_->path() / "locked.brm");
        dialogs_->AnswerText("secret");
        dialogs_->AnswerText("Secret");
        dialogs_->AnswerText("secret");
        dialogs_->AnswerText("secret");
        Click("Command11");
        QVERIFY(dialogs_->AllAnswersUsed());
        QVERIFY(dialogs_->Messages().contains(QStringLiteral("You typed two different passwords. Please try again.")));
        QVERIFY(fs::exists(clients_->path() / "locked.brm"));

        dialogs_->Clear();
        chooser_->Choose(clients_->path() / "locked.brm");
        dialogs_->AnswerText("guess");
        Click("Command10");
        QVERIFY(dialogs_->Messages().contains(QStringLiteral("The password you entered was not correct!")));
        // The case is a fresh one now, not the one that was open.
        QCOMPARE(session_->supportCase.noncustodial.name, std::string());
        QCOMPARE(Name("Text1"), QString());
    }

    void cancellingThePasswordDoesNotSave() {
        window_->findChild<QCheckBox*>(QStringLiteral("Check21"))->click();
        chooser_->Choose(clients_->path() / "nope.brm");
        dialogs_->AnswerText("");
        Click("Command11");
        QVERIFY(!fs::exists(clients_->path() / "nope.brm"));
        QCOMPARE(dialogs_->Messages(), QStringList{QStringLiteral("The file has not been saved")});
    }

    void deleteShowsTheListThenAsks() {
        std::ofstream(clients_->path() / "old.brm") << "x";
        QListWidget* files = Page()->fileList();
        QVERIFY(!files->isVisible());
        Click("Command12");
        QVERIFY(files->isVisible());
        QCOMPARE(dialogs_->Messages(), QStringList{QStringLiteral(
                                           "Highlight the file you wish to delete and then click delete again to "
                                           "delete that file.")});
        const auto found = files->findItems(QStringLiteral("old.brm"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.front()).center());
        dialogs_->Clear();
        dialogs_->AnswerYes();
        Click("Command12");
        QCOMPARE(dialogs_->shown.front().title, std::string("DELETING FILE!"));
        QVERIFY(!dialogs_->shown.front().yesIsDefault);
        QVERIFY(!fs::exists(clients_->path() / "old.brm"));
        QVERIFY(files->findItems(QStringLiteral("old.brm"), Qt::MatchExactly).isEmpty());
    }

    void choosingAFolderRemembersIt() {
        fs::create_directory(clients_->path() / "2004 cases");
        Click("CLIENT FILES Open and Save Files");  // the page reads the folder when it is shown
        QListWidget* folders = Page()->folderList();
        const auto found = folders->findItems(QStringLiteral("2004 cases"), Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        folders->setCurrentItem(found.front());
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(session_->display.clientFilesFolder, clients_->path() / "2004 cases");
        std::ifstream settings(program_->path() / "brm2004f.ini", std::ios::binary);
        std::string line;
        std::getline(settings, line);
        QCOMPARE(QString::fromStdString(line).trimmed(),
                 QString::fromStdString((clients_->path() / "2004 cases").string()));
    }

    void helpAndThePreviousYearCopier() {
        QTest::keyClick(window_->sectionList(), Qt::Key_F1);
        QCOMPARE(dialogs_->shown.back().title, std::string("File Help"));
        QVERIFY(dialogs_->Messages().back().startsWith(QStringLiteral("SAVING FILES")));
        QTest::mouseClick(window_->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
        QCOMPARE(starter_->started, std::vector<std::string>{"brmcopy"});
        QVERIFY(starter_->lastArguments.empty());
        QCOMPARE(dialogs_->Messages().size(), 1);  // a copier that cannot start is not reported
    }
};

QTEST_MAIN(ClientFilesPageTest)
#include "ClientFilesPageTest.moc"
