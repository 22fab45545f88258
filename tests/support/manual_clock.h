#pragma once

#include "core/utils/app_clock.h"

#include <chrono>

// A clock that stands still until the test moves it. Installed for the object's lifetime.
class ManualClock
{
public:
    ManualClock()
    {
        AppClock::setSource([this] { return m_now; });
    }
    ~ManualClock() { AppClock::setSource({}); }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    // Not zero, so that "no time passed since zero" is never mistaken for a start value.
    std::chrono::milliseconds m_now{1'000'000};
};
