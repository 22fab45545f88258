/*
 * Runs the splash in one line: start() launches decide(), which waits for the route, publishes it
 * and starts the timer, and the timeout replaces the splash with that route.
 */
#include "presentation/screens/splash/splash_screen_state.h"

#include "core/routes/navigator.h"
#include "core/utils/app_timer.h"
#include "presentation/screens/splash/cubit/splash_cubit.h"

#include <QPointer>

namespace {

const QString splashRoute = QStringLiteral("/");

} // namespace

SplashScreenState::SplashScreenState(QObject *parent)
    : QObject(parent), m_wait(AppTimer::create(this))
{
    connect(m_wait, &AppTimer::timeout, this, &SplashScreenState::navigateToHome);
}

void SplashScreenState::start()
{
    if (m_started)
        return;
    m_started = true;
    decide();
}

QCoro::Task<> SplashScreenState::decide()
{
    const QPointer<SplashScreenState> self(this);
    const QString route = co_await SplashCubit::instance()->navigateDirction();
    // The screen may be destroyed during the wait, and the members below must not be touched then.
    if (!self)
        co_return;
    m_decidedRoute = route;
    emit decidedRouteChanged();
    m_wait->start(wait, false);
}

void SplashScreenState::navigateToHome()
{
    Navigator *navigator = Navigator::instance();
    // The current route sits at depth() - 1. An index outside the list yields an empty name, which
    // also ends here.
    if (navigator->routeNames().value(navigator->depth() - 1) != splashRoute)
        return;
    navigator->pushReplacementNamed(m_decidedRoute);
}
