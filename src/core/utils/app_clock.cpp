/*
 * Answers time queries from a replaceable source kept in one function-local static, which both
 * methods reach through source(); without one it reads std::chrono::steady_clock.
 */
#include "core/utils/app_clock.h"

namespace {

AppClock::Source &source()
{
    static AppClock::Source current;
    return current;
}

} // namespace

std::chrono::milliseconds AppClock::now()
{
    if (source())
        return source()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void AppClock::setSource(Source newSource)
{
    source() = std::move(newSource);
}
