#include "play_pause_morph.h"

#include <array>

namespace {

using Quad = std::array<QPointF, 4>;

// Corners clockwise from the top left, on the 24-unit grid of the icon font's glyphs. The
// triangle is cut at its middle so that each half has the corners of one pause bar.
constexpr Quad playLeft{{{8, 5}, {13.5, 8.5}, {13.5, 15.5}, {8, 19}}};
constexpr Quad playRight{{{13.5, 8.5}, {19, 12}, {19, 12}, {13.5, 15.5}}};
constexpr Quad pauseLeft{{{6, 5}, {10, 5}, {10, 19}, {6, 19}}};
constexpr Quad pauseRight{{{14, 5}, {18, 5}, {18, 19}, {14, 19}}};

QList<QPointF> outline(const Quad &from, const Quad &to, qreal progress, qreal size)
{
    const qreal scale = size / 24;
    QList<QPointF> points;
    for (std::size_t i = 0; i < from.size(); ++i)
        points.append((from[i] + (to[i] - from[i]) * progress) * scale);
    // Not closed by repeating the first corner: the fill closes the outline itself, and Qt 6.4's
    // triangulator leaves the play triangle's right half empty under the odd-even rule when the
    // outline ends where it starts.
    return points;
}

} // namespace

PlayPauseMorph::PlayPauseMorph(QObject *parent) : QObject(parent) {}

void PlayPauseMorph::setProgress(qreal progress)
{
    progress = qBound(0.0, progress, 1.0);
    if (qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    emit shapeChanged();
}

void PlayPauseMorph::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    emit shapeChanged();
}

QList<QPointF> PlayPauseMorph::first() const
{
    return outline(playLeft, pauseLeft, m_progress, m_size);
}

QList<QPointF> PlayPauseMorph::second() const
{
    return outline(playRight, pauseRight, m_progress, m_size);
}
