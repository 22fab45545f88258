#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>

class QQuickItem;

// What a video item and its picture on the render thread share. The way back to the item, which
// may be gone by the time the engine's or the render thread calls, queues each call to the item,
// or drops it once the item has been forgotten; the counts of what was drawn are written by the
// render thread and read by the item.
class VideoRenderLink
{
public:
    explicit VideoRenderLink(QQuickItem *item) : m_item(item) {}

    // The picture needs drawing again.
    void requestFrame();
    void forget();

    // The engine drew a picture; the scene showed the picture straight from the engine, copied,
    // or drawn.
    void countEnginePicture() { ++m_enginePictures; }
    void countStraight() { ++m_straight; }
    void countCopied() { ++m_copied; }
    void countDrawn() { ++m_drawn; }
    quint64 enginePictures() const { return m_enginePictures; }
    quint64 straight() const { return m_straight; }
    quint64 copied() const { return m_copied; }
    quint64 drawn() const { return m_drawn; }

private:
    std::mutex m_mutex;
    QQuickItem *m_item;
    std::atomic<quint64> m_enginePictures = 0;
    std::atomic<quint64> m_straight = 0;
    std::atomic<quint64> m_copied = 0;
    std::atomic<quint64> m_drawn = 0;
};
