#include "presentation/player/playback_speed.h"

#include "core/utils/app_timer.h"

PlaybackSpeed::PlaybackSpeed(QObject *parent) : QObject(parent) {}

PlaybackSpeed *PlaybackSpeed::instance()
{
    static auto *speed = new PlaybackSpeed;
    return speed;
}

PlaybackSpeed *PlaybackSpeed::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void PlaybackSpeed::change(double rate)
{
    // Every key press shows the badge again, also at a limit where the speed stays.
    const double bounded = qBound(slowest, rate, fastest);
    if (bounded != m_rate) {
        m_rate = bounded;
        emit rateChanged();
    }
    // Made on first use, so that a test's timers are the ones in place.
    if (!m_badgeTimer) {
        m_badgeTimer = AppTimer::create(this);
        connect(m_badgeTimer, &AppTimer::timeout, this, [this] { setBadgeShown(false); });
    }
    m_badgeTimer->start(badgeFor, false);
    setBadgeShown(true);
}

void PlaybackSpeed::setBadgeShown(bool shown)
{
    if (shown == m_badgeShown)
        return;
    m_badgeShown = shown;
    emit badgeShownChanged();
}
