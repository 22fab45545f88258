/*
 * Offers the next lesson when one has played to its end, and opens it after a countdown. The
 * completed signal sets or clears m_next, and update derives from it, and from the fullscreen and
 * controls state, whether the offer is visible and the timer runs. Each tick lowers the seconds,
 * and at zero openNext replaces the page.
 */
#include "presentation/screens/study/up_next.h"

#include "core/routes/navigator.h"
#include "core/utils/app_timer.h"
#include "presentation/screens/study/lesson_queue.h"
#include "presentation/screens/study/up_next_setting.h"
#include "presentation/screens/videos/cubit/catalogue_routes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

UpNext::UpNext(QObject *parent) : QObject(parent), m_timer(AppTimer::create(this))
{
    connect(m_timer, &AppTimer::timeout, this, &UpNext::onTick);
}

void UpNext::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    // Without this the former player's end would still raise an offer.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player)
        connect(player, &MediaPlayer::completedChanged, this, &UpNext::onCompletedChanged);
    emit playerChanged();
}

void UpNext::setFullscreen(bool fullscreen)
{
    if (fullscreen == m_fullscreen)
        return;
    m_fullscreen = fullscreen;
    emit fullscreenChanged();
    update();
}

void UpNext::setControlsShown(bool shown)
{
    if (shown == m_controlsShown)
        return;
    m_controlsShown = shown;
    emit controlsShownChanged();
    update();
}

QString UpNext::nextTitle() const
{
    return m_next ? m_next->title.value_or(QString()) : QString();
}

void UpNext::cancel()
{
    m_next.reset();
    update();
}

void UpNext::onCompletedChanged()
{
    // Played to its end; a seek back from the end takes the offer back.
    const bool ended = m_player && m_player->completed() && !m_player->endedEarly();
    if (!ended) {
        cancel();
        return;
    }
    // An offer already standing keeps its countdown instead of starting over.
    if (m_next || !UpNextSetting::instance()->on())
        return;
    // This may find no lesson; update then keeps the offer hidden.
    m_next = LessonQueue::instance().nextAfter(m_lessonUrl);
    m_secondsLeft = countdownSeconds;
    emit secondsLeftChanged();
    update();
}

void UpNext::onTick()
{
    if (!m_shown)
        return;
    m_secondsLeft = qMax(0, m_secondsLeft - 1);
    emit secondsLeftChanged();
    if (m_secondsLeft == 0)
        openNext();
}

void UpNext::openNext()
{
    if (!m_next)
        return;
    // Copied because cancel empties m_next, and cancel comes first so that the timer is stopped
    // before the page changes.
    const Video next = *m_next;
    cancel();
    // The queue must stand on the new lesson, or nextAfter would not recognise it when it ends in
    // turn.
    LessonQueue::instance().advance();
    LessonProgressBook::instance()->remember({next.url.value_or(QString()),
                                              next.title.value_or(QString()),
                                              next.poster.value_or(QString())});
    const CatalogueRoute route = CatalogueRoutes::forLesson(next);
    Navigator::instance()->pushReplacementNamed(route.name, route.arguments);
}

void UpNext::update()
{
    // In fullscreen the offer shows only along with the controls.
    const bool shown = m_next.has_value() && (!m_fullscreen || m_controlsShown);
    // A running timer is left alone, since starting it again would lengthen the current second.
    if (shown && !m_timer->isActive())
        m_timer->start(tick, true);
    // Hiding pauses the countdown: m_secondsLeft stays, so an offer hidden at 4 goes on from 4.
    if (!shown)
        m_timer->stop();
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
