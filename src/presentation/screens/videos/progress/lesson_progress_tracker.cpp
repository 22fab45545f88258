/*
 * Listens to a MediaPlayer and copies its position and length into fields of its own, which save()
 * hands to LessonProgressBook. Saves come from the timer while playing, from a pause, from
 * completion and from the destructor. Because they use the copies, the last known place can still
 * be written when the player is gone or reports no length.
 */
#include "presentation/screens/videos/progress/lesson_progress_tracker.h"

#include "core/utils/app_timer.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

LessonProgressTracker::LessonProgressTracker(QObject *parent)
    : QObject(parent), m_saveTimer(AppTimer::create(this))
{
    connect(m_saveTimer, &AppTimer::timeout, this, &LessonProgressTracker::save);
}

LessonProgressTracker::~LessonProgressTracker()
{
    save();
}

void LessonProgressTracker::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    // Otherwise the old player would go on moving this lesson's position.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        connect(player, &MediaPlayer::playingChanged, this,
                &LessonProgressTracker::onPlayingChanged);
        connect(player, &MediaPlayer::positionChanged, this,
                &LessonProgressTracker::onPositionChanged);
        connect(player, &MediaPlayer::durationChanged, this,
                &LessonProgressTracker::onPositionChanged);
        connect(player, &MediaPlayer::completedChanged, this, &LessonProgressTracker::onEndChanged);
        connect(player, &MediaPlayer::endedEarlyChanged, this,
                &LessonProgressTracker::onEndChanged);
    }
    emit playerChanged();
    // The new player may be loaded or playing already, with its signals long sent. The position is
    // taken first, so that a save from onPlayingChanged has it.
    onPositionChanged();
    onPlayingChanged();
}

void LessonProgressTracker::setLessonUrl(const QString &lessonUrl)
{
    if (lessonUrl == m_lessonUrl)
        return;
    m_lessonUrl = lessonUrl;
    emit lessonUrlChanged();
}

void LessonProgressTracker::onPlayingChanged()
{
    if (m_player && m_player->playing()) {
        // A running timer is left alone, so a repeated signal does not put off the next save.
        if (!m_saveTimer->isActive())
            m_saveTimer->start(saveInterval, true);
        return;
    }
    m_saveTimer->stop();
    save();
}

void LessonProgressTracker::onPositionChanged()
{
    // No player counts as length 0, so the test below returns before m_player is used.
    const qint64 duration = m_player ? m_player->duration() : 0;
    // The engine takes the position of a going media back before its length: that 0 is no
    // place the student reached.
    if (duration <= 0 || !m_player->positionKnown())
        return;
    m_duration = duration;
    m_position = qBound<qint64>(0, m_player->position(), duration);
    // Of a 100 s lesson, 90 s is enough. The flag is never cleared here, so this extra save
    // happens once and seeking back does not undo completion.
    if (!m_completed && double(m_position) >= completeShare * double(duration)) {
        m_completed = true;
        save();
    }
}

void LessonProgressTracker::onEndChanged()
{
    if (!m_player || !m_player->completed() || m_player->endedEarly() || m_duration <= 0)
        return;
    m_position = m_duration;
    m_completed = true;
    save();
}

void LessonProgressTracker::save()
{
    // Until a length is known there is no place to save, so a page closed early leaves the stored
    // one alone.
    if (m_lessonUrl.isEmpty() || m_duration <= 0)
        return;
    LessonProgressBook::instance()->save(m_lessonUrl, {m_position, m_duration, m_completed});
}
