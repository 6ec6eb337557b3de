/*
 * Builds SelectorWindow from word processors found in a temporary folder that stands in for PATH.
 * It then chooses rows, presses OK, Cancel or Browse, and reads back the check file. The order and
 * captions of the offered choices are checked, along with what each button leaves in the file and
 * the row a second window preselects from a recorded choice. All tests share one QTemporaryDir,
 * removed together with the test object.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SelectorWindow.h"
#include "WordProcessors.h"
#include "core/text/TextFile.h"

using namespace brenmoor;
namespace fs = std::filesystem;

// brmwpselect's window: what it offers, and what OK and Cancel leave in the
// check file the launcher reads.
class SelectorWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    fs::path Folder() const { return fs::path(folder_.path().toStdString()); }
    // A folder standing in for PATH, holding executables of these names.
    std::string FakePath(std::initializer_list<const char*> programs) const {
        // Each fake program is a one-line shell script; its contents only make it a file, and it
        // is never run.
        const fs::path bin = Folder() / "bin";
        fs::create_directories(bin);
        for (const char* program : programs) {
            std::ofstream(bin / program) << "#!/bin/sh\n";
            // owner_all replaces the file's permissions with read, write and execute for the
            // owner, so the files count as executables.
            fs::permissions(bin / program, fs::perms::owner_all);
        }
        return bin.string();
    }
    // Clicks the given standard button of the window's button box with the mouse. A failed QVERIFY
    // here returns from Press only, but the failure is still recorded for the test.
    static void Press(SelectorWindow& window, QDialogButtonBox::StandardButton which) {
        QDialogButtonBox* buttons = window.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
    }

private slots:
    void okRecordsTheChosenWordProcessorAndCancelNothing() {
        const std::string path = FakePath({"abiword", "soffice", "xdg-open"});
        const fs::path checkFile = Folder() / "brmwpcheck.txt";
        const std::vector<FoundWordProcessor> choices = SelectorChoices(path);

        SelectorWindow window(choices, checkFile, PreselectedChoice(choices, std::nullopt));
        QListWidget* list = window.choiceList();
        QCOMPARE(list->count(), 3);
        // The list follows its own order (LibreOffice, AbiWord, the desktop default), not the
        // order the programs were given to FakePath.
        QCOMPARE(list->item(0)->text(), QStringLiteral("LibreOffice Writer"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("AbiWord"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("The desktop's default program for RTF files"));
        QCOMPARE(list->currentRow(), 0);

        window.show();
        list->setCurrentRow(1);
        // Cancel with another row chosen must reject and write no check file at all.
        Press(window, QDialogButtonBox::Cancel);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!fs::exists(checkFile));

        window.show();
        list->setCurrentRow(0);
        Press(window, QDialogButtonBox::Ok);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // OK writes one line, the command with its argument, ended by CR LF.
        QCOMPARE(ReadFileBytes(checkFile).value_or(""), std::string("soffice --writer\r\n"));

        // The next time the selector starts on what was chosen.
        const auto chosen = ChosenWordProcessor(ReadChoiceLine(checkFile), path);
        QVERIFY(chosen.has_value());
        SelectorWindow again(choices, checkFile, PreselectedChoice(choices, chosen));
        // The recorded choice preselects its row again, row 0 here, instead of the default.
        QCOMPARE(again.choiceList()->currentRow(), 0);
        again.choiceList()->setCurrentRow(2);
        again.show();
        Press(again, QDialogButtonBox::Ok);
        // The second OK replaces the file's contents rather than adding a line.
        QCOMPARE(ReadFileBytes(checkFile).value_or(""), std::string("xdg-open\r\n"));
    }

    // With nothing found the window still opens; "Browse..." records the
    // program the user picks.
    void browseRecordsAnyProgram() {
        // The space in the file name must survive into the recorded line.
        const fs::path program = Folder() / "my writer";
        std::ofstream(program) << "#!/bin/sh\n";
        fs::permissions(program, fs::perms::owner_all);
        const fs::path checkFile = Folder() / "browsed-check.txt";
        // No choices and preselected row 0, so the window must open with an empty list.
        SelectorWindow window({}, checkFile, 0);
        window.show();
        QCOMPARE(window.choiceList()->count(), 0);
        // The file dialog opens inside mouseClick and blocks it, so this runs from a timer inside
        // the dialog's event loop, retrying every 10 ms until the dialog is the active modal
        // widget, then picking the program and accepting.
        std::function<void()> pick = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return QTimer::singleShot(10, pick);
            dialog->selectFile(QString::fromStdString(program.string()));
            static_cast<QDialog*>(dialog)->accept();
        };
        // Queued before the click, so it first runs once the Browse dialog's loop is turning.
        QTimer::singleShot(0, pick);
        QPushButton* browse = window.findChild<QPushButton*>(QStringLiteral("Browse"));
        QVERIFY(browse != nullptr);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // A browsed program is recorded with its full path after "chosen: ", unlike a listed
        // choice.
        QCOMPARE(ReadFileBytes(checkFile).value_or(""), "chosen: " + program.string() + "\r\n");
    }
};

QTEST_MAIN(SelectorWindowTest)
#include "SelectorWindowTest.moc"
