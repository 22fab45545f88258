/*
 * Splits microseconds into zero-padded fields, with the reference choosing the form so that a
 * position and its duration line up.
 */
#include "time_text.h"

namespace TimeText {

QString format(qint64 value, qint64 reference)
{
    constexpr qint64 second = 1'000'000;
    constexpr qint64 hour = 3600 * second;
    constexpr qint64 day = 24 * hour;

    const qint64 seconds = value / second;
    const auto field = [](qint64 number, int width) {
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    };
    const QString minutesAndSeconds = field(seconds / 60 % 60, 2) + u':' + field(seconds % 60, 2);

    if (reference > day)
        return field(seconds / 86400, 3) + u':' + field(seconds / 3600 % 24, 2) + u':' +
               minutesAndSeconds;
    if (reference > hour)
        return field(seconds / 3600, 2) + u':' + minutesAndSeconds;
    // The leading field is not wrapped: a value and reference of exactly one hour give "60:00".
    return field(seconds / 60, 2) + u':' + field(seconds % 60, 2);
}

} // namespace TimeText
