#pragma once

#include <QList>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

// Where the chapter keys go from a position, given the chapters' starts in order.
namespace ChapterSteps {

// Back: to the start of the chapter playing, or, within `backGraceUs` of that start (the
// student just got there), to the one before.
inline constexpr qint64 backGraceUs = 2'000'000;
// Forward: past a start the player has only just reached (a seek lands a little short).
inline constexpr qint64 forwardGraceUs = 500'000;

std::optional<qint64> previousStart(const QList<qint64> &starts, qint64 position);
std::optional<qint64> nextStart(const QList<qint64> &starts, qint64 position);

// The starts of a view's chapter list (maps with "start", microseconds), in order.
QList<qint64> startsOf(const QVariantList &chapters);

} // namespace ChapterSteps
