#include "ui/main/RecoveryCopyKeeper.h"

#include <QApplication>
#include <cstdlib>
#include <ctime>

#include "session/RecoveryCopy.h"
#include "session/Session.h"
#include "ui/main/MainWindow.h"

namespace brenmoor {

// Copies are kept on each timer tick and when the application stops being active; the second case
// keeps one only while the timer runs, so nothing is written before Start.
RecoveryCopyKeeper::RecoveryCopyKeeper(Session& session, MainWindow& window) : session_(session), window_(window) {
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopyKeeper::Keep);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && timer_.isActive()) Keep();
    });
}

bool RecoveryCopyKeeper::Start() {
    StartRecoveryCopies(session_);
    const bool restored = OfferRecoveryCopies(session_, std::time(nullptr));
    if (restored) window_.Refresh();
    // RecoveryIntervalSeconds reads the variable and gives seconds, which the timer takes in
    // milliseconds.
    timer_.start(RecoveryIntervalSeconds(std::getenv("BRENMOOR_RECOVERY_SECONDS")) * 1000);
    return restored;
}

void RecoveryCopyKeeper::Keep() { KeepRecoveryCopy(session_); }

}  // namespace brenmoor
