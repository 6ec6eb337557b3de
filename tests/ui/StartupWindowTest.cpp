/*
 * Builds a StartupWindow with a callback that counts its calls, never shows it, and sends keys
 * straight to it. Return, Enter, Space, A, F4, Q and Alt+F4 leave the count at zero; Escape raises
 * it to exactly one, and the window stays hidden throughout.
 */
#include <QtTest>

#include "ui/main/StartupWindow.h"

using namespace brenmoor;

// The invisible window of the start: Escape in it ends the program, nothing
// else does.
class StartupWindowTest : public QObject {
    Q_OBJECT

private slots:
    void escapeEndsTheProgram() {
        int ended = 0;
        StartupWindow window([&ended] { ++ended; });
        QVERIFY(!window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_F4, Qt::Key_Q}) {
            QTest::keyClick(&window, key);
        }
        QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(ended, 0);

        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(ended, 1);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(StartupWindowTest)
#include "StartupWindowTest.moc"
