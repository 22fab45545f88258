/*
 * Formats microseconds as a stamp, dropping fractions: 3,725,900,000 is 3725 s, "01:02:05";
 * negative positions give "00:00:00".
 */
#include "presentation/screens/videos/notes/note_stamp.h"

QString noteStamp(qint64 positionUs)
{
    const qint64 seconds = qMax<qint64>(0, positionUs) / 1'000'000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
