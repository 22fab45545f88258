/*
 * Counts down to the moment a new code may be asked for and passes a typed code on. Each tick
 * lowers the count; at zero resend() opens, and using it refills the count and restarts the timer.
 * The requests are AuthCubit's and are started here without waiting for their outcome.
 */
#include "presentation/screens/auth/otp_screen_state.h"

#include "core/utils/app_timer.h"
#include "presentation/screens/auth/cubit/auth_cubit.h"
#include "presentation/screens/auth/min_and_sec.h"

using namespace std::chrono_literals;

OtpScreenState::OtpScreenState(QObject *parent)
    : QObject(parent), m_countdown(AppTimer::create(this))
{
    connect(m_countdown, &AppTimer::timeout, this, &OtpScreenState::tick);
}

QString OtpScreenState::resendLabel() const
{
    return QStringLiteral("Resend Code ") + MinAndSec::minSec(m_remainingSeconds);
}

void OtpScreenState::startTimer()
{
    m_countdown->stop();
    m_countdown->start(1s, true);
}

void OtpScreenState::tick()
{
    if (m_remainingSeconds == 0) {
        // Reaching 0 does not stop the timer, the next tick does: from 120, that is the 121st.
        m_countdown->stop();
        return;
    }
    --m_remainingSeconds;
    emit remainingSecondsChanged();
}

void OtpScreenState::resend()
{
    if (!canResend())
        return;
    AuthCubit::instance()->sendOtp();
    m_remainingSeconds = waitSeconds;
    emit remainingSecondsChanged();
    startTimer();
}

void OtpScreenState::verify(const QString &code)
{
    AuthCubit *auth = AuthCubit::instance();
    auth->registerRequest()->setCode(code);
    auth->registerUser();
}
