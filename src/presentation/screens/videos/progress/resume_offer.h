#pragma once

#include "core/media/player/media_player.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>

class AppTimer;

// The offer to go on where the student left a lesson: a lesson always opens from its start, and
// when its saved position lies between 10 s and 95 % of its length the page shows a chip for 8 s.
// Taking it seeks there; leaving it changes nothing.
class ResumeOffer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString lessonUrl READ lessonUrl WRITE setLessonUrl NOTIFY lessonUrlChanged)
    // A lesson opened at a place of the student's choosing (a note, a started lesson) has
    // nothing to offer.
    Q_PROPERTY(bool openedAtAPlace READ openedAtAPlace WRITE setOpenedAtAPlace NOTIFY
                   openedAtAPlaceChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY shownChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY shownChanged)
    Q_PROPERTY(QString label READ label NOTIFY shownChanged)

public:
    static constexpr std::chrono::milliseconds shownFor{8000};
    static constexpr qint64 earliestUs = 10'000'000;
    static constexpr double latestShare = 0.95;

    explicit ResumeOffer(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QString lessonUrl() const { return m_lessonUrl; }
    // The lesson whose saved place is offered; read once, before playback can overwrite it.
    void setLessonUrl(const QString &lessonUrl);
    bool openedAtAPlace() const { return m_openedAtAPlace; }
    void setOpenedAtAPlace(bool opened);
    bool shown() const { return m_shown; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    // "Resume from 12:34": the saved place, written as the player's time display writes it.
    QString label() const;

    // Whether a saved position is worth offering.
    static bool worthOffering(qint64 positionUs, qint64 durationUs);

    Q_INVOKABLE void accept();

signals:
    void playerChanged();
    void lessonUrlChanged();
    void openedAtAPlaceChanged();
    void shownChanged();

private:
    void setShown(bool shown);

    QPointer<MediaPlayer> m_player;
    AppTimer *m_hideTimer;
    QString m_lessonUrl;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    bool m_openedAtAPlace = false;
    bool m_shown = false;
};
