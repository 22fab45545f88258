/*
 * Forwards one closed signal to the abort slot of each tracked reply that still exists.
 */
#include "core/network/request_scope.h"

#include <QNetworkReply>

RequestScope::~RequestScope()
{
    close();
}

void RequestScope::close()
{
    if (m_closed)
        return;
    // Set first, so a handler run by an abort finds the scope already closed.
    m_closed = true;
    emit closed();
}

void RequestScope::track(QNetworkReply *reply)
{
    if (m_closed) {
        reply->abort();
        return;
    }
    connect(this, &RequestScope::closed, reply, &QNetworkReply::abort);
}
