// Connections kept alive between requests: a server closes one once it has been idle for the
// time it announces, and a write sent on it at that moment fails unanswered (writes are never
// sent twice). The program's access manager lets such a connection go well before the server
// would: after half the server's time, less a second.
#include "core/network/keep_alive_hint.h"
#include "core/network/network_access.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

class IdleConnectionsTest : public QObject
{
    Q_OBJECT

    ScriptedBackend m_backend;
    std::unique_ptr<ScriptedServer> m_elsewhere;

    // The idle time the manager gave the connection of a GET to `origin`; invalid when none.
    static QVariant idleLimitOfAGetTo(const QUrl &origin)
    {
        QNetworkRequest request(origin.resolved(QUrl(QStringLiteral("/api/v1/videos"))));
        request.setSslConfiguration(NetworkAccess::sslConfiguration());
        std::unique_ptr<QNetworkReply> reply(NetworkAccess::manager()->get(request));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            return QStringLiteral("unfinished");
        return reply->request().attribute(
            QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute);
    }

    static ScriptedServer::Answer keptAliveFor(const QByteArray &keepAlive)
    {
        ScriptedServer::Answer answer = ScriptedServer::json(200, R"({"data": []})");
        answer.headers.append({"Keep-Alive", keepAlive});
        return answer;
    }

private slots:
    void halfTheServersTimeLessASecond_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<std::optional<int>>("seconds");

        QTest::newRow("the reference back-end's: never kept")
            << QByteArray("timeout=2, max=5") << std::optional(0);
        QTest::newRow("three") << QByteArray("timeout=3") << std::optional(1);
        QTest::newRow("max first, spaces")
            << QByteArray(" max=100 ,  timeout = 30 ") << std::optional(14);
        QTest::newRow("any case") << QByteArray("Timeout=5") << std::optional(2);
        QTest::newRow("one second") << QByteArray("timeout=1") << std::optional(0);
        QTest::newRow("zero") << QByteArray("timeout=0") << std::optional(0);
        QTest::newRow("bounded") << QByteArray("timeout=99999999999") << std::optional(3600);
        QTest::newRow("negative") << QByteArray("timeout=-3") << std::optional<int>();
        QTest::newRow("not a number") << QByteArray("timeout=soon") << std::optional<int>();
        QTest::newRow("no timeout") << QByteArray("max=5") << std::optional<int>();
        QTest::newRow("empty") << QByteArray() << std::optional<int>();
    }

    void halfTheServersTimeLessASecond()
    {
        QFETCH(QByteArray, header);
        QFETCH(std::optional<int>, seconds);
        QCOMPARE(KeepAliveHint::idleSeconds(header), seconds);
    }

    void initTestCase()
    {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
        m_elsewhere = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                       &m_backend.certificates().trusted());
        QVERIFY(m_elsewhere->listen());
    }

    // The first answer teaches the manager the origin's time; later requests to that origin
    // keep their connection no longer, and another origin's requests are left as they were.
    void requestsToAnOriginTakeItsTime()
    {
        ScriptedServer &server = m_backend.server();
        server.setDefaultAnswer(keptAliveFor("timeout=2, max=5"));
        m_elsewhere->setDefaultAnswer(ScriptedServer::json(200, R"({"data": []})"));

        QCOMPARE(idleLimitOfAGetTo(server.origin()), QVariant());
        QCOMPARE(idleLimitOfAGetTo(server.origin()), QVariant(0));
        QCOMPARE(idleLimitOfAGetTo(m_elsewhere->origin()), QVariant());

        // A new announcement replaces the old one.
        server.setDefaultAnswer(keptAliveFor("timeout=10"));
        QCOMPARE(idleLimitOfAGetTo(server.origin()), QVariant(0));
        QCOMPARE(idleLimitOfAGetTo(server.origin()), QVariant(4));
    }
};

QUORVEL_TEST_MAIN(IdleConnectionsTest)
#include "tst_idle_connections.moc"
