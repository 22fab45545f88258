/*
 * Drives the engine with asynchronous commands and turns its events into properties and settled
 * promises. A tracked command waits in m_requests under its id; its reply settles it or moves it
 * on, an open to m_loading until its file loads or ends, a waited seek to m_restarting until
 * playback restarts. Before that, an https open sits in m_following while its redirects are
 * walked, and any open sits in m_waitingForRenderer until the engine can draw. A request is in one
 * of these lists at a time, which is what lets each promise be settled once.
 */
#include "core/media/player/media_player.h"

#include "core/media/engine/engine_options.h"
#include "core/media/engine/engine_trust.h"
#include "core/media/engine/media_engine.h"
#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/engine/no_sound_notice.h"
#include "core/media/engine/player_log.h"
#include "core/media/player/media_chapters.h"
#include "core/media/player/media_links.h"
#include "core/media/player/media_redirects.h"

#include <QCoro/QCoroFuture>

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

qint64 toMicroseconds(const QVariant &seconds)
{
    // Unavailable (nothing loaded, or not known yet) reads as 0.
    return seconds.isValid() ? qint64(std::llround(seconds.toDouble() * 1e6)) : 0;
}

// Fixed notation with six decimals keeps every microsecond: 1,500,000 becomes "1.500000".
QString secondsText(qint64 positionUs)
{
    return QString::number(double(positionUs) / 1e6, 'f', 6);
}

QStringList fileNames(const QVariant &playlist)
{
    QStringList names;
    for (const QVariant &entry : playlist.toList())
        names << entry.toMap().value(QStringLiteral("filename")).toString();
    return names;
}

// A served file may claim any number of tracks; a lesson has a handful.
constexpr qsizetype maximumSubtitleTracks = 64;

QVariantList subtitleTracksOf(const QVariant &trackList)
{
    QVariantList tracks;
    for (const QVariant &entry : trackList.toList()) {
        const QVariantMap track = entry.toMap();
        if (track.value(QStringLiteral("type")).toString() != QLatin1String("sub"))
            continue;
        // Only subtitle tracks count towards the limit, so video and audio tracks listed first
        // take no room from them.
        if (tracks.size() == maximumSubtitleTracks)
            break;
        tracks.append(QVariantMap{
            {QStringLiteral("id"), track.value(QStringLiteral("id")).toLongLong()},
            {QStringLiteral("language"), track.value(QStringLiteral("lang")).toString()},
            {QStringLiteral("title"), track.value(QStringLiteral("title")).toString()},
            {QStringLiteral("selected"), track.value(QStringLiteral("selected")).toBool()}});
    }
    return tracks;
}

// The field is written before the signal goes out, so a listener that reads the property back sees
// the new value. The signal must take the value as its one argument; chaptersChanged has none and
// is emitted by hand.
template <typename T, typename Signal>
void assign(MediaPlayer *player, T &field, const T &value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(player->*changed)(value);
}

// Each name here has its branch in onPropertyChange(); a property added to one place needs adding
// to the other.
const QStringList observedProperties = {
    QStringLiteral("pause"),
    QStringLiteral("idle-active"),
    QStringLiteral("eof-reached"),
    QStringLiteral("time-pos"),
    QStringLiteral("duration"),
    QStringLiteral("demuxer-cache-time"),
    QStringLiteral("paused-for-cache"),
    QStringLiteral("volume"),
    // The count first: the engine announces changes in this order, so a list too long is
    // refused before its entries are read.
    QStringLiteral("playlist-count"),
    QStringLiteral("playlist"),
    QStringLiteral("playlist-pos"),
    QStringLiteral("sub-text"),
    QStringLiteral("track-list"),
    QStringLiteral("speed"),
    QStringLiteral("video-out-params"),
    QStringLiteral("chapter-list"),
};

} // namespace

MediaPlayer::MediaPlayer(QObject *parent) : MediaPlayer(MediaEngine::newSession(), parent) {}

MediaPlayer::MediaPlayer(std::shared_ptr<MpvSession> session, QObject *parent) : QObject(parent)
{
    // A session that fails its set-up is not kept, so the player runs without an engine. The
    // wakeup is set last in setUp(), so a failed session holds no call back into this object.
    if (session && setUp(*session))
        m_session = std::move(session);
}

MediaPlayer::~MediaPlayer()
{
    dispose();
}

bool MediaPlayer::setUp(MpvSession &session)
{
    // Options go in before initialize(). A refused one is only logged unless it is marked as
    // required.
    for (const EngineOptions::Option &option : EngineOptions::forPlayer(EngineTrust::caBundle())) {
        if (session.setOption(option.name, option.value))
            continue;
        qCWarning(lcPlayer).noquote() << "the media engine refused the option" << option.name;
        if (option.required)
            return false;
    }
    if (!session.initialize()) {
        qCWarning(lcPlayer) << "the media engine could not start";
        return false;
    }
    for (const QString &property : observedProperties)
        session.observe(property);
    // Events are read on this object's thread; the engine only asks for a read. The session
    // stops these calls (under its lock) before this object goes.
    session.setWakeup([this] {
        QMetaObject::invokeMethod(this, &MediaPlayer::drainEvents, Qt::QueuedConnection);
    });
    return true;
}

// An already finished future, for outcomes known before any command is sent.
QFuture<bool> MediaPlayer::settled(bool ok)
{
    QPromise<bool> promise;
    promise.start();
    promise.addResult(ok);
    promise.finish();
    return promise.future();
}

// Shared, because a Request is copied from list to list while all its copies must settle the same
// promise.
std::shared_ptr<QPromise<bool>> MediaPlayer::newPromise()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    return promise;
}

// Ids start at 1, which leaves 0 for calls whose reply nobody waits for. The request can be stored
// after the command is sent, since replies are read later, by a queued drainEvents() on this
// thread. A refused command settles its promise here and is never stored.
void MediaPlayer::track(const Request &request, const QStringList &command)
{
    const quint64 id = m_nextRequestId++;
    if (!m_session || !m_session->command(id, command)) {
        qCWarning(lcPlayer).noquote() << "the media engine refused the command" << command.first();
        request.promise->addResult(false);
        request.promise->finish();
        return;
    }
    m_requests.insert(id, request);
}

QFuture<bool> MediaPlayer::send(const QStringList &command, Wait wait)
{
    if (!m_session)
        return settled(false);
    const Request request{wait, {}, newPromise()};
    track(request, command);
    return request.promise->future();
}

// Sent with id 0, so its reply matches no request; the effect is seen when the engine reports the
// property's change.
void MediaPlayer::setEngineProperty(const QString &name, const QVariant &value)
{
    if (m_session)
        m_session->setProperty(0, name, value);
}

QFuture<bool> MediaPlayer::sendOpen(const QString &url)
{
    if (!m_session)
        return settled(false);
    const QUrl link = MediaLinks::playable(url);
    if (link.isEmpty()) {
        qCWarning(lcPlayer).noquote()
            << "refused to open a link that is not https:" << MediaLinks::forLog(QUrl(url));
        return settled(false);
    }
    const Request request{Wait::Load, url, newPromise()};
    // The new request takes the place of the old one before the old promise finishes, so whatever
    // runs on that finish already sees this open. It must also be in the list before
    // followRedirects() starts, which recognises its request there.
    fail(std::exchange(m_following, {request}));
    followRedirects(request, link);
    return request.promise->future();
}

// Both arguments are taken by value: the coroutine goes on after the caller's own variables are
// gone.
QCoro::Task<> MediaPlayer::followRedirects(Request request, QUrl link)
{
    // The player can be deleted while the redirects are walked, so it is checked before any member
    // is read.
    const QPointer<MediaPlayer> self(this);
    const QUrl destination = co_await MediaRedirects::destination(link);
    // Disposed, stopped or replaced by a later open meanwhile: its promise is settled.
    if (!self || m_following.isEmpty() || m_following.first().promise != request.promise)
        co_return;
    // Taken out before it is settled or passed on; left here, a later open or stop would settle
    // the same promise again.
    m_following.clear();
    if (destination.isEmpty()) {
        qCWarning(lcPlayer).noquote() << "could not play" << MediaLinks::forLog(link);
        fail({request});
        co_return;
    }
    // Only the engine gets the destination; `url` keeps the text asked for, which openCompleted
    // reports.
    request.engineLink = destination.toString(QUrl::FullyEncoded);
    if (m_rendererReady)
        startOpen(request);
    else
        m_waitingForRenderer << request;
}

// The flag is cleared before the file is asked for, so a pause asked for from here on sets it
// again and onFileLoaded() respects it.
void MediaPlayer::startOpen(const Request &request)
{
    m_pauseAskedSinceOpen = false;
    setEngineProperty(QStringLiteral("pause"), false);
    track(request, {QStringLiteral("loadfile"), request.engineLink, QStringLiteral("replace")});
}

QFuture<bool> MediaPlayer::sendOpenSource(MediaSources::Factory source)
{
    if (!m_session)
        return settled(false);
    // The protocol is registered once per player. The sources are kept only when the engine
    // accepts it, so after a refusal the next open tries again.
    if (!m_sources) {
        auto sources = std::make_unique<MediaSources>(this, "sourceDamaged");
        if (!m_session->addByteProtocol(QLatin1String(MediaSources::protocol), sources->opener())) {
            qCWarning(lcPlayer) << "the media engine refused the player's own protocol";
            return settled(false);
        }
        m_sources = std::move(sources);
    }
    const QString link = m_sources->add(std::move(source));
    // The link serves as both the name reported and the address handed to the engine, as there are
    // no redirects to walk.
    const Request request{Wait::Load, link, newPromise(), link};
    // An https open still walking its redirects would otherwise reach the engine later and replace
    // this media.
    fail(std::exchange(m_following, {}));
    if (m_rendererReady)
        startOpen(request);
    else
        m_waitingForRenderer << request;
    return request.promise->future();
}

QCoro::Task<bool> MediaPlayer::openSourceAndWait(MediaSources::Factory source)
{
    co_return co_await sendOpenSource(std::move(source));
}

void MediaPlayer::open(const QString &url)
{
    sendOpen(url);
}

QCoro::Task<bool> MediaPlayer::openAndWait(QString url)
{
    co_return co_await sendOpen(url);
}

void MediaPlayer::play()
{
    m_pauseAskedSinceOpen = false;
    setEngineProperty(QStringLiteral("pause"), false);
}

void MediaPlayer::pause()
{
    m_pauseAskedSinceOpen = true;
    setEngineProperty(QStringLiteral("pause"), true);
}

void MediaPlayer::playOrPause()
{
    // The toggle pauses media that is playing, so this counts as asking for a pause; from a paused
    // state it resumes, and the flag is cleared.
    m_pauseAskedSinceOpen = m_playing;
    send({QStringLiteral("cycle"), QStringLiteral("pause")});
}

QFuture<bool> MediaPlayer::sendStop()
{
    // The engine has not heard of an open that is still walking redirects, so the stop command
    // alone would not end it.
    fail(std::exchange(m_following, {}));
    return send({QStringLiteral("stop")});
}

void MediaPlayer::stop()
{
    sendStop();
}

QCoro::Task<bool> MediaPlayer::stopAndWait()
{
    co_return co_await sendStop();
}

QFuture<bool> MediaPlayer::sendSeek(qint64 positionUs, Wait wait)
{
    // "exact" asks for the precise position rather than the nearest keyframe, and "absolute"
    // counts from the start of the media.
    return send({QStringLiteral("seek"), secondsText(positionUs), QStringLiteral("absolute+exact")},
                wait);
}

void MediaPlayer::seek(qint64 positionUs)
{
    // A second seek during the same opening overwrites the first, so only the last target is sent.
    if (opening()) {
        m_seekAfterLoad = positionUs;
        return;
    }
    sendSeek(positionUs, Wait::Reply);
}

QCoro::Task<bool> MediaPlayer::seekAndWait(qint64 positionUs)
{
    // The reply says only that the seek was accepted, so this waits for the playback restart that
    // follows it.
    co_return co_await sendSeek(positionUs, Wait::Restart);
}

void MediaPlayer::next()
{
    send({QStringLiteral("playlist-next")});
}

void MediaPlayer::previous()
{
    send({QStringLiteral("playlist-prev")});
}

void MediaPlayer::setVolume(double volume)
{
    // Values outside the range are pulled in: 120 becomes 100 and -5 becomes 0.
    setEngineProperty(QStringLiteral("volume"), std::clamp(volume, 0.0, 100.0));
}

void MediaPlayer::setRate(double rate)
{
    // Zero, negative and not-a-number rates all fail this test and are ignored.
    if (rate > 0)
        setEngineProperty(QStringLiteral("speed"), rate);
}

void MediaPlayer::setSubtitleTrack(qint64 id)
{
    if (id > 0)
        setEngineProperty(QStringLiteral("sid"), id);
    else
        setEngineProperty(QStringLiteral("sid"), QStringLiteral("no"));
}

// The order matters. The wakeup is removed before the session is let go of, because others may
// still share the session and it would call into this object. sessionChanged follows the reset, so
// listeners read null. The promises fail last, when there is no session any more: a caller that
// reacts by opening again gets false at once. A second call returns at the top, so the destructor
// may follow an explicit dispose.
void MediaPlayer::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_preview->setLink({});
    if (m_sources)
        m_sources->forget();
    if (m_session) {
        m_session->command(0, {QStringLiteral("stop")});
        m_session->setWakeup({});
        m_session.reset();
        emit sessionChanged();
    }
    failPending();
    // Without an engine no further property change comes, so the playing state is brought to false
    // here.
    m_paused = true;
    updatePlaying();
}

void MediaPlayer::failPending()
{
    // Gathered first and settled after the lists are cleared, so code that runs when a promise
    // finishes finds nothing still open.
    const QList<Request> open = m_requests.values() + m_loading.values() + m_restarting +
                                m_waitingForRenderer + m_following;
    m_requests.clear();
    m_loading.clear();
    m_restarting.clear();
    m_waitingForRenderer.clear();
    m_following.clear();
    m_seekAfterLoad.reset();
    fail(open);
}

// Callers must have taken these requests out of the member lists already, since a promise is to be
// finished only once.
void MediaPlayer::fail(const QList<Request> &requests)
{
    for (const Request &request : requests) {
        request.promise->addResult(false);
        request.promise->finish();
    }
}

// Reads until the engine has no more events, because one wakeup may stand for several of them.
void MediaPlayer::drainEvents()
{
    // A session let go of while draining ends the loop.
    while (m_session) {
        std::optional<MpvEvent> event = m_session->nextEvent();
        if (!event)
            return;
        handle(*event);
    }
}

void MediaPlayer::handle(const MpvEvent &event)
{
    switch (event.kind) {
    case MpvEvent::Kind::PropertyChange:
        onPropertyChange(event.name, event.value);
        break;
    case MpvEvent::Kind::Reply:
        onReply(event);
        break;
    case MpvEvent::Kind::StartFile:
        // The loaded event is handled without an entry id, so onFileLoaded() relies on the entry
        // remembered here.
        m_startedEntry = event.entryId;
        break;
    case MpvEvent::Kind::FileLoaded:
        onFileLoaded();
        break;
    case MpvEvent::Kind::EndFile:
        onEndFile(event);
        break;
    case MpvEvent::Kind::PlaybackRestart:
        onPlaybackRestart();
        break;
    case MpvEvent::Kind::RendererReady:
        m_rendererReady = true;
        // The list is emptied before the loop. The opens go out in the order asked for, and as
        // each replaces the one before, the last is the one left to play.
        for (const Request &request : std::exchange(m_waitingForRenderer, {}))
            startOpen(request);
        break;
    case MpvEvent::Kind::Shutdown:
        break;
    case MpvEvent::Kind::Log:
        if (!event.value.toString().isEmpty() &&
            !NoSoundNotice::take(event.name, event.value.toString()))
            qCWarning(lcPlayer).noquote()
                << "engine" << event.name << MediaLinks::withoutQueries(event.value.toString());
        break;
    }
}

// Replies to id 0 find no request and end here. For an accepted load, the reply names the playlist
// entry: with entry 7 the request moves to m_loading under 7, StartFile then sets m_startedEntry
// to 7, and FileLoaded finds the request by it.
void MediaPlayer::onReply(const MpvEvent &event)
{
    const auto it = m_requests.constFind(event.requestId);
    if (it == m_requests.cend())
        return;
    // Copied, because the erase makes the iterator invalid.
    const Request request = *it;
    m_requests.erase(it);
    const bool ok = event.error >= 0;
    if (ok && request.wait == Wait::Load) {
        const qint64 entry =
            event.value.toMap().value(QStringLiteral("playlist_entry_id")).toLongLong();
        m_loading.insert(entry, request);
        return;
    }
    if (ok && request.wait == Wait::Restart) {
        m_restarting << request;
        return;
    }
    if (!ok)
        qCDebug(lcPlayer) << "an engine command failed with" << event.error;
    request.promise->addResult(ok);
    request.promise->finish();
}

void MediaPlayer::onFileLoaded()
{
    // An entry reached by moving through a playlist has no open waiting for it, and nothing is
    // settled.
    const auto it = m_loading.constFind(m_startedEntry);
    if (it == m_loading.cend())
        return;
    const Request request = *it;
    // Removed before opening() is asked below, so that this open no longer counts as one on its
    // way.
    m_loading.erase(it);
    // A lesson kept open at its end paused the engine there, and that end can pause it again
    // after the unpause sent with the open: the lesson just loaded plays all the same, unless
    // the student paused it meanwhile (the engine counts as playing before the file is in).
    if (!m_pauseAskedSinceOpen)
        setEngineProperty(QStringLiteral("pause"), false);
    // With another open still on its way, the held seek stays for that one.
    if (!opening() && m_seekAfterLoad) {
        const qint64 target = *m_seekAfterLoad;
        m_seekAfterLoad.reset();
        sendSeek(target, Wait::Reply);
    }
    request.promise->addResult(true);
    request.promise->finish();
    emit openCompleted(request.url);
}

// Matters only for a file that ends before it has loaded. One that loaded has left m_loading
// already, so its ordinary end changes nothing here.
void MediaPlayer::onEndFile(const MpvEvent &event)
{
    const auto it = m_loading.constFind(event.entryId);
    if (it == m_loading.cend())
        return;
    const Request request = *it;
    m_loading.erase(it);
    // The position was meant for media that will not come; it is kept only while another open is
    // under way.
    if (!opening())
        m_seekAfterLoad.reset();
    // An open that ended without an engine error also settles as false, but without a warning.
    if (event.error < 0)
        qCWarning(lcPlayer).noquote() << "could not play" << MediaLinks::forLog(QUrl(request.url));
    request.promise->addResult(false);
    request.promise->finish();
}

// Covers each stage of an open: redirects, waiting for the renderer, the command's reply, then the
// load. onReply() moves a request between the last two within one call, so no event is handled in
// between.
bool MediaPlayer::opening() const
{
    return !m_following.isEmpty() || !m_waitingForRenderer.isEmpty() || !m_loading.isEmpty() ||
           std::ranges::any_of(m_requests,
                               [](const Request &request) { return request.wait == Wait::Load; });
}

// One restart settles all the seeks waiting at that moment; a restart with none waiting does
// nothing.
void MediaPlayer::onPlaybackRestart()
{
    for (const Request &request : std::exchange(m_restarting, {})) {
        request.promise->addResult(true);
        request.promise->finish();
    }
}

// A value the engine cannot give arrives invalid. Most branches then fall back to false, zero or
// empty, while volume, speed and picture size keep their last value.
void MediaPlayer::onPropertyChange(const QString &name, const QVariant &value)
{
    if (name == QLatin1String("pause")) {
        m_paused = value.toBool();
        updatePlaying();
    } else if (name == QLatin1String("idle-active")) {
        m_idle = value.toBool();
        updatePlaying();
    } else if (name == QLatin1String("eof-reached")) {
        // Whether the end came early is known before the end is announced, so that a listener
        // to `completed` reads both together.
        updateEndedEarly(value.toBool());
        assign(this, m_completed, value.toBool(), &MediaPlayer::completedChanged);
        updatePlaying();
    } else if (name == QLatin1String("time-pos")) {
        // Set before positionChanged goes out, so a listener can tell a real 0 from a missing
        // position.
        m_positionKnown = value.isValid();
        assign(this, m_position, toMicroseconds(value), &MediaPlayer::positionChanged);
        // The position and the length can be reported after the end flag, so each of them makes
        // the early-end test run again.
        updateEndedEarly(m_completed);
    } else if (name == QLatin1String("duration")) {
        assign(this, m_duration, toMicroseconds(value), &MediaPlayer::durationChanged);
        updateEndedEarly(m_completed);
    } else if (name == QLatin1String("demuxer-cache-time")) {
        assign(this, m_bufferedPosition, toMicroseconds(value),
               &MediaPlayer::bufferedPositionChanged);
    } else if (name == QLatin1String("paused-for-cache")) {
        assign(this, m_buffering, value.toBool(), &MediaPlayer::bufferingChanged);
    } else if (name == QLatin1String("volume")) {
        if (value.isValid())
            assign(this, m_volume, value.toDouble(), &MediaPlayer::volumeChanged);
    } else if (name == QLatin1String("playlist-count")) {
        refuseLongList(value.toLongLong());
    } else if (name == QLatin1String("playlist")) {
        // A list over the limit leaves the previous names in place; the stop sent by
        // refuseLongList() is what clears the engine's own.
        if (value.toList().size() <= maximumPlaylistEntries)
            assign(this, m_playlist, fileNames(value), &MediaPlayer::playlistChanged);
    } else if (name == QLatin1String("playlist-pos")) {
        assign(this, m_playlistIndex, value.isValid() ? value.toInt() : -1,
               &MediaPlayer::playlistIndexChanged);
    } else if (name == QLatin1String("sub-text")) {
        assign(this, m_subtitleText, value.toString(), &MediaPlayer::subtitleTextChanged);
    } else if (name == QLatin1String("track-list")) {
        assign(this, m_subtitleTracks, subtitleTracksOf(value),
               &MediaPlayer::subtitleTracksChanged);
    } else if (name == QLatin1String("speed")) {
        if (value.isValid())
            assign(this, m_rate, value.toDouble(), &MediaPlayer::rateChanged);
    } else if (name == QLatin1String("chapter-list")) {
        QList<LessonChapter> chapters = MediaChapters::fromEngine(value);
        // Announced even while listed chapters hide the file's own, so a listener may read the
        // same list again.
        if (chapters != m_fileChapters) {
            m_fileChapters = std::move(chapters);
            emit chaptersChanged();
        }
    } else if (name == QLatin1String("video-out-params")) {
        // Gone while a file is replaced (a new rendition): the picture keeps its shape till then.
        const QVariantMap params = value.toMap();
        const QSize size(params.value(QStringLiteral("dw")).toInt(),
                         params.value(QStringLiteral("dh")).toInt());
        if (!size.isEmpty())
            assign(this, m_videoSize, size, &MediaPlayer::videoSizeChanged);
    }
}

const QList<LessonChapter> &MediaPlayer::chapters() const
{
    // The two lists are not merged: one listed chapter is enough to hide all of the file's. The
    // reference points at a member and shows later changes.
    return m_listedChapters.isEmpty() ? m_fileChapters : m_listedChapters;
}

QVariantList MediaPlayer::chaptersForView() const
{
    return MediaChapters::forView(chapters());
}

QVariantList MediaPlayer::listedChaptersForView() const
{
    return MediaChapters::forView(m_listedChapters);
}

void MediaPlayer::setListedChapters(const QVariantList &chapters)
{
    // Compared after bounding and sorting, so the same chapters given in another order cause no
    // signal. An empty list brings the file's own chapters back.
    QList<LessonChapter> listed = MediaChapters::fromView(chapters);
    if (listed == m_listedChapters)
        return;
    m_listedChapters = std::move(listed);
    emit chaptersChanged();
}

void MediaPlayer::refuseLongList(qint64 entries)
{
    // A served list names what it likes: each entry costs the engine about a kilobyte, and
    // 100,000 of them took 450 MB that stayed. Stopping clears the engine's list.
    if (entries <= maximumPlaylistEntries)
        return;
    qCWarning(lcPlayer).noquote() << "refused a list of" << entries << "entries (more than"
                                  << maximumPlaylistEntries << "can be played)";
    send({QStringLiteral("stop")});
}

void MediaPlayer::updatePlaying()
{
    // Each of the three fields can change alone, so whoever writes one calls this afterwards.
    // Media kept open at its end counts as not playing even when it is not paused.
    assign(this, m_playing, !m_paused && !m_idle && !m_completed, &MediaPlayer::playingChanged);
}

// With a length of 600,000,000 the limit is 599,000,000: an end at 598,000,000 is early, one at
// 599,000,000 or later is not. An unknown length reads as 0 and is never early.
void MediaPlayer::updateEndedEarly(bool atEnd)
{
    // The last report of the position may trail the end by a frame or two.
    const bool early = atEnd && m_duration > 0 && m_position < m_duration - endToleranceUs;
    assign(this, m_endedEarly, early, &MediaPlayer::endedEarlyChanged);
}
