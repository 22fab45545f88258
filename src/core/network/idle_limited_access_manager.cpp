/*
 * Sends each request with the idle limit last learned for its origin, and learns that limit from
 * the Keep-Alive header of the replies. Until an origin has announced a usable time, its requests
 * go out unchanged.
 */
#include "core/network/idle_limited_access_manager.h"

#include "core/network/keep_alive_hint.h"

#include <QNetworkReply>
#include <QPointer>
#include <QUrl>

namespace {

QString originOf(const QUrl &url)
{
    return url
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toString();
}

} // namespace

QNetworkReply *IdleLimitedAccessManager::createRequest(Operation operation,
                                                       const QNetworkRequest &request,
                                                       QIODevice *outgoingData)
{
    const QString origin = originOf(request.url());
    QNetworkRequest limited = request;
    const auto known = m_idleSeconds.constFind(origin);
    // A limit the caller has set on the request itself takes precedence.
    if (known != m_idleSeconds.cend() &&
        !request.attribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute).isValid())
        limited.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, *known);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, limited, outgoingData);
    // The answer's head says how long the server keeps the connection it came on; a redirect
    // within the origin says it again.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply = QPointer(reply)] {
        if (!reply)
            return;
        // "timeout=5" stores (5 - 1) / 2 = 2 seconds; a header without a usable timeout keeps the
        // earlier entry.
        if (const auto seconds = KeepAliveHint::idleSeconds(reply->rawHeader("Keep-Alive")))
            m_idleSeconds.insert(originOf(reply->url()), *seconds);
    });
    return reply;
}
