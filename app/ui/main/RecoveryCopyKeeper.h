#pragma once

#include <QObject>
#include <QTimer>

namespace brenmoor {

struct Session;
class MainWindow;

// Keeps the recovery copy of the open case: every interval and whenever the
// program loses the focus, the session writes the copy if the case has
// changes that are not saved. The interval is 30 seconds;
// BRENMOOR_RECOVERY_SECONDS sets another (the tests' shorter wait).
class RecoveryCopyKeeper : public QObject {
    Q_OBJECT

public:
    RecoveryCopyKeeper(Session& session, MainWindow& window);

    // Once the main screen is shown: offers the copies that programs which
    // ended without a normal exit left, then starts keeping this program's.
    // True when the user restored a case.
    bool Start();

private:
    void Keep();

    Session& session_;
    MainWindow& window_;
    QTimer timer_;
};

}  // namespace brenmoor
