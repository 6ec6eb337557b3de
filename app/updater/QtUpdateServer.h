#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include "core/update/UpdateRun.h"

class QNetworkReply;

namespace brenmoor {

// The update server over HTTP or HTTPS with Qt Network. Nothing is cached
// and every request asks the server for a fresh copy, so there is no cache to
// purge. A file fails when no byte arrives for the settings' timeout, when it
// takes longer than twenty times that in all, when it grows beyond the size
// limit, or when the server answers anything but 200.
class QtUpdateServer : public UpdateServer {
public:
    explicit QtUpdateServer(const UpdateSettings& settings);

    std::optional<std::string> Fetch(const std::string& path) override;
    std::string LastFailure() const override { return lastFailure_; }
    // Stops the download under way; later fetches fail at once.
    void Abort();

private:
    std::string FailureOf(const QNetworkReply& reply, int status, bool tooLarge, bool tooSlow) const;

    QNetworkAccessManager manager_;
    QUrl base_;
    int timeoutMilliseconds_;
    qint64 sizeLimit_;
    bool aborted_ = false;
    std::string lastFailure_;
    QPointer<QNetworkReply> current_;
};

}  // namespace brenmoor
