/*
 * Divides by 60 for minutes and remainder, so 125 gives "02:05" and 6000 gives "100:00".
 */
#include "presentation/screens/auth/min_and_sec.h"

QString MinAndSec::minSec(int seconds)
{
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}
