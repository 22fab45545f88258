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

QString SeekChapters::titleAt(qint64 time) const
{
    QString title;
    for (const QVariant &chapter : m_chapters) {
        const QVariantMap fields = chapter.toMap();
        if (fields.value(QStringLiteral("start")).toLongLong() > time)
            break;
        title = fields.value(QStringLiteral("title")).toString();
    }
    return title;
}
