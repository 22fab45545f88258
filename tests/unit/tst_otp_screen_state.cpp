/*
 * Runs the code screen's state against timers moved by hand and a server address where requests
 * fail. Ticks drive the countdown from 120 to zero, which decides whether resend() does anything.
 * Both resend() and verify() go through the shared AuthCubit, so their outcome is read from its
 * stateChanged signal. In each case that drives the countdown, ManualTimers comes before the
 * screen state, and startTimer() before last() is asked for the timer.
 */
#include "data/sources/api/api_service.h"
#include "manual_timer.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "presentation/screens/auth/min_and_sec.h"
#include "presentation/screens/auth/otp_screen_state.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

// The code screen's countdown before a new code may be asked for, driven by a test timer.
class TestOtpScreenState : public QObject
{
    Q_OBJECT

    // Lets `seconds` seconds pass on the screen's countdown.
    static void pass(ManualTimer *countdown, int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            countdown->elapse();
    }

private slots:
    void initTestCase()
    {
        // Requests go to a port nobody listens on: they fail at once, without a message.
        QTcpServer probe;
        // Without a port given, the system picks a free one; closing the probe leaves that port
        // without a listener.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        ApiService::instance()->setBaseUrl(
            QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port)));
    }

    void minSec_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("9") << 9 << "00:09";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("60") << 60 << "01:00";
        QTest::newRow("75") << 75 << "01:15";
        QTest::newRow("120") << 120 << "02:00";
        QTest::newRow("3599") << 3599 << "59:59";
        // Minutes are not turned into hours: 6000 / 60 = 100 gives three digits.
        QTest::newRow("6000") << 6000 << "100:00";
    }

    void minSec()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(MinAndSec::minSec(seconds), text);
    }

    void countsDownOncePerSecondToZero()
    {
        ManualTimers timers;
        OtpScreenState otp;
        QCOMPARE(otp.remainingSeconds(), 120);
        QCOMPARE(otp.resendLabel(), QStringLiteral("Resend Code 02:00"));
        QVERIFY(!otp.canResend());

        otp.startTimer();
        ManualTimer *countdown = timers.last();
        QVERIFY(countdown && countdown->isActive());
        QCOMPARE(countdown->interval(), 1000ms);
        QVERIFY(countdown->repeating());

        pass(countdown, 1);
        QCOMPARE(otp.resendLabel(), QStringLiteral("Resend Code 01:59"));
        // 1 + 118 = 119 ticks leave 120 - 119 = 1 second, the last moment at which resending is
        // still refused.
        pass(countdown, 118);
        QCOMPARE(otp.remainingSeconds(), 1);
        QVERIFY(!otp.canResend());
        pass(countdown, 1);
        QCOMPARE(otp.resendLabel(), QStringLiteral("Resend Code 00:00"));
        QVERIFY(otp.canResend());

        // At zero the next tick stops the countdown and nothing goes below zero.
        pass(countdown, 1);
        QVERIFY(!countdown->isActive());
        QCOMPARE(otp.remainingSeconds(), 0);
    }

    void resendIsRefusedBeforeZero()
    {
        ManualTimers timers;
        OtpScreenState otp;
        otp.startTimer();
        ManualTimer *countdown = timers.last();
        pass(countdown, 30);
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);

        otp.resend();
        QCOMPARE(otp.remainingSeconds(), 90);
        // Still the one start from startTimer(): a refused resend must not restart the countdown.
        QCOMPARE(countdown->starts(), 1);
        // Waits 300 ms for a state that must not come, since no request may have been sent.
        QVERIFY(!states.wait(300));
    }

    void resendAsksForACodeAndStartsAgainFrom120()
    {
        ManualTimers timers;
        OtpScreenState otp;
        otp.startTimer();
        ManualTimer *countdown = timers.last();
        // 120 ticks reach zero, and one more stops the timer.
        pass(countdown, 121);
        QVERIFY(!countdown->isActive());
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);

        otp.resend();
        QCOMPARE(otp.resendLabel(), QStringLiteral("Resend Code 02:00"));
        QVERIFY(!otp.canResend());
        // The same timer is started again, so the pointer taken before resend() stays in use.
        QVERIFY(countdown->isActive());
        // Pressed at once after enabling, the new countdown still steps one second per tick.
        pass(countdown, 1);
        QCOMPARE(otp.remainingSeconds(), 119);

        // The code request went out (and failed: nobody listens).
        QVERIFY(states.wait(5000));
        QCOMPARE(states.first().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::SendOtpErrorState);
    }

    void verifySendsWhateverWasTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        QTest::newRow("three characters") << "12a";
        QTest::newRow("six characters") << "123456";
    }

    void verifySendsWhateverWasTyped()
    {
        QFETCH(QString, code);
        OtpScreenState otp;
        QSignalSpy states(AuthCubit::instance(), &AuthCubit::stateChanged);
        otp.verify(code);
        // The code is in the request as soon as verify() returns. It is compared as an optional,
        // so the empty code must be present as a value, not left out.
        QCOMPARE(AuthCubit::instance()->registerRequest()->request().code, std::optional(code));
        // Waiting for the failure also keeps this row's late answer from reaching the next row's
        // spy, as AuthCubit is shared.
        QVERIFY(states.wait(5000));
        QCOMPARE(states.first().at(0).value<AuthCubit::State>(),
                 AuthCubit::State::RegisterErrorState);
    }

    void closingTheScreenStopsTheCountdown()
    {
        ManualTimers timers;
        auto otp = std::make_unique<OtpScreenState>();
        otp->startTimer();
        // QPointer turns null when its object is destroyed, so the check below proves that the
        // timer went with the screen and was not merely stopped.
        QPointer<ManualTimer> countdown = timers.last();
        otp.reset();
        QVERIFY(!countdown);
    }
};

QUORVEL_TEST_MAIN(TestOtpScreenState)
#include "tst_otp_screen_state.moc"
