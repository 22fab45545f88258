/*
 * Drives registration, sign-in, sign-out and start-up through the program's shared objects, then
 * checks what each step leaves behind: the open routes, the snack message, the token in memory and
 * the token in the secret store. Qt Test runs the slots in the order they are declared, and they
 * build on each other: registration creates the account that later tests sign in with, and the
 * sign-in test leaves the token that the restart test needs. Outcomes arrive as AuthCubit states,
 * caught by a signal spy and taken one at a time. The restart test runs this same executable again
 * as a child process, marked by an environment variable.
 */
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "manual_timer.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "presentation/screens/auth/otp_screen_state.h"
#include "reference_accounts.h"
#include "splash_run.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qt6keychain/keychain.h>

using namespace std::chrono_literals;

namespace {

// Set in the child process of the restart test: the address it must find signed in.
constexpr char childVariable[] = "QUORVEL_ACCOUNT_FLOW_CHILD_EMAIL";

// An unset and an empty variable both count as the parent process.
bool isChild()
{
    return !qEnvironmentVariableIsEmpty(childVariable);
}

// What the real secret store holds under the program's token entry; none when nothing.
std::optional<QString> tokenInSecretStore()
{
    // Asks QKeychain directly instead of CacheHelper, so the checks don't rest on the code they
    // test. The service name and key must match those the program writes under.
    QKeychain::ReadPasswordJob job(QCoreApplication::applicationName());
    // The job lives on the stack, while QKeychain jobs delete themselves after finishing unless
    // told not to.
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("token"));
    QSignalSpy finished(&job, &QKeychain::Job::finished);
    job.start();
    // A timeout, a missing entry and any other read error all come back as nullopt.
    if (!finished.wait(10000) || job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

// Waits for the holder's next state and returns it.
std::optional<AuthCubit::State> nextState(QSignalSpy &states, int timeoutMs = 20000)
{
    // States already recorded are used up before any waiting, and each call removes the one it
    // returns. The spy must therefore exist before the action that is watched. A timeout gives
    // nullopt, which equals no state, so a comparison with an expected state fails.
    if (states.isEmpty() && !states.wait(timeoutMs))
        return std::nullopt;
    return states.takeFirst().at(0).value<AuthCubit::State>();
}

} // namespace

// The account flow with the real client objects against the reference back-end over HTTPS,
// and the real secret store.
class TestAccountFlow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    // Set by registerWithTwoImages and empty until then. Qt Test uses one object for all slots, so
    // the value carries over to the later tests.
    QString m_email;
    const QString m_password = QStringLiteral("correct horse 42");

    // Fills the pending registration as the registration pane does.
    void fillRegistration(const QString &email)
    {
        // This request belongs to the AuthCubit singleton and outlives the test that fills it,
        // until a registration succeeds or renew() is called.
        RegisterRequestFields *request = AuthCubit::instance()->registerRequest();
        request->setName(QStringLiteral("Test Student"));
        request->setEmail(email);
        request->setPhone(QStringLiteral("01012345678"));
        request->setPassword(m_password);
        request->setPasswordConfirmation(m_password);
        request->setIdentificationCard(ReferenceAccounts::imageFile(
            m_files.path(), QStringLiteral("national-id.png"), Qt::darkCyan));
        request->setMoneyReceipt(ReferenceAccounts::imageFile(
            m_files.path(), QStringLiteral("receipt.jpg"), Qt::darkYellow));
    }

    static void showScreens(const QStringList &routes)
    {
        // Drops the routes left by the previous test, then stacks the given ones in order, the
        // last on top.
        Navigator::instance()->reset();
        for (const QString &route : routes)
            Navigator::instance()->pushNamed(route);
    }

    static bool login(const QString &email, const QString &password)
    {
        // The spy comes before the call so that a state emitted during it is not lost. The result
        // is false for a timeout as well as for a refusal, so a test that expects a refusal must
        // also check the message.
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        AuthCubit::instance()->login(email, password);
        return nextState(states) == AuthCubit::State::LoginSuccessState;
    }

private slots:
    void initTestCase()
    {
        // Returns instead of skipping: a QSKIP in initTestCase would skip the child's test too.
        // The child does its own set-up in childStartsSignedIn.
        if (isChild())
            return;
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QFAIL(qPrintable(why));
        QCoro::waitFor(CacheHelper::init());
        QVERIFY2(CacheHelper::isRemembered(), "these tests need the real secret store");
    }

    // Registration pane → code request → code from the e-mail → verify → back on the sign-in
    // screen with the back-end's message and a new, empty request.
    void registerWithTwoImages()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        m_email = ReferenceAccounts::newEmail(QStringLiteral("student"));
        showScreens({QStringLiteral("auth"), QStringLiteral("otp")});
        fillRegistration(m_email);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);

        AuthCubit::instance()->sendOtp();
        QCOMPARE(nextState(states), AuthCubit::State::SendOtpSuccessState);
        const QString code = ReferenceAccounts::codeFromOutbox(m_email);
        QVERIFY(!code.isEmpty());

        OtpScreenState otp;
        otp.verify(code);
        QCOMPARE(nextState(states), AuthCubit::State::RegisterSuccessState);
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
        QVERIFY(Alerts::instance()->snackShown());
        QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::success);
        QCOMPARE(Alerts::instance()->snackMessage(),
                 QStringLiteral("Your account has been created. You can sign in now."));
        // Compared with a default-built request, so no typed field, password or image may remain.
        QCOMPARE(AuthCubit::instance()->registerRequest()->request(), RegisterRequest{});
    }

    // After a refused code the student stays on the code screen with everything typed still there.
    // The address is a fresh one, so m_email is left alone.
    void aWrongCodeKeepsTheRequest()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        showScreens({QStringLiteral("auth"), QStringLiteral("otp")});
        fillRegistration(ReferenceAccounts::newEmail(QStringLiteral("student")));
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        AuthCubit::instance()->sendOtp();
        QCOMPARE(nextState(states), AuthCubit::State::SendOtpSuccessState);
        const RegisterRequest before = AuthCubit::instance()->registerRequest()->request();

        const QString sent = ReferenceAccounts::codeFromOutbox(*before.email);
        // Differs from the sent code whatever that is: for 482913 it is 000000, and for 000000 it
        // is 111111.
        const QString wrong =
            sent == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        OtpScreenState otp;
        otp.verify(wrong);
        QCOMPARE(nextState(states), AuthCubit::State::RegisterErrorState);
        QCOMPARE(Navigator::instance()->routeNames(),
                 (QStringList{QStringLiteral("auth"), QStringLiteral("otp")}));
        RegisterRequest expected = before;
        // The code is taken from the request as it is now, which leaves it out of the comparison;
        // every other field must be unchanged.
        expected.code = AuthCubit::instance()->registerRequest()->request().code;
        QCOMPARE(AuthCubit::instance()->registerRequest()->request(), expected);
        // Equality alone would also hold if both copies lacked the images.
        QVERIFY(expected.identificationCard && expected.moneyReceipt);
        AuthCubit::instance()->registerRequest()->renew();
    }

    void aWrongPasswordShowsTheBackendsMessageAndStoresNothing()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        QVERIFY(!m_email.isEmpty());
        // Clears the store and then the memory, so a token found after the refused sign-in could
        // not be a leftover.
        QCoro::waitFor(CacheHelper::removeData());
        Utils::instance()->setAuthToken(QString());
        showScreens({QStringLiteral("auth")});

        QVERIFY(!login(m_email, QStringLiteral("not the password")));
        QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::failed);
        QCOMPARE(Alerts::instance()->snackMessage(),
                 QStringLiteral("These credentials do not match our records."));
        QCOMPARE(CacheHelper::loadData(), std::nullopt);
        QCOMPARE(tokenInSecretStore(), std::nullopt);
        QCOMPARE(Utils::instance()->authToken(), QString());
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    }

    void signInOpensHomeAndKeepsTheTokenInTheSecretStore()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        QVERIFY(!m_email.isEmpty());
        showScreens({QStringLiteral("auth")});

        // Typed with blanks around the address; the password goes as typed, spaces included.
        QVERIFY(login(QStringLiteral("  ") + m_email + QStringLiteral(" "), m_password));
        // Home has replaced the sign-in screen instead of being stacked on it.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("home_layout")});
        const QString token = Utils::instance()->authToken();
        QVERIFY(!token.isEmpty());
        QVERIFY(Utils::instance()->currentUser());
        QCOMPARE(Utils::instance()->currentUser()->email, std::optional(m_email));
        // Polled, because the write to the store may end after the success state is announced. The
        // token stays there for the restart test.
        QTRY_COMPARE_WITH_TIMEOUT(tokenInSecretStore(), std::optional(token), 10000);
    }

    // A new root in a new process, with the same secret store: the splash finds the token and
    // opens the home layout with the user's record.
    void aRestartWithTheStoredTokenOpensHome()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        QVERIFY(tokenInSecretStore());
        QProcess child;
        // The child keeps the parent's whole environment and gains the one variable that makes
        // isChild() true.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), m_email);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The argument names the single test function the child is to run.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("childStartsSignedIn")});
        QVERIFY(child.waitForFinished(120000));
        // An exit code means something only after a normal exit, so this is checked first. Qt Test
        // then returns 0 when no test failed.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    // The child's part of the restart: the real start-up and root window.
    void childStartsSignedIn()
    {
        const QString email = qEnvironmentVariable(childVariable);
        if (email.isEmpty())
            QSKIP("runs only as the child of aRestartWithTheStoredTokenOpensHome");
        QString why;
        QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
        // Created before the window, so that the splash's wait is a timer that the test ends by
        // hand.
        ManualTimers timers;
        UiFixture ui;
        QVERIFY(ui.start());
        QVERIFY(ui.waitFor(QStringLiteral("SplashScreen")));
        ManualTimer *wait = timers.waitForRunning(20000);
        QVERIFY(wait);
        // Checked while the wait is still pending: the token and the user's record are restored
        // before home opens.
        QVERIFY(!Utils::instance()->authToken().isEmpty());
        QVERIFY(Utils::instance()->currentUser());
        QCOMPARE(Utils::instance()->currentUser()->email, std::optional(email));
        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("home_layout")});
    }

    // A stored token that the back-end no longer accepts: the refusal signs out at once, and the
    // splash's pending replacement must not bring the home layout back.
    void aRevokedTokenEndsOnSignIn()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        showScreens({QStringLiteral("auth")});
        QVERIFY(login(m_email, m_password));
        const QString revoked = Utils::instance()->authToken();
        AuthCubit::instance()->logout();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance()->routeNames(),
                                  QStringList{QStringLiteral("auth")}, 20000);
        // The sign-out must have emptied the store before the old token is put back, or its late
        // removal could delete that token again.
        QTRY_COMPARE_WITH_TIMEOUT(tokenInSecretStore(), std::nullopt, 10000);
        QVERIFY(QCoro::waitFor(CacheHelper::saveData(revoked)));

        ManualTimers timers;
        SplashRun splash(timers);
        ManualTimer *wait = splash.wait(20000);
        QVERIFY(wait);
        // The sign-in screen is already open although the splash's wait has not elapsed.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
        QCOMPARE(Utils::instance()->authToken(), QString());
        QCOMPARE(Alerts::instance()->snackKind(), Alerts::SnakState::failed);

        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
        QTRY_COMPARE_WITH_TIMEOUT(tokenInSecretStore(), std::nullopt, 10000);
    }

    void withoutATokenTheSplashOpensSignInAfterTheWait()
    {
        if (isChild())
            QSKIP("runs in the parent process");
        QCoro::waitFor(CacheHelper::removeData());
        ManualTimers timers;
        SplashRun splash(timers);
        ManualTimer *wait = splash.wait();
        QVERIFY(wait);
        // With no token nothing cuts the wait short: the splash route stays until the timer
        // elapses.
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("/")});
        wait->elapse();
        QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
    }
};

QUORVEL_TEST_MAIN(TestAccountFlow)
#include "tst_account_flow.moc"
