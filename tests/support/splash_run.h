#pragma once

#include "manual_timer.h"
#include "presentation/screens/splash/splash_screen_state.h"

// The splash's run as the route "/" starts it, its wait on the test's timers: the stack holds
// just "/" and the splash has started; wait() is the wait it began once it knew where to go.
//   ManualTimers timers;
//   SplashRun splash(timers);
//   ManualTimer *wait = splash.wait();
class SplashRun
{
public:
    explicit SplashRun(const ManualTimers &timers);

    SplashScreenState &state() { return m_state; }
    // Null when no wait started within the time.
    ManualTimer *wait(int timeoutMs = 5000) const { return m_timers.waitForRunning(timeoutMs); }

private:
    const ManualTimers &m_timers;
    SplashScreenState m_state;
};
