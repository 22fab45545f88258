/*
 * Queues repaints to the item under a mutex, so forget() waits for a request already under way.
 */
#include "core/media/video/video_render_link.h"

#include <QQuickItem>

void VideoRenderLink::requestFrame()
{
    const std::scoped_lock lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
}

void VideoRenderLink::forget()
{
    const std::scoped_lock lock(m_mutex);
    m_item = nullptr;
}
