#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QString>

// An access manager that lets an idle connection go before its server closes it. A server
// closes a kept-alive connection once it has been idle for the time it announces
// ("Keep-Alive: timeout=2"); a request written on it at that moment dies unanswered, and a
// write, which is never sent a second time, fails. The manager learns each origin's announced
// time from its answers and keeps idle connections to that origin well inside it.
class IdleLimitedAccessManager : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    // Seconds an idle connection may be kept, by origin ("https://host:port").
    QHash<QString, int> m_idleSeconds;
};
