#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

class QNetworkReply;
class QNetworkRequest;

// Keeps a request that carries a secret (the bearer token, a password, the Vimeo token) at the
// origin it was configured for: a redirect is followed only to the same scheme, host and port,
// over https, and at most a few times; a redirect anywhere else aborts the reply unfollowed, so
// nothing of the request reaches the other server.
//
//   QNetworkRequest request(url);
//   OriginBoundRedirects::prepare(request);
//   QNetworkReply *reply = manager->get(request);
//   const OriginBoundRedirects redirects(reply);
//   co_await ReplyFinished{reply};
//   if (redirects.refusedTarget()) … the request failed
class OriginBoundRedirects : public QObject
{
    Q_OBJECT

public:
    static constexpr int maximumRedirects = 5;

    // Makes the network stack ask before following a redirect.
    static void prepare(QNetworkRequest &request);
    static bool sameOrigin(const QUrl &first, const QUrl &second);

    // Watches `reply`, which must have been sent with a prepared request.
    explicit OriginBoundRedirects(QNetworkReply *reply);

    // Where a refused redirect pointed, when the reply was aborted for one.
    const std::optional<QUrl> &refusedTarget() const { return m_refused; }

private:
    QPointer<QNetworkReply> m_reply;
    QUrl m_origin;
    std::optional<QUrl> m_refused;
};
