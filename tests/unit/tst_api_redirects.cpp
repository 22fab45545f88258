// Redirects of the REST client: every request carries the bearer token or a password, so a
// redirect to another origin is refused before anything reaches it, and a write follows no
// redirect at all. A second scripted server stands for the other origin and records what
// reaches it.
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "data/sources/api/api_service.h"
#include "data/sources/local/cache_helper.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <functional>

using Operation = std::function<QCoro::Task<std::optional<ApiResponse>>()>;
// Lets the data tables below store the function type in a QVariant.
Q_DECLARE_METATYPE(Operation)

namespace {

// Builds a redirect whose JSON body has no message, so the client has just the status to report.
ScriptedServer::Answer redirectTo(int status, const QUrl &target)
{
    ScriptedServer::Answer answer = ScriptedServer::json(status, "{}");
    answer.headers.append({"Location", target.toEncoded()});
    return answer;
}

// Gives back a function and not a running request: a QCoro task starts as soon as it is created,
// which would be while the table is being filled, before any answer is queued.
Operation readVideos()
{
    return [] {
        return ApiService::instance()->getData(QStringLiteral("secret-token"),
                                               QStringLiteral("videos"));
    };
}

// Passes no token; what must not reach another origin here is the password in the body.
Operation signIn()
{
    return [] {
        return ApiService::instance()->postData(
            QStringLiteral("auth/login"),
            RequestBody{{QStringLiteral("email"), QStringLiteral("s@x.org")},
                        {QStringLiteral("password"), QStringLiteral("secret-password")}});
    };
}

// A write that carries a token, sent with PUT where signIn() uses POST.
Operation changeProfile()
{
    return [] {
        return ApiService::instance()->putData(
            RequestBody{{QStringLiteral("name"), QStringLiteral("N")}},
            QStringLiteral("secret-token"), QStringLiteral("auth/profile"));
    };
}

} // namespace

class ApiRedirectsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusesRedirectsToAnotherOrigin_data();
    void refusesRedirectsToAnotherOrigin();
    void followsAReadsRedirectWithinTheOrigin();
    void followsNoRedirectOfAWrite_data();
    void followsNoRedirectOfAWrite();

private:
    ScriptedBackend m_backend;
    // Created in initTestCase(), because its certificate comes from m_backend, which has to be
    // started first.
    std::unique_ptr<ScriptedServer> m_elsewhere;
};

void ApiRedirectsTest::initTestCase()
{
    QString why;
    QVERIFY2(m_backend.start(&why), qPrintable(why));
    QCoro::waitFor(CacheHelper::init());
    // Trusted like the back-end itself: only the origin tells them apart.
    m_elsewhere = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                   &m_backend.certificates().trusted());
    QVERIFY(m_elsewhere->listen());
}

// Both servers forget their requests before each row, so the counts below start at zero.
void ApiRedirectsTest::init()
{
    m_backend.reset();
    m_elsewhere->clearRequests();
}

// The "where" column names the part of the origin that changes: port, host or scheme. The writes
// use 307 and 308, which keep method and body, so following one would pass the password or the
// profile on.
void ApiRedirectsTest::refusesRedirectsToAnotherOrigin_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("where");

    QTest::newRow("302 of a read to another port") << readVideos() << 302 << QStringLiteral("port");
    QTest::newRow("307 of a sign-in to another port") << signIn() << 307 << QStringLiteral("port");
    QTest::newRow("308 of a profile change to another port")
        << changeProfile() << 308 << QStringLiteral("port");
    QTest::newRow("301 of a read to another host") << readVideos() << 301 << QStringLiteral("host");
    QTest::newRow("302 of a read to plain http") << readVideos() << 302 << QStringLiteral("scheme");
}

void ApiRedirectsTest::refusesRedirectsToAnotherOrigin()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QString, where);

    // For the "port" rows this target is used as it stands, with just the path added.
    QUrl target = m_elsewhere->origin();
    if (where == QLatin1String("host")) {
        // The back-end's own port under another name: a follow would show up at the back-end.
        target = m_backend.server().origin();
        target.setHost(QStringLiteral("localhost"));
    } else if (where == QLatin1String("scheme")) {
        target.setScheme(QStringLiteral("http"));
    }
    target.setPath(QStringLiteral("/collect"));
    // Queued before the operation runs, so it answers the first request.
    m_backend.server().enqueue(redirectTo(status, target));

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    QVERIFY(!QCoro::waitFor(operation()));

    // In the "host" row the target is the back-end's own port, so a followed redirect would show
    // here as a second request. The next check covers the rows that point at m_elsewhere.
    QCOMPARE(m_backend.server().requests().size(), 1);
    QVERIFY(m_elsewhere->requests().isEmpty());
    QCOMPARE(snacked.size(), 1);
    // The message carries the status of the redirect itself, for example "Request failed (status
    // 302)".
    QCOMPARE(snacked.first().at(1).toString(),
             QStringLiteral("Request failed (status %1)").arg(status));
    // Matters for the write rows, which show the overlay while they are under way.
    QVERIFY(!MyLoading::instance()->isLoadingShown());
}

// The counterpart to the refusals: a read may follow a redirect as long as scheme, host and port
// stay the same.
void ApiRedirectsTest::followsAReadsRedirectWithinTheOrigin()
{
    QUrl target = m_backend.server().origin();
    // The trailing slash tells the second request from the first, which asks for the same path
    // without it.
    target.setPath(QStringLiteral("/api/v1/videos/"));
    m_backend.server().enqueue(redirectTo(302, target));
    // Answers the followed request; it stays unused if the redirect is not followed.
    m_backend.server().enqueue(ScriptedServer::json(200, R"({"data":[]})"));

    // The first pair of parentheses builds the operation, the second starts the request.
    const auto response = QCoro::waitFor(readVideos()());

    QVERIFY(response);
    QCOMPARE(m_backend.server().requests().size(), 2);
    const ScriptedServer::Request &followed = m_backend.server().requests().at(1);
    QCOMPARE(followed.target, QByteArray("/api/v1/videos/"));
    // Within the origin the token goes along to the new address, since the read needs it there as
    // well.
    QCOMPARE(followed.header("Authorization"), QByteArray("Bearer secret-token"));
}

// 307 and 308 would repeat the write at the new address, while a client may follow a 302 of a POST
// with a GET. None of these may happen.
void ApiRedirectsTest::followsNoRedirectOfAWrite_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");

    QTest::newRow("307 of a sign-in") << signIn() << 307;
    QTest::newRow("302 of a sign-in, which would turn it into a read") << signIn() << 302;
    QTest::newRow("308 of a profile change") << changeProfile() << 308;
}

void ApiRedirectsTest::followsNoRedirectOfAWrite()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);

    // The target stays within the back-end's origin, so the refusal can come only from the request
    // being a write.
    QUrl target = m_backend.server().origin();
    target.setPath(QStringLiteral("/api/v1/elsewhere"));
    m_backend.server().enqueue(redirectTo(status, target));

    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);
    QVERIFY(!QCoro::waitFor(operation()));

    // A followed redirect would land on this same server and make the count two.
    QCOMPARE(m_backend.server().requests().size(), 1);
    QCOMPARE(snacked.size(), 1);
    QCOMPARE(snacked.first().at(1).toString(),
             QStringLiteral("Request failed (status %1)").arg(status));
}

QUORVEL_TEST_MAIN(ApiRedirectsTest)
#include "tst_api_redirects.moc"
