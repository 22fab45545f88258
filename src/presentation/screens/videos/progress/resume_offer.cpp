/*
 * Reads a lesson's saved place when its link is set and, if that is worth offering, shows the
 * offer until the timer hides it, it is accepted, or the page says the lesson was opened at a
 * chosen place. All showing and hiding goes through setShown, which signals only real changes.
 */
#include "presentation/screens/videos/progress/resume_offer.h"

#include "core/utils/app_timer.h"
#include "presentation/componants/material_desktop/time_text.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

ResumeOffer::ResumeOffer(QObject *parent) : QObject(parent), m_hideTimer(AppTimer::create(this))
{
    connect(m_hideTimer, &AppTimer::timeout, this, [this] { setShown(false); });
}

void ResumeOffer::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    m_player = player;
    emit playerChanged();
}

void ResumeOffer::setLessonUrl(const QString &lessonUrl)
{
    if (lessonUrl == m_lessonUrl)
        return;
    m_lessonUrl = lessonUrl;
    emit lessonUrlChanged();
    const auto saved = LessonProgressBook::instance()->load(lessonUrl);
    if (m_openedAtAPlace || !saved || !worthOffering(saved->positionUs, saved->durationUs)) {
        setShown(false);
        return;
    }
    // Set before setShown, because position, duration and label are announced by shownChanged.
    m_position = saved->positionUs;
    m_duration = saved->durationUs;
    m_hideTimer->start(shownFor, false);
    setShown(true);
}

void ResumeOffer::setOpenedAtAPlace(bool opened)
{
    if (opened == m_openedAtAPlace)
        return;
    m_openedAtAPlace = opened;
    emit openedAtAPlaceChanged();
    // The link and this flag may come in either order: setLessonUrl checks the flag, and this
    // withdraws an offer already made.
    if (opened) {
        m_hideTimer->stop();
        setShown(false);
    }
}

bool ResumeOffer::worthOffering(qint64 positionUs, qint64 durationUs)
{
    // A 100 s lesson is offered from 10 s to just under 95 s; a 10 s lesson never is, as its upper
    // limit is 9.5 s.
    return durationUs > 0 && positionUs >= earliestUs &&
           double(positionUs) < latestShare * double(durationUs);
}

QString ResumeOffer::label() const
{
    return QStringLiteral("Resume from ") + TimeText::format(m_position, m_duration);
}

void ResumeOffer::accept()
{
    // Once the offer is hidden, a late or second call must not move the player.
    if (!m_shown)
        return;
    m_hideTimer->stop();
    setShown(false);
    if (m_player)
        m_player->seek(m_position);
}

void ResumeOffer::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
