/*
 * Decides on each redirect as the reply announces it. Since prepare() selects the user-verified
 * policy, the stack goes on only after redirectAllowed; a refusal is recorded and ends the reply.
 */
#include "core/network/origin_bound_redirects.h"

#include <QNetworkReply>
#include <QNetworkRequest>

void OriginBoundRedirects::prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maximumRedirects);
}

bool OriginBoundRedirects::sameOrigin(const QUrl &first, const QUrl &second)
{
    const int defaultPort = first.scheme() == QLatin1String("https") ? 443 : 80;
    return first.scheme() == second.scheme() &&
           first.host().compare(second.host(), Qt::CaseInsensitive) == 0 &&
           first.port(defaultPort) == second.port(defaultPort);
}

OriginBoundRedirects::OriginBoundRedirects(QNetworkReply *reply)
    : m_reply(reply), m_origin(reply->request().url())
{
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        if (!m_reply)
            return;
        // The target may be relative, so it is resolved against the reply's current URL.
        const QUrl resolved = m_reply->url().resolved(target);
        if (resolved.scheme() == QLatin1String("https") && sameOrigin(m_origin, resolved)) {
            emit m_reply->redirectAllowed();
            return;
        }
        // Stored before abort(), which emits finished at once, so code woken by that already sees
        // the refused target.
        m_refused = resolved;
        m_reply->abort();
    });
}
