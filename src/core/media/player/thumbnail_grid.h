#pragma once

#include <QHash>
#include <QImage>
#include <QSet>

#include <optional>

// Pictures of a lesson's moments for the seek bar, one per point of a grid of fixed steps (the
// pointer's time is shown as the nearest point), kept in memory up to a bound. Which point to
// decode next starts at the pointer and goes outwards, one step forward then one back, so the
// picture under the pointer comes first and those beside it follow while it rests. When full,
// the picture used longest ago goes.
class ThumbnailGrid
{
public:
    static constexpr qint64 defaultStepUs = 5'000'000;
    // 160 × 90 pictures of 4 bytes a pixel: 56 KiB each, under 7 MiB for all.
    static constexpr int defaultCapacity = 120;
    // How far either side of the pointer pictures are made ahead of it, in steps.
    static constexpr int defaultReach = 3;
    // The last point stands this far before the end, where a frame is still to be found.
    static constexpr qint64 endMarginUs = 100'000;

    explicit ThumbnailGrid(qint64 stepUs = defaultStepUs, int capacity = defaultCapacity,
                           int reach = defaultReach);

    // The media's length; the grid's points run from 0 to it. Pictures already kept stay: their
    // times do not depend on the length.
    void setDuration(qint64 durationUs);
    int pointCount() const;
    // The point nearest to the time, held inside the grid; -1 while the length is unknown.
    int pointAt(qint64 timeUs) const;
    // The moment a point's picture shows.
    qint64 timeOf(int point) const;

    // The next point to decode for a pointer resting at `pointer`: the nearest within reach that
    // has no picture yet and is not being decoded; none when all of them have one.
    std::optional<int> nextToFill(int pointer) const;
    void setDecoding(int point, bool decoding);

    // Keeps the point's picture (a null one for a point that gave none, so that it is not asked
    // for again), letting the least recently used go beyond the bound.
    void store(int point, const QImage &picture);
    bool has(int point) const { return m_pictures.contains(point); }
    // The point's picture, null when there is none; counts as a use.
    QImage take(int point);
    int size() const { return int(m_pictures.size()); }
    void clear();

private:
    struct Entry
    {
        QImage picture;
        quint64 lastUse = 0;
    };

    qint64 m_step;
    int m_capacity;
    int m_reach;
    qint64 m_duration = 0;
    QHash<int, Entry> m_pictures;
    QSet<int> m_decoding;
    quint64 m_uses = 0;
};
