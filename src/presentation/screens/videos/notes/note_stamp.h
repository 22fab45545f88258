#pragma once

#include <QString>
#include <QtGlobal>

// A note's place in its lesson as "hh:mm:ss", whole seconds, the same form for every lesson so
// that stamps read alike in every list.
QString noteStamp(qint64 positionUs);
