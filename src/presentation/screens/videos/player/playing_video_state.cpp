/*
 * Finds what a lesson page can play and hands it to QML as lists of maps. When the element is
 * complete, two independent coroutines start: one fills the renditions, from a kept download or
 * else from the host, and the other fills the chapters. Each ends by emitting its own signal, and
 * emits nothing when its request fails. The page counts as loading for as long as the rendition
 * list is empty.
 */
#include "playing_video_state.h"

#include "core/config/app_config.h"
#include "core/network/network_access.h"
#include "domain/models/vimeo_link.h"
#include "presentation/downloads/download_queue.h"
#include "zantu.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcLesson, "quorvel.lesson")

Zantu::Headers vimeoHeaders()
{
    return {{QStringLiteral("Authorization"),
             QStringLiteral("Bearer ") + AppConfig::instance().vimeoAccessToken()}};
}

Zantu resolver()
{
    return {AppConfig::instance().vimeoApiBase, NetworkAccess::manager(),
            NetworkAccess::sslConfiguration()};
}

} // namespace

PlayingVideoState::PlayingVideoState(QObject *parent) : QObject(parent) {}

void PlayingVideoState::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void PlayingVideoState::componentComplete()
{
    // Both tasks run once per page: a url set after this point changes the property but resolves
    // nothing.
    if (m_started)
        return;
    m_started = true;
    // The renditions' request leaves first: the chapters only add to a lesson already playing.
    task();
    chaptersTask();
}

QCoro::Task<> PlayingVideoState::task()
{
    const QPointer<PlayingVideoState> self(this);
    // A lesson kept on the machine plays from there, network or not.
    const QString offline = DownloadQueue::instance()->offlineLinkFor(m_url);
    if (!offline.isEmpty()) {
        // The text after the link's last '-' is read as the quality, so a link ending in "-720"
        // gives 720; text that is not a number gives 0. This one entry replaces the host's list,
        // and no rendition request is made.
        m_qualityUrls = {
            VideoQalityUrl(offline.section(QLatin1Char('-'), -1).toLongLong(), offline)};
        emit qualityUrlsChanged();
        co_return;
    }
    const QString id = vimeoIdFromUrl(m_url);
    const Zantu zantu = resolver();
    const VimeoFilesReply::Result result =
        co_await zantu.getPrivateVimeoVideoQualityUrls(id, vimeoHeaders());
    // The resolver has already written its diagnostics for a failure; the page stays loading.
    const auto *renditions = std::get_if<QList<VideoQalityUrl>>(&result);
    if (!renditions)
        co_return;
    qCInfo(lcLesson).noquote() << renditions->size();
    // The reply belongs to the coroutine and may be read before this check; the members below may
    // not, as the page can have closed during the await.
    if (!self)
        co_return;
    m_qualityUrls = *renditions;
    // Puts the lowest quality first, as qualityUrls promises; renditions of equal quality keep the
    // order of the reply.
    std::ranges::stable_sort(m_qualityUrls, {}, &VideoQalityUrl::quality);
    emit qualityUrlsChanged();
}

QCoro::Task<> PlayingVideoState::chaptersTask()
{
    const QPointer<PlayingVideoState> self(this);
    const Zantu zantu = resolver();
    const VimeoChaptersReply::Result result =
        co_await zantu.getVideoChapters(vimeoIdFromUrl(m_url), vimeoHeaders());
    // The request has already said why there are none; the lesson plays without.
    const auto *chapters = std::get_if<QList<VideoChapter>>(&result);
    if (!chapters || chapters->isEmpty() || !self)
        co_return;
    // Chapter timecodes are in seconds and the view's starts in microseconds: 83 becomes
    // 83,000,000.
    constexpr qint64 microsecondsPerSecond = 1'000'000;
    for (const VideoChapter &chapter : *chapters)
        m_chapters.append(
            QVariantMap{{QStringLiteral("title"), chapter.title},
                        {QStringLiteral("start"), chapter.timecode * microsecondsPerSecond}});
    emit chaptersChanged();
}

QVariantList PlayingVideoState::qualityUrlsForView() const
{
    QVariantList list;
    for (const VideoQalityUrl &rendition : m_qualityUrls)
        list.append(QVariantMap{{QStringLiteral("quality"), rendition.quality()},
                                {QStringLiteral("url"), rendition.url()}});
    return list;
}
