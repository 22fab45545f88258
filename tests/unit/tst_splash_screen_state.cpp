#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "data/sources/local/cache_helper.h"
#include "splash_run.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

// The splash's run: the start-route decision, the wait counted from it, and the replacement of
// the splash, with the wait driven by a test timer. The back-end here is a local port that
// either refuses connections or accepts and keeps silent until the test hangs up.
class TestSplashScreenState : public QObject
{
    Q_OBJECT

    QTcpServer m_silentServer; // answers when the test writes the answer
    quint16 m_refusingPort = 0;

    static void useBackendAt(quint16 port)
    {
        ApiService::instance()->setBaseUrl(
            QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port)));
    }

    static void storeToken(const QString &token)
    {
        if (token.isEmpty())
            QCoro::waitFor(CacheHelper::removeData());
        else
            QCoro::waitFor(CacheHelper::saveData(token));
    }

private slots:
    void initTestCase()
    {
        CacheHelper::setCallTimeout(2s);
        QCoro::waitFor(CacheHelper::init());
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        m_refusingPort = probe.serverPort();
        probe.close();
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
    }

    void init()
    {
        Utils::instance()->setCurrentUser(UserModel{});
        useBackendAt(m_refusingPort);
    }

    void withoutTokenOpensSignInAfterTheWait()
    {
        storeToken(QString());
        ManualTimers timers;
        SplashRun splash(timers);

        ManualTimer *wait = splash.wait();
        QVERIFY(wait);
        QCOMPARE(wait->interval(), 3000ms);
        QVERIFY(!wait->repeating());
        QCOMPARE(Utils::instance()->authToken(), QString());
        // Nothing moves before the wait is over.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("/")});

        wait->elapse();
        // The splash is replaced: nothing to go back to.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    }

    void withTokenOpensHomeEvenWhenTheBackendCannotBeReached()
    {
        storeToken(QStringLiteral("stored-token"));
        ManualTimers timers;
        SplashRun splash(timers);

        ManualTimer *wait = splash.wait();
        QVERIFY(wait);
        QCOMPARE(Utils::instance()->authToken(), QStringLiteral("stored-token"));
        QCOMPARE(Utils::instance()->currentUser(), std::nullopt);
        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("home_layout")});
    }

    void theWaitBeginsWhenTheAnswerHasArrived()
    {
        storeToken(QStringLiteral("stored-token"));
        useBackendAt(m_silentServer.serverPort());
        ManualTimers timers;
        SplashRun splash(timers);

        QTRY_VERIFY_WITH_TIMEOUT(m_silentServer.hasPendingConnections(), 5000);
        std::unique_ptr<QTcpSocket> peer(m_silentServer.nextPendingConnection());
        QVERIFY(peer);
        // The user-data request has arrived and waits for its answer: no wait has started yet.
        QByteArray received;
        QTRY_VERIFY((received += peer->readAll()).contains("\r\n\r\n"));
        QVERIFY(!timers.last() || !timers.last()->isActive());

        const QByteArray user =
            R"({"id":"7","name":"Mona","email":"mona@example.com","token":"stored-token"})";
        peer->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                    "Content-Length: " +
                    QByteArray::number(user.size()) + "\r\n\r\n" + user);
        ManualTimer *wait = splash.wait();
        QVERIFY(wait);
        QVERIFY(Utils::instance()->currentUser());
        QCOMPARE(Utils::instance()->currentUser()->email,
                 std::optional(QStringLiteral("mona@example.com")));
        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("home_layout")});
    }

    // A refused token signs out (the stack becomes just "auth") before the wait is over; the
    // wait must then not put the home layout on top.
    void noReplacementOnceTheSplashHasGone()
    {
        storeToken(QStringLiteral("stored-token"));
        ManualTimers timers;
        SplashRun splash(timers);
        ManualTimer *wait = splash.wait();
        QVERIFY(wait);

        Utils::removeToken();
        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    }

    void runsOnce()
    {
        storeToken(QString());
        ManualTimers timers;
        SplashRun splash(timers);
        splash.state().start();
        ManualTimer *wait = splash.wait();
        QVERIFY(wait);
        QCOMPARE(wait->starts(), 1);
    }
};

QUORVEL_TEST_MAIN(TestSplashScreenState)
#include "tst_splash_screen_state.moc"
