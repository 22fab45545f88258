#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One encoded file of a lesson: its vertical resolution in lines (never 0) and its direct link.
class VideoQalityUrl
{
public:
    VideoQalityUrl(qint64 quality, QString url) : m_quality(quality), m_url(std::move(url)) {}

    qint64 quality() const { return m_quality; }
    const QString &url() const { return m_url; }

    bool operator==(const VideoQalityUrl &) const = default;

private:
    qint64 m_quality;
    QString m_url;
};
