/*
 * Downloads one http or https address into a file through an atomic file, driving a Qt network
 * reply from a local event loop. `fetch` checks the address, opens the temporary stream, and ties
 * a single-shot stall timer and the reply's header and data signals to lambdas that share local
 * counters and flags. It then runs the loop until the reply finishes, drains the remaining bytes,
 * and picks one failure cause in a fixed order. It commits only when `error_` stays empty. The
 * network manager and its cookie jar live as long as the fetcher, so successive fetches share
 * cookies.
 */
#include "maintenance/update_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "base/atomic_file.h"
#include "maintenance/messages.h"
#include "ui/progress.h"

namespace maintenance {

bool is_web_address(const std::string& url) {
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == "http" || scheme == "https") && !u.host().isEmpty();
}

HttpFetcher::HttpFetcher(std::chrono::milliseconds stall_timeout)
    : manager_(std::make_unique<QNetworkAccessManager>()), stall_timeout_(stall_timeout) {
    // The jar is parented to the manager, which frees it. It persists across calls, so cookies set
    // by one request go with the later ones.
    manager_->setCookieJar(new QNetworkCookieJar(manager_.get()));
}

HttpFetcher::~HttpFetcher() = default;

bool HttpFetcher::fetch(const std::string& url, const std::filesystem::path& target, ui::Progress& progress) {
    // Cleared first so that `last_error` describes only this call.
    error_.clear();
    if (!is_web_address(url)) {
        error_ = "not an http or https address";
        return false;
    }
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setRawHeader("Accept", "text/html, */*");
    const std::string title = msg::downloading(url);
    ui::ProgressScope scope(progress, 1, title);

    palvor::AtomicFile file(target);
    std::ostream* out = nullptr;
    try {
        // An exception from opening the temporary becomes `error_`, and no request is sent.
        out = &file.stream();
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    qint64 received = 0;
    qint64 expected = -1;  // Content-Length, when the server sent one
    bool stalled = false;
    bool write_failed = false;

    QNetworkReply* reply = manager_->get(request);
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(int(stall_timeout_.count()));
    // The connections use `reply` as context, so they are dropped when the reply is deleted.
    // Aborting makes the reply finish, which ends the loop.
    QObject::connect(&stall, &QTimer::timeout, reply, [&] {
        stalled = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        expected = length.isValid() ? length.toLongLong() : -1;
        // New headers and each chunk restart the single-shot timer, so the time-out measures
        // silence rather than total time: a long download that keeps receiving never trips it.
        stall.start();
        // The range is the length + 1, or 1 without a Content-Length (max(-1, 0) + 1). For
        // example, 5000 announced bytes give a range of 5001.
        progress.begin(std::max<qint64>(expected, 0) + 1, 0, 0, title);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        stall.start();
        const QByteArray chunk = reply->readAll();
        if (!out->write(chunk.constData(), chunk.size())) {
            write_failed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        // Without a length the bar would reach its end and hide at the first chunk.
        if (expected >= 0) progress.set(std::min(received, expected));
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    stall.start();
    // The check covers a reply that finished before the loop started, whose `finished` would never
    // quit it. Excluding user input keeps repaints and timers running while clicks and keys wait.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    stall.stop();
    // The lambdas capture locals by reference, and the reply outlives this call through
    // `deleteLater`, so its signals are cut here.
    reply->disconnect();
    // Bytes that arrived after the last `readyRead` are written only for a clean transfer.
    if (!write_failed && !stalled && reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (!out->write(rest.constData(), rest.size())) write_failed = true;
        received += rest.size();
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // The first matching cause wins. An abort for a stall also sets a network error, so the stall
    // is tested first to report it, e.g. 30000 ms gives "no data for 30 s".
    if (stalled)
        error_ = "no data for " + std::to_string(stall_timeout_.count() / 1000) + " s";
    else if (write_failed)
        error_ = "cannot write " + file.temp_path().string();
    else if (reply->error() != QNetworkReply::NoError)
        error_ = reply->errorString().toStdString();
    else if (status != 200)
        error_ = "HTTP status " + std::to_string(status);
    else if (length.isValid() && length.toLongLong() != received)
        error_ = "received " + std::to_string(received) + " of " + std::to_string(length.toLongLong()) + " bytes";
    reply->deleteLater();
    if (!error_.empty()) return false;  // the temporary goes with `file`
    try {
        // A failing commit is reported like any other failure, and the target stays as it was.
        file.commit();
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    return true;
}

}  // namespace maintenance
