#include "presentation/screens/videos/progress/lesson_progress_tracker.h"

#include "core/utils/app_timer.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

LessonProgressTracker::LessonProgressTracker(QObject *parent)
    : QObject(parent), m_saveTimer(AppTimer::create(this))
{
    connect(m_saveTimer, &AppTimer::timeout, this, &LessonProgressTracker::save);
    connect(&m_face, &PlayerFace::playingChanged, this, &LessonProgressTracker::onPlayingChanged);
    connect(&m_face, &PlayerFace::positionChanged, this, &LessonProgressTracker::onPositionChanged);
    connect(&m_face, &PlayerFace::durationChanged, this, &LessonProgressTracker::onPositionChanged);
    connect(&m_face, &PlayerFace::completedChanged, this, &LessonProgressTracker::onEndChanged);
    connect(&m_face, &PlayerFace::endedEarlyChanged, this, &LessonProgressTracker::onEndChanged);
}

LessonProgressTracker::~LessonProgressTracker()
{
    save();
}

void LessonProgressTracker::setPlayer(QObject *player)
{
    if (player == m_face.player())
        return;
    m_face.setPlayer(player);
    emit playerChanged();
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
    if (m_face.playing()) {
        if (!m_saveTimer->isActive())
            m_saveTimer->start(saveInterval, true);
        return;
    }
    m_saveTimer->stop();
    save();
}

void LessonProgressTracker::onPositionChanged()
{
    const qint64 duration = m_face.duration();
    if (duration <= 0)
        return;
    m_duration = duration;
    m_position = qBound<qint64>(0, m_face.position(), duration);
    if (!m_completed && double(m_position) >= completeShare * double(duration)) {
        m_completed = true;
        save();
    }
}

void LessonProgressTracker::onEndChanged()
{
    if (!m_face.completed() || m_face.endedEarly() || m_duration <= 0)
        return;
    m_position = m_duration;
    m_completed = true;
    save();
}

void LessonProgressTracker::save()
{
    if (m_lessonUrl.isEmpty() || m_duration <= 0)
        return;
    LessonProgressBook::instance()->save(m_lessonUrl, {m_position, m_duration, m_completed});
}
