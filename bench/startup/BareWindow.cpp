// The yardstick for wbrm04's start-up: a Qt program that shows one empty
// window and ends as soon as it is shown, the way "wbrm04 --exit-when-shown"
// does.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &application, [] {
        std::puts("shown");
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}
