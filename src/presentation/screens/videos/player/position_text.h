#pragma once

#include <QString>

// A position as hours:minutes:seconds with six decimals, e.g. "0:01:23.500000".
QString positionText(qint64 positionUs);
