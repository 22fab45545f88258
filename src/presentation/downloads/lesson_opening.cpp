#include "presentation/downloads/lesson_opening.h"

#include "core/media/player/media_player.h"
#include "presentation/downloads/download_queue.h"

QCoro::Task<bool> LessonOpening::openAndWait(MediaPlayer *player, QString link)
{
    if (!DownloadQueue::isOfflineLink(link))
        co_return co_await player->openAndWait(link);
    MediaSources::Factory source = DownloadQueue::instance()->sourceFor(link);
    if (!source) {
        emit player->sourceDamaged();
        co_return false;
    }
    co_return co_await player->openSourceAndWait(std::move(source));
}
