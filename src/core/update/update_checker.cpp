/*
 * Fetches the update feed over https and reports at most one newer release per check. A check runs
 * from checkInBackground() through the reply's finished handler to handleFeed(), which leaves its
 * news in m_held for tellHeldNews() to emit. A timeout, an oversized body or a refused redirect
 * ends in that same handler, which closes the check with checkFinished(false).
 */
#include "core/update/update_checker.h"

#include "core/network/network_access.h"
#include "core/network/origin_bound_redirects.h"
#include "core/update/appcast/appcast_parser.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcUpdates, "quorvel.updates")
constexpr qint64 maximumFeedBytes = 1 << 20;
// Qt starts this wait again whenever bytes move, so it ends only a stalled transfer.
constexpr int feedTimeoutMs = 30'000;
// However steadily the feed trickles in, the check ends by then.
constexpr int feedDeadlineMs = 120'000;
} // namespace

UpdateChecker::UpdateChecker(QObject *parent) : QObject(parent)
{
    connect(&m_schedule, &QTimer::timeout, this, &UpdateChecker::checkInBackground);
}

UpdateChecker *UpdateChecker::instance()
{
    static auto *checker = new UpdateChecker;
    return checker;
}

UpdateChecker *UpdateChecker::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void UpdateChecker::setCheckInterval(std::chrono::seconds interval)
{
    // The first tick comes a whole interval from now; calling this again restarts the wait.
    m_schedule.start(interval);
}

void UpdateChecker::releaseChecks()
{
    // Lifted before the check below, which would otherwise only mark itself pending again. However
    // many checks were asked for while held, one is sent.
    m_checksHeld = false;
    if (std::exchange(m_checkPending, false))
        checkInBackground();
}

void UpdateChecker::checkInBackground()
{
    if (m_checksHeld) {
        m_checkPending = true;
        return;
    }
    if (!m_feed.isValid() || m_feed.scheme() != QLatin1String("https")) {
        qCWarning(lcUpdates) << "no https update feed configured; update check skipped";
        emit checkFinished(false);
        return;
    }
    QNetworkRequest request(m_feed);
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    request.setTransferTimeout(feedTimeoutMs);
    // The feed is the back-end's: a redirect may not take the check to another host.
    OriginBoundRedirects::prepare(request);
    QNetworkReply *reply = NetworkAccess::manager()->get(request);
    auto *redirects = new OriginBoundRedirects(reply);
    redirects->setParent(reply);
    QTimer::singleShot(feedDeadlineMs, reply, &QNetworkReply::abort);
    // A body of exactly 1048576 bytes still passes; one more byte aborts, and the reply then
    // finishes with an error.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maximumFeedBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, redirects] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (redirects->refusedTarget()) {
            qCWarning(lcUpdates) << "update check failed: the feed redirects to another origin,"
                                 << redirects->refusedTarget()->host();
            emit checkFinished(false);
            return;
        }
        // A reply such as 204 carries no network error yet holds no feed, so the status is tested
        // too.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            qCWarning(lcUpdates) << "update check failed:" << reply->errorString();
            emit checkFinished(false);
            return;
        }
        handleFeed(reply->readAll());
    });
}

void UpdateChecker::handleFeed(const QByteArray &document)
{
    const auto items = AppcastParser::parse(document);
    if (!items) {
        qCWarning(lcUpdates) << "update feed is not a readable appcast";
        emit checkFinished(false);
        return;
    }
    const auto newer = AppcastParser::newerThan(*items, m_running);
    // The list is newest first, so with 1.0 running and 1.1 and 1.2 announced, only 1.2 is told.
    // m_told lives in memory, so a restart tells it again.
    if (!newer.isEmpty() && !m_told.contains(newer.first().version)) {
        const AppcastItem &latest = newer.first();
        m_told.insert(latest.version);
        qCInfo(lcUpdates) << "newer version available:" << latest.version.toString();
        m_held = News{latest.version.toString(), latest.downloadUrl};
        tellHeldNews();
    }
    emit checkFinished(true);
}

void UpdateChecker::tellHeldNews()
{
    if (!m_held || !isSignalConnected(QMetaMethod::fromSignal(&UpdateChecker::updateAvailable)))
        return;
    // Copied and cleared before the signal, so a slot that calls back in here finds nothing to
    // tell twice.
    const News news = *m_held;
    m_held.reset();
    emit updateAvailable(news.version, news.downloadUrl);
}
