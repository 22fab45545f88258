/*
 * Turns the chapter list, the duration and the track width into mark places, list rows and chapter
 * lookups. Nothing derived is stored: each read works through the chapter maps again, and a setter
 * emits the one shared signal only when its value differs, which makes bindings read anew. The
 * lookups rely on the chapters coming sorted by start.
 */
#include "seek_chapters.h"

#include "time_text.h"

#include <QVariantMap>

SeekChapters::SeekChapters(QObject *parent) : QObject(parent) {}

void SeekChapters::setChapters(const QVariantList &chapters)
{
    if (chapters == m_chapters)
        return;
    m_chapters = chapters;
    emit changed();
}

void SeekChapters::setDuration(qint64 duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    emit changed();
}

void SeekChapters::setTrackWidth(qreal width)
{
    if (qFuzzyCompare(width, m_trackWidth))
        return;
    m_trackWidth = width;
    emit changed();
}

QVariantList SeekChapters::markXs() const
{
    QVariantList xs;
    if (m_duration <= 0)
        return xs;
    // A chapter starting at 30 s of 120 s on a track 400 wide gets its mark at 100.
    for (const QVariant &chapter : m_chapters) {
        const qint64 start = chapter.toMap().value(QStringLiteral("start")).toLongLong();
        if (start > 0 && start < m_duration)
            xs.append(m_trackWidth * qreal(start) / qreal(m_duration));
    }
    return xs;
}

QVariantList SeekChapters::rows() const
{
    QVariantList rows;
    for (const QVariant &chapter : m_chapters) {
        QVariantMap row = chapter.toMap();
        row.insert(QStringLiteral("time"),
                   TimeText::format(row.value(QStringLiteral("start")).toLongLong(), m_duration));
        rows.append(row);
    }
    return rows;
}

int SeekChapters::indexAt(qint64 time) const
{
    int index = -1;
    // Counts the chapters begun by this time and stops at the first later one. With starts at 0
    // and 60 s, 59 s gives 0 and exactly 60 s gives 1.
    for (const QVariant &chapter : m_chapters) {
        if (chapter.toMap().value(QStringLiteral("start")).toLongLong() > time)
            break;
        ++index;
    }
    return index;
}

QString SeekChapters::titleAt(qint64 time) const
{
    const int index = indexAt(time);
    return index < 0 ? QString()
                     : m_chapters[index].toMap().value(QStringLiteral("title")).toString();
}

bool SeekChapters::isListKey(int key, int modifiers) const
{
    // Other modifier bits, such as the keypad's, do not block the key.
    constexpr int held =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    return key == Qt::Key_G && (modifiers & held) == 0 && !m_chapters.isEmpty();
}
