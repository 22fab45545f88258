#pragma once

#include <chrono>
#include <functional>

// The time of day the program compares user events against (two clicks close enough to count as
// a double click). Tests put a clock of their own in place and move it themselves.
class AppClock
{
public:
    using Source = std::function<std::chrono::milliseconds()>;

    // Milliseconds of a steady clock, or of the test's clock when one is set.
    static std::chrono::milliseconds now();
    // An empty source brings back the steady clock.
    static void setSource(Source source);
};
