#pragma once

#include <QMarginsF>

#include <atomic>
#include <functional>
#include <mutex>

class QQuickItem;

// The way back from the engine's and the render thread to a video item, which may be gone by
// the time they call: each call is queued to the item, or dropped once it has been forgotten.
class VideoRenderLink
{
public:
    // `placePicture` runs on the item's thread, while the item lives.
    using PlacePicture = std::function<void(quint64 request, const QMarginsF &ratios)>;
    VideoRenderLink(QQuickItem *item, PlacePicture placePicture)
        : m_item(item), m_placePicture(std::move(placePicture))
    {
    }

    // The picture needs drawing again.
    void requestFrame();
    // The engine has a new frame for its time. Taken (and cleared) by the render thread.
    void engineFrame();
    bool takeEngineFrame() { return m_engineFrame.exchange(false); }
    // Asks the engine to draw the picture into this box of the framebuffer; `request` comes
    // back with the answer.
    void requestMargins(quint64 request, const QMarginsF &ratios);
    void forget();

private:
    std::atomic_bool m_engineFrame = false;
    std::mutex m_mutex;
    QQuickItem *m_item;
    PlacePicture m_placePicture;
};
