#include "presentation/screens/videos/player/playback_retry.h"

#include "presentation/downloads/lesson_opening.h"

#include "core/media/player/media_player.h"
#include "presentation/componants/material_desktop/time_text.h"

PlaybackRetry::PlaybackRetry(QObject *parent) : QObject(parent) {}

void PlaybackRetry::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    disconnect(m_endedEarly);
    disconnect(m_positionChanges);
    m_player = player;
    if (player) {
        m_endedEarly = connect(player, &MediaPlayer::endedEarlyChanged, this,
                               &PlaybackRetry::onEndedEarlyChanged);
        m_positionChanges =
            connect(player, &MediaPlayer::positionChanged, this, &PlaybackRetry::onPositionChanged);
    }
    emit playerChanged();
    onEndedEarlyChanged(player && player->endedEarly());
}

void PlaybackRetry::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

QString PlaybackRetry::label() const
{
    return QStringLiteral("Retry from ") + TimeText::format(m_stoppedAt, m_duration);
}

void PlaybackRetry::onEndedEarlyChanged(bool endedEarly)
{
    // The media loaded again report no early end while they load; the retry decides then.
    if (m_retrying)
        return;
    if (endedEarly) {
        m_stoppedAt = m_player->position();
        m_duration = m_player->duration();
        emit labelChanged();
    }
    setShown(endedEarly);
}

void PlaybackRetry::onPositionChanged(qint64 position)
{
    // The last report of the position may come a frame after the end: the offer goes on from
    // the picture really shown last.
    if (!m_shown || m_retrying || position == m_stoppedAt)
        return;
    m_stoppedAt = position;
    emit labelChanged();
}

void PlaybackRetry::retry()
{
    retryAndWait();
}

QCoro::Task<> PlaybackRetry::retryAndWait()
{
    const QPointer<PlaybackRetry> self(this);
    const QPointer<MediaPlayer> player = m_player;
    if (!m_shown || !player || m_url.isEmpty())
        co_return;
    m_retrying = true;
    setShown(false);
    const bool opened = co_await LessonOpening::openAndWait(player, m_url);
    if (!self)
        co_return;
    m_retrying = false;
    if (!player)
        co_return;
    if (!opened) {
        // The host is still away: the offer stands.
        setShown(true);
        co_return;
    }
    player->seek(m_stoppedAt);
}

void PlaybackRetry::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
