#pragma once

#include "domain/models/web_vtt.h"
#include "vimeo_text_tracks_reply.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A lesson's text tracks on the video host, asked for once when the page is made, beside the
// renditions and independent of them: a failure (any status, a malformed reply, a time-out, a
// link that is not https) costs only the tracks, with one diagnostic line. A reply for a closed
// page is dropped.
class LessonTextTracks : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // True once the request has ended, whatever came of it.
    Q_PROPERTY(bool settled READ settled NOTIFY tracksChanged)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY tracksChanged)

public:
    explicit LessonTextTracks(QObject *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool settled() const { return m_settled; }
    bool hasTracks() const { return !m_tracks.isEmpty(); }
    const QList<VimeoTextTrack> &tracks() const { return m_tracks; }

    void classBegin() override {}
    void componentComplete() override;
    QCoro::Task<> task();

    // The cues of track `index`, fetched and read; none, after one diagnostic line, when they
    // cannot be had.
    QCoro::Task<std::optional<QList<WebVttCue>>> cuesOf(qsizetype index) const;

signals:
    void urlChanged();
    void tracksChanged();

private:
    QString m_url;
    bool m_started = false;
    bool m_settled = false;
    QList<VimeoTextTrack> m_tracks;
};
