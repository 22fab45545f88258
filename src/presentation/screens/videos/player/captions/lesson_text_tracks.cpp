/*
 * Asks the video host for a lesson's text tracks once the QML element is complete, and keeps the
 * list for the page. A track's cues are fetched and parsed only when cuesOf is called, through the
 * link that the first request brought. A failure ends in a log line and an empty result.
 */
#include "lesson_text_tracks.h"

#include "core/config/app_config.h"
#include "core/network/network_access.h"
#include "domain/models/vimeo_link.h"
#include "zantu.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcCaptions, "quorvel.captions")

Zantu resolver()
{
    return {AppConfig::instance().vimeoApiBase, NetworkAccess::manager(),
            NetworkAccess::sslConfiguration()};
}

Zantu::Headers vimeoHeaders()
{
    return {{QStringLiteral("Authorization"),
             QStringLiteral("Bearer ") + AppConfig::instance().vimeoAccessToken()}};
}

// Outside the coroutines: GCC 12 cannot build string literals inside one.
void tellNoTracks(const QString &reason)
{
    qCInfo(lcCaptions).noquote() << "the lesson's text tracks are not available:" << reason;
}

void tellRefused(int count)
{
    qCInfo(lcCaptions).noquote() << "left out" << count << "text tracks whose link is not https";
}

void tellNoCues(const QString &language, const QString &reason)
{
    qCInfo(lcCaptions).noquote() << "the text track" << language << "cannot be shown:" << reason;
}

} // namespace

LessonTextTracks::LessonTextTracks(QObject *parent) : QObject(parent) {}

void LessonTextTracks::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void LessonTextTracks::componentComplete()
{
    // The guard keeps this to one request; a url set later emits urlChanged but fetches nothing.
    if (m_started)
        return;
    m_started = true;
    task();
}

QCoro::Task<> LessonTextTracks::task()
{
    // The page may be destroyed while the reply is awaited, so the code after the await uses only
    // the coroutine's locals until this pointer has been checked.
    const QPointer<LessonTextTracks> self(this);
    const Zantu zantu = resolver();
    const VimeoTextTracksReply::Result result =
        co_await zantu.getTextTracks(vimeoIdFromUrl(m_url), vimeoHeaders());
    if (const QString *error = std::get_if<QString>(&result))
        tellNoTracks(*error);
    const auto *read = std::get_if<VimeoTextTracksReply::Tracks>(&result);
    if (read && read->refusedLinks > 0)
        tellRefused(read->refusedLinks);
    if (!self)
        co_return;
    // Set after a failure too, with the tracks left empty, so that a view waiting on settled is
    // released either way.
    m_settled = true;
    if (read)
        m_tracks = read->tracks;
    emit tracksChanged();
}

QCoro::Task<std::optional<QList<WebVttCue>>> LessonTextTracks::cuesOf(qsizetype index) const
{
    if (index < 0 || index >= m_tracks.size())
        co_return std::nullopt;
    // Taken as a copy because this object and its list may be gone when the file arrives; nothing
    // after the await reads a member.
    const VimeoTextTrack track = m_tracks.at(index);
    const Zantu zantu = resolver();
    const Zantu::FileResult file = co_await zantu.getTextTrackFile(track.link);
    if (const QString *error = std::get_if<QString>(&file)) {
        tellNoCues(track.language, *error);
        co_return std::nullopt;
    }
    WebVtt::Result cues = WebVtt::parse(std::get<QByteArray>(file));
    if (const QString *error = std::get_if<QString>(&cues)) {
        tellNoCues(track.language, *error);
        co_return std::nullopt;
    }
    co_return std::get<QList<WebVttCue>>(std::move(cues));
}
