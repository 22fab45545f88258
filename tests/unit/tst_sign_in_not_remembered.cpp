// Without a secret store the sign-in still works for the run, and the user is told once that it
// will not be remembered.
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestSignInNotRemembered : public QObject
{
    Q_OBJECT

    ScriptedBackend m_backend;

    // Signs in with a scripted reply carrying the given token. It is true only if a state change
    // arrives within 20 s and the first one recorded is the success; any other first state makes
    // it false.
    bool signIn(const QByteArray &token)
    {
        // Queued before login() sends its request, so that the answer is there when the request
        // comes in.
        m_backend.server().enqueue(
            ScriptedServer::json(200, R"({"id":"1","token":")" + token + R"("})"));
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        AuthCubit::instance()->login(QStringLiteral("mona@example.com"), QStringLiteral("secret"));
        return states.wait(20000) && states.first().at(0).value<AuthCubit::State>() ==
                                         AuthCubit::State::LoginSuccessState;
    }

private slots:
    void initTestCase()
    {
        // No session bus, so no secret service to talk to.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
        CacheHelper::setCallTimeout(2s);
        QCoro::waitFor(CacheHelper::init());
        // The precondition of the whole test: had a secret store been found, there would be
        // nothing to tell the user.
        QVERIFY(!CacheHelper::isRemembered());
        Alerts::instance()->setSnackDuration(600000);
    }

    void toldOnceAtTheFirstSignIn()
    {
        // One spy spans both sign-ins, which is why they share a slot: the count must reach 1 at
        // the first and stay there.
        QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);
        QVERIFY(signIn("first"));
        QCOMPARE(Utils::instance()->authToken(), QStringLiteral("first"));
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().at(0).value<Alerts::SnakState>(), Alerts::SnakState::failed);
        QVERIFY(snacks.first().at(1).toString().contains(QStringLiteral("sign in again")));

        // The new token replaces the old one although neither is remembered.
        QVERIFY(signIn("second"));
        QCOMPARE(Utils::instance()->authToken(), QStringLiteral("second"));
        QCOMPARE(snacks.size(), 1);
    }
};

QUORVEL_TEST_MAIN(TestSignInNotRemembered)
#include "tst_sign_in_not_remembered.moc"
