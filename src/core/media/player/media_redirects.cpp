/*
 * Asks for a link over the network and follows its redirects one at a time until some address
 * gives an answer that is not a redirect. The signal handlers record the outcome in a shared Walk
 * and abort the reply as soon as it is known. The coroutine wakes when the reply finishes and
 * reads the Walk to tell a refusal, an answer and a failure apart.
 */
#include "core/media/player/media_redirects.h"

#include "core/media/engine/player_log.h"
#include "core/media/player/media_links.h"
#include "core/network/awaiting/reply_finished.h"
#include "core/network/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopedPointer>
#include <QTimer>

#include <memory>

namespace {

struct Walk
{
    int hops = 0;
    bool answered = false;
    std::optional<QUrl> refused;
};

// A 3xx status without a Location header, such as 304, leads nowhere and so counts as an answer.
bool isRedirect(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 300 && status < 400 && reply->hasRawHeader(QByteArrayLiteral("Location"));
}

} // namespace

QCoro::Task<QUrl> MediaRedirects::destination(QUrl link)
{
    QNetworkRequest request(link);
    request.setSslConfiguration(NetworkAccess::sslConfiguration());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumHops);
    // Only the head of the answer matters; a host that serves ranges then sends one byte.
    request.setRawHeader(QByteArrayLiteral("Range"), QByteArrayLiteral("bytes=0-0"));

    // Deleted later: an abort inside one of the reply's own signals finishes it there, and this
    // coroutine then runs to its end before the signal returns.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(
        NetworkAccess::manager()->get(request));
    QNetworkReply *watched = reply.get();
    // Shared, since the handlers live as long as the reply, which is deleted after the coroutine's
    // frame has gone.
    const auto walk = std::make_shared<Walk>();
    QObject::connect(watched, &QNetworkReply::redirected, watched, [watched, walk](const QUrl &to) {
        if (MediaLinks::playable(to.toString(QUrl::FullyEncoded)).isEmpty()) {
            walk->refused = to;
            watched->abort();
            return;
        }
        ++walk->hops;
        emit watched->redirectAllowed();
    });
    QObject::connect(watched, &QNetworkReply::metaDataChanged, watched, [watched, walk] {
        if (isRedirect(watched))
            return;
        walk->answered = true;
        watched->abort();
    });
    // One limit for the whole walk, not for each hop. This abort sets neither `refused` nor
    // `answered`, so it ends as a failure below.
    QTimer::singleShot(longestWait, watched, &QNetworkReply::abort);
    co_await ReplyFinished{watched};

    if (walk->refused) {
        qCWarning(lcPlayer).noquote() << "refused a redirect of the media to a link that is not "
                                         "https:"
                                      << MediaLinks::forLog(*walk->refused);
        co_return QUrl();
    }
    // The abort after an answer also leaves an error on the reply, so `answered` is asked first.
    if (!walk->answered && (reply->error() != QNetworkReply::NoError || isRedirect(watched))) {
        qCWarning(lcPlayer).noquote()
            << "the media host gave no answer:" << MediaLinks::withoutQueries(reply->errorString());
        co_return QUrl();
    }
    co_return walk->hops == 0 ? link : reply->url();
}
