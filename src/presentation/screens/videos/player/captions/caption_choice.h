#pragma once

#include "domain/models/cue_timeline.h"
#include "lesson_text_tracks.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class LessonTextTracks;
class MediaPlayer;
Q_MOC_INCLUDE("core/media/player/media_player.h")
Q_MOC_INCLUDE("lesson_text_tracks.h")

// Which text track shows over the lesson, and its line at the current position. The tracks are
// the media's own (drawn from the engine's text) and the video host's (read by us from WebVTT,
// so that the view draws every track in one look). Until the student chooses, the language
// chosen in an earlier lesson applies where the lesson has it, the host's track first;
// otherwise the engine's own choice stands. A choice is kept by language for the next lessons.
class CaptionChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(LessonTextTracks *lessonTracks READ lessonTracks WRITE setLessonTracks NOTIFY
                   lessonTracksChanged)
    // The sheet's rows: "Off", then one per track; maps of "key", "label" and "checked".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY rowsChanged)
    // The line to show now; "" for none.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit CaptionChoice(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    LessonTextTracks *lessonTracks() const { return m_lessonTracks; }
    void setLessonTracks(LessonTextTracks *tracks);

    QVariantList rows() const { return m_rows; }
    bool hasTracks() const;
    QString text() const { return m_text; }
    // The cues of the host track shown; empty for any other choice and until they are read.
    const CueTimeline &timeline() const { return m_timeline; }

    // A row's key, as the sheet gives it; the choice is remembered.
    Q_INVOKABLE void choose(const QString &key);
    // The same without remembering it; done once the track's cues are read (or failed).
    QCoro::Task<> select(QString key);

signals:
    void playerChanged();
    void lessonTracksChanged();
    void rowsChanged();
    void textChanged();
    void timelineChanged();

private:
    struct Track
    {
        QString key;
        QString language;
        QString label;
    };
    QList<Track> tracks() const;
    QString checkedKey() const;
    QVariantList currentRows() const;
    void refreshRows();
    void applyRemembered();
    void updateText();

    QPointer<MediaPlayer> m_player;
    QPointer<LessonTextTracks> m_lessonTracks;
    // "" while the engine's own choice stands, "off", "embedded:ID" or "remote:INDEX".
    QString m_key;
    bool m_chosenHere = false;
    CueTimeline m_timeline;
    QString m_text;
    QVariantList m_rows;
};
