/*
 * Splits microseconds into clock fields, with the sign handled apart so that no field turns
 * negative: -3'723'000'005 gives "-1:02:03.000005".
 */
#include "position_text.h"

QString positionText(qint64 positionUs)
{
    const qint64 magnitude = positionUs < 0 ? -positionUs : positionUs;
    const qint64 seconds = magnitude / 1'000'000;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(positionUs < 0 ? QStringLiteral("-") : QString())
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 1'000'000, 6, 10, QLatin1Char('0'));
}
