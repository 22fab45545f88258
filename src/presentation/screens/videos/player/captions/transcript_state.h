#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CaptionChoice;
class MediaPlayer;
Q_MOC_INCLUDE("caption_choice.h")
Q_MOC_INCLUDE("core/media/player/media_player.h")

// The transcript beside the lesson: the cues of the host track shown, the one playing now, a
// search over their text that steps through the matches, and a seek to a cue's start.
class TranscriptState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CaptionChoice *captions READ captions WRITE setCaptions NOTIFY captionsChanged)
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Maps of "time" ("1:23", "1:02:03") and "text", in time order.
    Q_PROPERTY(QVariantList cues READ cues NOTIFY cuesChanged)
    // The cue playing now; -1 between cues.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // Matched case-insensitively within a cue's text; "" matches nothing.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY matchesChanged)
    // The indices of the cues that match, and which of them the search stands on (-1: none).
    Q_PROPERTY(QVariantList matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(int matchIndex READ matchIndex NOTIFY matchesChanged)

public:
    explicit TranscriptState(QObject *parent = nullptr);

    CaptionChoice *captions() const { return m_captions; }
    void setCaptions(CaptionChoice *captions);
    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QVariantList cues() const { return m_cues; }
    int currentIndex() const { return m_currentIndex; }
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QVariantList matches() const;
    int matchIndex() const { return m_matchIndex; }

    // Steps to the next (or previous) match, round the end; the cue it stands on.
    Q_INVOKABLE int nextMatch();
    Q_INVOKABLE int previousMatch();
    // Playback goes on from the cue's start.
    Q_INVOKABLE void seekTo(int index);

    static QString timeText(qint64 ms);

signals:
    void captionsChanged();
    void playerChanged();
    void cuesChanged();
    void currentIndexChanged();
    void matchesChanged();

private:
    void readCues();
    void updateCurrent();
    void updateMatches();
    int step(int by);

    QPointer<CaptionChoice> m_captions;
    QPointer<MediaPlayer> m_player;
    QVariantList m_cues;
    int m_currentIndex = -1;
    QString m_query;
    QList<int> m_matches;
    int m_matchIndex = -1;
};
