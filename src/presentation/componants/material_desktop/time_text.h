#pragma once

#include <QString>
#include <QtGlobal>

namespace TimeText {

// A time in microseconds, written in the form its reference needs: "DDD:HH:MM:SS" for a
// reference longer than one day, "HH:MM:SS" longer than one hour, "MM:SS" otherwise. Fields are
// zero-padded whole units; exactly one hour or one day keeps the shorter form.
QString format(qint64 value, qint64 reference);

} // namespace TimeText
