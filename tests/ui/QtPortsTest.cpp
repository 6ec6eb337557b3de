#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/ports/QtProgramStarter.h"
#include "ui/ports/QtUserDialogs.h"

using namespace brenmoor;

// The Qt side of the dialog and program ports, with the real boxes.
class QtPortsTest : public QObject {
    Q_OBJECT

    // Runs once the next modal box is up, then lets the box go on.
    static void WhenShown(std::function<void(QWidget*)> act) {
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
            defaultButton = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);  // the default button
        });
        const bool yes = dialogs.AskYesNo("Are you sure you want to exit?", "BRENMOOR 2004", false, MessageIcon::Critical);
        QVERIFY(!yes);
        QCOMPARE(title, QStringLiteral("BRENMOOR 2004"));
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(defaultButton.contains(QStringLiteral("No")));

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
        const Case cases[] = {{QStringLiteral("30000"), false, std::string("30000")},
                              {QString(), false, std::nullopt},
                              {QStringLiteral("30000"), true, std::nullopt}};
        for (const Case& c : cases) {
            QString proposed;
            WhenShown([&](QWidget* widget) {
                auto* input = qobject_cast<QInputDialog*>(widget);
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

    void startsOnlyProgramsItCanFindWithoutAShell() {
        const QString folder = QDir::tempPath() + QStringLiteral("/brenmoor-starter-") +
                               QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        const QString marker = QStringLiteral("started; touch shell");
        QtProgramStarter starter([folder] { return std::filesystem::path(folder.toStdString()); });
        // A name with a folder part is not one of our programs.
        QVERIFY(!starter.Start("/bin/sh", {"-c", "true"}));
        QVERIFY(!starter.Start("no-such-brenmoor-program", {}));
        // The argument reaches the program as one word, no shell reads it, and
        // the program runs in the program folder.
        QVERIFY(starter.Start("touch", {marker.toStdString()}));
        QTRY_VERIFY(QFileInfo::exists(folder + QLatin1Char('/') + marker));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/shell")));
        QDir(folder).removeRecursively();
    }
};

QTEST_MAIN(QtPortsTest)
#include "QtPortsTest.moc"
