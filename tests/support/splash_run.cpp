/*
 * Starts the splash state once the shared navigator holds only "/".
 */
#include "splash_run.h"

#include "core/routes/navigator.h"

SplashRun::SplashRun(const ManualTimers &timers) : m_timers(timers)
{
    Navigator::instance()->reset();
    Navigator::instance()->pushNamed(QStringLiteral("/"));
    m_state.start();
}
