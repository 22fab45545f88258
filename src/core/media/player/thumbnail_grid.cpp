/*
 * Maps times to points on a fixed grid and keeps their pictures in a bounded cache. nextToFill
 * proposes a point, setDecoding marks it as under way, and store ends that mark and files the
 * result. A counter that rises with each store and each successful `take` orders the entries by
 * last use.
 */
#include "core/media/player/thumbnail_grid.h"

#include <algorithm>

ThumbnailGrid::ThumbnailGrid(qint64 stepUs, int capacity, int reach)
    : m_step(std::max<qint64>(stepUs, 1)), m_capacity(std::max(capacity, 1)),
      m_reach(std::max(reach, 0))
{
}

void ThumbnailGrid::setDuration(qint64 durationUs)
{
    m_duration = std::max<qint64>(durationUs, 0);
}

int ThumbnailGrid::pointCount() const
{
    return m_duration > 0 ? int(m_duration / m_step) + 1 : 0;
}

int ThumbnailGrid::pointAt(qint64 timeUs) const
{
    if (pointCount() == 0)
        return -1;
    // Half a step is added to round to the nearest: with 5 s steps, 7.4 s gives 9.9 / 5 = 1 and
    // 7.5 s gives 2.
    const qint64 nearest = (std::max<qint64>(timeUs, 0) + m_step / 2) / m_step;
    return int(std::min<qint64>(nearest, pointCount() - 1));
}

qint64 ThumbnailGrid::timeOf(int point) const
{
    // With 5 s steps, point 2 of a 10 s media falls on the very end, so it is moved back to 9.9 s.
    return std::clamp<qint64>(qint64(point) * m_step, 0,
                              std::max<qint64>(m_duration - endMarginUs, 0));
}

std::optional<int> ThumbnailGrid::nextToFill(int pointer) const
{
    if (pointer < 0 || pointer >= pointCount())
        return std::nullopt;
    // Pointer 4 with a reach of 3 tries 4, 5, 3, 6, 2, 7, 1.
    for (int distance = 0; distance <= m_reach; ++distance) {
        for (const int point : {pointer + distance, pointer - distance}) {
            if (point >= 0 && point < pointCount() && !has(point) && !m_decoding.contains(point))
                return point;
        }
    }
    return std::nullopt;
}

void ThumbnailGrid::setDecoding(int point, bool decoding)
{
    if (decoding)
        m_decoding.insert(point);
    else
        m_decoding.remove(point);
}

void ThumbnailGrid::store(int point, const QImage &picture)
{
    m_decoding.remove(point);
    m_pictures.insert(point, Entry{picture, ++m_uses});
    // The entry just stored has the highest count, and the capacity is at least 1, so it is not
    // the one dropped.
    while (m_pictures.size() > m_capacity) {
        const auto oldest = std::ranges::min_element(m_pictures, {}, &Entry::lastUse);
        m_pictures.erase(oldest);
    }
}

QImage ThumbnailGrid::take(int point)
{
    const auto found = m_pictures.find(point);
    if (found == m_pictures.end())
        return {};
    found->lastUse = ++m_uses;
    return found->picture;
}

void ThumbnailGrid::clear()
{
    m_pictures.clear();
    m_decoding.clear();
}
