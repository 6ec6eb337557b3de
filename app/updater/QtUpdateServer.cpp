#include "updater/QtUpdateServer.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace brenmoor {

std::string QtUpdateServer::FailureOf(const QNetworkReply& reply, int status, bool tooLarge, bool tooSlow) const {
    const auto seconds = [](int milliseconds) {
        return std::to_string(milliseconds / 1000) + (milliseconds / 1000 == 1 ? " second" : " seconds");
    };
    if (aborted_) return "the update was stopped";
    if (tooLarge) return "the file is larger than " + std::to_string(sizeLimit_ >> 20) + " MB";
    if (tooSlow) return "the file took longer than " + seconds(timeoutMilliseconds_ * 20);
    if (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError) {
        return "no answer within " + seconds(timeoutMilliseconds_);
    }
    if (status != 0 && status != 200) {
        const QString phrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return ("the server answered " + QString::number(status) + (phrase.isEmpty() ? QString() : " " + phrase))
            .toStdString();
    }
    return reply.errorString().toStdString();
}

QtUpdateServer::QtUpdateServer(const UpdateSettings& settings)
    : base_(QUrl(QString::fromStdString(settings.server))),
      timeoutMilliseconds_(settings.timeoutSeconds * 1000),
      sizeLimit_(static_cast<qint64>(settings.sizeLimit)) {
    manager_.setCache(nullptr);
}

std::optional<std::string> QtUpdateServer::Fetch(const std::string& path) {
    lastFailure_.clear();
    if (aborted_) {
        lastFailure_ = "the update was stopped";
        return std::nullopt;
    }
    const QString scheme = base_.scheme().toLower();
    if (!base_.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        lastFailure_ = "not an http:// or https:// address";
        return std::nullopt;
    }
    QUrl url = base_;
    url.setPath(base_.path(QUrl::FullyDecoded) + QString::fromStdString(path), QUrl::DecodedMode);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMilliseconds_);

    QNetworkReply* reply = manager_.get(request);
    current_ = reply;
    QByteArray body;
    bool tooLarge = false;
    const auto take = [&] {
        if (tooLarge || !reply->isOpen()) return;
        body += reply->readAll();
        if (body.size() > sizeLimit_) {
            tooLarge = true;
            reply->abort();
        }
    };
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > sizeLimit_) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server that trickles bytes is stopped too.
    QTimer deadline;
    deadline.setSingleShot(true);
    bool tooSlow = false;
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        tooSlow = true;
        reply->abort();
    });
    deadline.start(timeoutMilliseconds_ * 20);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !aborted_ && !tooLarge && reply->error() == QNetworkReply::NoError && status == 200;
    if (!ok) lastFailure_ = FailureOf(*reply, status, tooLarge, tooSlow);
    current_ = nullptr;
    reply->deleteLater();
    if (!ok) return std::nullopt;
    return body.toStdString();
}

void QtUpdateServer::Abort() {
    aborted_ = true;
    if (current_) current_->abort();
}

}  // namespace brenmoor
