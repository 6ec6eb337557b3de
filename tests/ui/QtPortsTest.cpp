/*
 * Tests the Qt implementations of the user-dialog, file-chooser and program-starter ports with
 * real modal boxes. WhenShown is armed before each blocking call; its callback runs inside the
 * box's own event loop, reads what the box shows and answers or closes it, and the blocking call
 * then returns that answer to the test. The callbacks capture the test's locals by reference,
 * which stay alive because the test is blocked until the box closes. Other tests check box sizing
 * against the screen, which window is active after a box, the client-files dialogs' folder and
 * listing, and which programs the starter runs.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "session/ClientFileCommands.h"
#include "session/Session.h"
#include "ui/ports/QtFileChooser.h"
#include "ui/ports/QtProgramStarter.h"
#include "ui/ports/QtUserDialogs.h"

using namespace brenmoor;

// The Qt side of the dialog and program ports, with the real boxes.
class QtPortsTest : public QObject {
    Q_OBJECT

    // Runs once the next modal box is up, then lets the box go on.
    static void WhenShown(std::function<void(QWidget*)> act) {
        // A zero timer runs on the next event-loop pass; if no modal widget is up yet, it re-arms
        // itself until one appears, then calls act once.
        QTimer::singleShot(0, [act] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) {
                WhenShown(act);
                return;
            }
            act(box);
        });
    }

private slots:
    void questionShowsTitleIconAndDefaultButton() {
        QtUserDialogs dialogs;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString defaultButton;
        WhenShown([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            title = box->windowTitle();
            icon = box->icon();
            // With false as the third argument, the default button is No.
            defaultButton = box->defaultButton()->text();
            // Return presses the default button, so the answer is false.
            QTest::keyClick(box, Qt::Key_Return);  // the default button
        });
        const bool yes = dialogs.AskYesNo("Are you sure you want to exit?", "BRENMOOR 2004", false, MessageIcon::Critical);
        QVERIFY(!yes);
        QCOMPARE(title, QStringLiteral("BRENMOOR 2004"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(defaultButton.contains(QStringLiteral("No")));

        // The second question is answered by clicking Yes directly.
        WhenShown([](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(dialogs.AskYesNo("Proceed?", "T", false, MessageIcon::Question));
    }

    void messageWithoutTitleCarriesTheProgramsTitle() {
        QtUserDialogs dialogs;
        QString title;
        QString text;
        WhenShown([&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        // With an empty title, the box takes the program's title.
        dialogs.ShowMessage("Income exceeds program limits", {}, MessageIcon::None);
        QCOMPARE(title, QStringLiteral("Brenmoor 2004"));
        QCOMPARE(text, QStringLiteral("Income exceeds program limits"));
    }

    void inputBoxEmptyAnswerIsCancel() {
        QtUserDialogs dialogs;
        struct Case {
            QString typed;
            bool cancel;
            std::optional<std::string> expected;
        };
        // Typed text comes back as is; accepting an empty text gives nullopt, the same as Cancel.
        const Case cases[] = {{QStringLiteral("30000"), false, std::string("30000")},
                              {QString(), false, std::nullopt},
                              {QStringLiteral("30000"), true, std::nullopt}};
        for (const Case& c : cases) {
            QString proposed;
            WhenShown([&](QWidget* widget) {
                auto* input = qobject_cast<QInputDialog*>(widget);
                // The proposed value is captured before the typed text replaces it.
                proposed = input->textValue();
                input->setTextValue(c.typed);
                if (c.cancel) {
                    input->reject();
                } else {
                    input->accept();
                }
            });
            const auto answer = dialogs.AskText("Enter the amount", "IPERS", "25000.00");
            QCOMPARE(proposed, QStringLiteral("25000.00"));
            QCOMPARE(answer, c.expected);
        }
    }

    void passwordBoxHidesWhatIsTyped() {
        QtUserDialogs dialogs;
        struct Seen {
            QLineEdit::EchoMode echo = QLineEdit::Normal;
            QString text;
        };
        // Arms WhenShown, then asks; the callback types into the line edit and accepts.
        const auto ask = [&dialogs](bool password, Seen& seen) {
            WhenShown([&seen](QWidget* widget) {
                auto* input = qobject_cast<QInputDialog*>(widget);
                auto* edit = input->findChild<QLineEdit*>();
                seen.echo = edit->echoMode();
                seen.text = edit->text();
                // keyClicks types into the edit as a user would, so the echo mode and proposal
                // handling are exercised.
                QTest::keyClicks(edit, QStringLiteral("s3cret"));
                input->accept();
            });
            return password ? dialogs.AskPassword("Enter the password again...", {})
                            : dialogs.AskText("Enter the amount", {}, "1");
        };
        Seen password;
        QCOMPARE(ask(true, password), std::optional<std::string>("s3cret"));
        QCOMPARE(password.echo, QLineEdit::Password);
        QCOMPARE(password.text, QString());  // nothing proposed
        Seen plain;
        QCOMPARE(ask(false, plain), std::optional<std::string>("s3cret"));  // typed over the proposal
        QCOMPARE(plain.echo, QLineEdit::Normal);
        QCOMPARE(plain.text, QStringLiteral("1"));
    }

    void fileTypesAreShownAsTheProgramNamesThem() {
        QtFileChooser chooser;
        // Returns the file-type entries the save dialog lists for the given filters; the dialog is
        // rejected and the chooser's result discarded.
        const auto shownTypes = [&chooser](const std::vector<FileTypeFilter>& filters) {
            QStringList shown;
            WhenShown([&shown](QWidget* widget) {
                auto* combo = widget->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                // The loop stops at once if the dialog has no combo named "fileTypeCombo".
                for (int i = 0; combo != nullptr && i < combo->count(); ++i) shown << combo->itemText(i);
                qobject_cast<QFileDialog*>(widget)->reject();
            });
            FileDialogRequest request;
            request.title = "Save as PDF";
            request.filters = filters;
            (void)chooser.ChooseFileToSave(request);
            return shown;
        };
        QCOMPARE(shownTypes({{"PDF Files (*.pdf)", "*.pdf"}}), QStringList{QStringLiteral("PDF Files (*.pdf)")});
        QCOMPARE(shownTypes({{"Brenmoor Files (*.brm, *.dat)", "*.brm;*.dat"}, {"All Files (*.*)", "*.*"}}),
                 (QStringList{QStringLiteral("Brenmoor Files (*.brm, *.dat)"), QStringLiteral("All Files (*.*)")}));
    }

    // Whatever its prompt, a box fits the screen's available area (the
    // offscreen screen is 800 x 600): the prompt wraps, OK and Cancel stay
    // in sight.
    void aLongPromptFitsTheScreen() {
        QtUserDialogs dialogs;
        QWidget owner;
        owner.resize(300, 200);
        // The owner sits near the bottom-right corner, so a box centred on it would run off the
        // screen unless moved.
        owner.move(QGuiApplication::primaryScreen()->availableGeometry().bottomRight() - QPoint(310, 210));
        owner.show();
        dialogs.SetOwner(&owner);
        QString prompt;
        // Numbered words are appended until the prompt reaches at least 600 characters, long
        // enough to need wrapping.
        for (int word = 0; prompt.size() < 600; ++word) prompt += QStringLiteral("lawyer%1 ").arg(word);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // An 800 x 600 screen: the box stays within it, wherever the screen's area lies.
        const QRect small(available.topLeft(), available.size().boundedTo(QSize(800, 600)));
        // Kind 0 is a text input, 1 a message and 2 an OK/Cancel question.
        for (int kind = 0; kind < 3; ++kind) {
            bool fits = false;
            QString where;
            WhenShown([&](QWidget* box) {
                // Waits up to two seconds for the box to be placed within the available area, then
                // checks that its frame fits the 800 x 600 size.
                fits = QTest::qWaitFor([&] { return available.contains(box->frameGeometry()); }, 2000) &&
                       box->frameGeometry().width() <= small.width() && box->frameGeometry().height() <= small.height();
                where = QStringLiteral("%1,%2 %3x%4").arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height());
                for (QPushButton* button : box->findChildren<QPushButton*>()) {
                    const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
                    // Every visible button must lie inside the available area.
                    if (button->isVisible() && !available.contains(place)) fits = false;
                    // Every visible button must also end within 800 pixels of the box's left edge.
                    if (button->isVisible() && place.right() - box->x() >= small.width()) fits = false;
                }
                qobject_cast<QDialog*>(box)->reject();
            });
            const std::string text = prompt.toStdString();
            if (kind == 0) (void)dialogs.AskText(text, "Add a Lawyer", {});
            if (kind == 1) dialogs.ShowMessage(text, {}, MessageIcon::Exclamation);
            if (kind == 2) (void)dialogs.AskOkCancel(text, "Finance Calculator", MessageIcon::None);
            QVERIFY2(fits, qPrintable(QStringLiteral("box %1 at ").arg(kind) + where));
        }
    }

    // The window that asked is in front again once the box is answered.
    void theAskingWindowStaysInFront() {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // A second top-level window owned by main; the boxes are asked from it.
        QWidget asking(&main, Qt::Window);
        asking.show();
        asking.activateWindow();
        // The program's active window, the one a box is asked from, follows
        // the window system's activation only once its event is handled.
        QTRY_COMPARE(QApplication::activeWindow(), &asking);
        QtUserDialogs dialogs;
        // Two boxes in a row, to check that activation returns each time.
        for (int question = 0; question < 2; ++question) {
            WhenShown([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
            dialogs.ShowMessage("Calculation cancelled", "Finance Calculator", MessageIcon::None);
            QTRY_COMPARE(QApplication::activeWindow(), &asking);
        }
    }

    // The client files' open and save dialogs start in the page's folder
    // with client files first; saving lists no file of the program.
    void clientFileDialogsStartInTheClientFilesFolder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // One client file among names of program files, all in one folder.
        for (const char* name : {"client.brm", "brmnoc1", "wbrm04", "brmsrtx.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Session session;
        // The program folder and the client-files folder are the same, so saving must leave the
        // program's own files out of the listing.
        session.programDirectory = folder.path().toStdString();
        session.display.clientFilesFolder = folder.path().toStdString();
        QtFileChooser chooser;
        ClientFilesPage page;
        struct Seen {
            QString directory;
            QStringList types;
            QStringList files;
        };
        const auto look = [](Seen& seen) {
            WhenShown([&seen](QWidget* widget) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                seen.directory = dialog->directory().absolutePath();
                auto* combo = widget->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                for (int i = 0; combo != nullptr && i < combo->count(); ++i) seen.types << combo->itemText(i);
                // The list view is found by object name; the wait of up to three seconds covers a
                // listing that fills in after the dialog shows.
                auto* view = widget->findChild<QListView*>(QStringLiteral("listView"));
                const auto listed = [&] {
                    QStringList names;
                    for (int row = 0; view != nullptr && row < view->model()->rowCount(view->rootIndex()); ++row) {
                        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
                    }
                    return names;
                };
                (void)QTest::qWaitFor([&] { return !listed().isEmpty(); }, 3000);
                seen.files = listed();
                dialog->reject();
            });
        };
        Seen saving;
        look(saving);
        // Rejecting the dialog makes the save report Cancelled.
        QCOMPARE(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
        QCOMPARE(saving.directory, QDir(folder.path()).absolutePath());
        QCOMPARE(saving.types, QStringList{QStringLiteral("Client files (*.brm)")});
        QCOMPARE(saving.files, QStringList{QStringLiteral("client.brm")});

        Seen opening;
        look(opening);
        QCOMPARE(OpenClientFile(session, chooser, page), OpenOutcome::Cancelled);
        QCOMPARE(opening.directory, QDir(folder.path()).absolutePath());
        // Opening offers the client-file type first.
        QCOMPARE(opening.types.value(0), QStringLiteral("Client files (*.brm)"));
        QCOMPARE(opening.files, QStringList{QStringLiteral("client.brm")});
    }

    void startsOnlyProgramsItCanFindWithoutAShell() {
        // Made unique by process id, so concurrent runs do not share the folder.
        const QString folder = QDir::tempPath() + QStringLiteral("/brenmoor-starter-") +
                               QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        const QString marker = QStringLiteral("started; touch shell");
        // The starter gets a function that returns the folder programs run in.
        QtProgramStarter starter([folder] { return std::filesystem::path(folder.toStdString()); });
        // A name with a folder part is not one of our programs.
        QVERIFY(!starter.Start("/bin/sh", {"-c", "true"}));
        QVERIFY(!starter.Start("no-such-brenmoor-program", {}));
        // The argument reaches the program as one word, no shell reads it, and
        // the program runs in the program folder.
        QVERIFY(starter.Start("touch", {marker.toStdString()}));
        // QTRY waits, because the started program may not have finished yet.
        QTRY_VERIFY(QFileInfo::exists(folder + QLatin1Char('/') + marker));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/shell")));
        QDir(folder).removeRecursively();
    }
};

QTEST_MAIN(QtPortsTest)
#include "QtPortsTest.moc"
