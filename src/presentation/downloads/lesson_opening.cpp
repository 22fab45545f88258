/*
 * Sends an ordinary link straight to the player, and turns an offline link into a byte source from
 * the download queue, returning false when the queue has none.
 */
#include "presentation/downloads/lesson_opening.h"

#include "core/media/player/media_player.h"
#include "presentation/downloads/download_queue.h"

QCoro::Task<bool> LessonOpening::openAndWait(MediaPlayer *player, QString link)
{
    if (!DownloadQueue::isOfflineLink(link))
        co_return co_await player->openAndWait(link);
    DownloadQueue *queue = DownloadQueue::instance();
    MediaSources::Factory source = queue->sourceFor(link);
    if (!source)
        co_return false;
    const QString id = link.section(QLatin1Char(':'), 1);
    // Connected before opening, so damage found during the opening is reported too.
    QObject::connect(
        player, &MediaPlayer::sourceDamaged, queue, [queue, id] { queue->markDamaged(id); },
        Qt::SingleShotConnection);
    co_return co_await player->openSourceAndWait(std::move(source));
}
