/*
 * Strings in-memory bytes and devices together into one body that is read front to back once.
 * Segments are added first and build up the size, then open() admits reading only, and readData()
 * advances the one offset that seek(), atEnd() and bytesAvailable() go by.
 */
#include "data/sources/api/single_send_body.h"

#include <QBuffer>

SingleSendBody::SingleSendBody(QObject *parent) : QIODevice(parent) {}

void SingleSendBody::append(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    append(std::move(buffer));
}

void SingleSendBody::append(std::unique_ptr<QIODevice> device)
{
    m_size += device->size();
    m_segments.push_back(std::move(device));
}

bool SingleSendBody::open(OpenMode mode)
{
    if (mode != QIODevice::ReadOnly)
        return false;
    // Unbuffered: every byte handed out moves the one offset this body keeps.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SingleSendBody::seek(qint64 position)
{
    // Only "staying where it is" is allowed; going back would send bytes again.
    return position == m_offset && QIODevice::seek(position);
}

qint64 SingleSendBody::readData(char *data, qint64 maxSize)
{
    qint64 copied = 0;
    // With segments of 3 and 5 bytes and maxSize 4, the first gives 3, then 0, which moves on to
    // the second for 1 more.
    while (copied < maxSize && m_current < m_segments.size()) {
        const qint64 read = m_segments[m_current]->read(data + copied, maxSize - copied);
        if (read < 0)
            return -1;
        if (read == 0) {
            ++m_current;
            continue;
        }
        copied += read;
    }
    m_offset += copied;
    return copied;
}

qint64 SingleSendBody::writeData(const char *, qint64)
{
    return -1;
}
