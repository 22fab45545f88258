/*
 * Drives the player for the lesson view: the first open, changes of rendition, and the return to
 * the viewer's place after a change. A change runs in a fixed order: save the position, stop, open
 * the new link, then watch the position reports and seek back when one falls short of the saved
 * place. The methods ending in AndWait are coroutines that can be awaited, while start and
 * switchTo launch them and return at once. Player and view can vanish during any wait, so both are
 * held by QPointer and checked again afterwards.
 */
#include "video_player_two_state.h"

#include "presentation/downloads/lesson_opening.h"

#include "core/media/player/media_player.h"
#include "core/utils/announcer.h"
#include "position_text.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcQualitySwitch, "quorvel.player.switch")

constexpr qint64 microsecondsPerSecond = 1'000'000;

QString firstUrl(const QVariantList &qualityUrls)
{
    // The list comes lowest first, so its first entry is the lowest rendition; an empty list gives
    // an empty link, which startAndWait takes as nothing to open.
    return qualityUrls.isEmpty()
               ? QString()
               : qualityUrls.first().toMap().value(QStringLiteral("url")).toString();
}

// The quality of the rendition at `url` as the sheet shows it, "" for a link not in the list.
QString qualityOf(const QVariantList &qualityUrls, const QString &url)
{
    for (const QVariant &entry : qualityUrls) {
        const QVariantMap rendition = entry.toMap();
        if (rendition.value(QStringLiteral("url")).toString() == url)
            return rendition.value(QStringLiteral("quality")).toString();
    }
    return {};
}

void logSavedPosition(qint64 saved)
{
    qCInfo(lcQualitySwitch).noquote() << positionText(saved);
    qCInfo(lcQualitySwitch).noquote()
        << QStringLiteral("seek.inSeconds") << saved / microsecondsPerSecond;
}

void logAttached()
{
    qCInfo(lcQualitySwitch).noquote() << QStringLiteral("seek");
}

} // namespace

VideoPlayerTwoState::VideoPlayerTwoState(QObject *parent) : QObject(parent)
{
    // qGuiApp must already exist when this object is made.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &VideoPlayerTwoState::onApplicationStateChanged);
}

void VideoPlayerTwoState::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    // The slot is a lambda and cannot be named, so whatever this object has connected to that
    // signal is dropped; otherwise a replaced player could still announce its end.
    if (m_player)
        disconnect(m_player, &MediaPlayer::completedChanged, this, nullptr);
    m_player = player;
    if (m_player)
        connect(m_player, &MediaPlayer::completedChanged, this, [](bool completed) {
            if (completed)
                Announcer::announce(QStringLiteral("Lesson finished"));
        });
    emit playerChanged();
}

void VideoPlayerTwoState::setQualityUrls(const QVariantList &qualityUrls)
{
    if (m_qualityUrls == qualityUrls)
        return;
    m_qualityUrls = qualityUrls;
    emit qualityUrlsChanged();
}

void VideoPlayerTwoState::setCurrentUrl(const QString &url)
{
    if (m_currentUrl == url)
        return;
    m_currentUrl = url;
    emit currentUrlChanged();
}

void VideoPlayerTwoState::start()
{
    startAndWait();
}

QCoro::Task<> VideoPlayerTwoState::startAndWait()
{
    const QPointer<VideoPlayerTwoState> self(this);
    const QString url = firstUrl(m_qualityUrls);
    if (!m_player || url.isEmpty())
        co_return;
    const bool opened = co_await LessonOpening::openAndWait(m_player, url);
    // A view closed (or disposed) meanwhile keeps no mark.
    if (self && opened && m_player)
        setCurrentUrl(url);
}

void VideoPlayerTwoState::switchTo(const QString &url)
{
    switchAndWait(url);
}

QCoro::Task<> VideoPlayerTwoState::switchAndWait(QString url)
{
    // The link is a by-value parameter because the coroutine outlives the call; a reference could
    // dangle after the first wait.
    const QPointer<VideoPlayerTwoState> self(this);
    const QPointer<MediaPlayer> player = m_player;
    if (!player)
        co_return;
    // The mark moves before the new link opens, so the sheet shows the choice at once;
    // startAndWait marks its link only after a successful open.
    setCurrentUrl(url);
    const QString quality = qualityOf(m_qualityUrls, url);
    if (!quality.isEmpty())
        Announcer::announce(QStringLiteral("Quality %1").arg(quality));
    // Read before the stop and the reopening, while the player still stands at the viewer's place
    // in the old rendition.
    const qint64 saved = player->position();
    logSavedPosition(saved);
    co_await player->stopAndWait();
    if (!self || !player)
        co_return;
    co_await LessonOpening::openAndWait(player, url);
    if (!self || !player)
        co_return;
    attachRestore(saved);
}

void VideoPlayerTwoState::attachRestore(qint64 saved)
{
    // The lambda needs its own connection in order to end it, but connect returns that only after
    // the lambda is built; the shared holder is filled afterwards.
    auto stram = std::make_shared<QMetaObject::Connection>();
    *stram = connect(m_player, &MediaPlayer::positionChanged, this,
                     [this, saved, stram](qint64 position) {
                         // Compared in whole seconds. With 83,500,000 saved, a report of
                         // 83,100,000 is near enough (83 against 83), while 82,900,000 starts the
                         // seek back.
                         if (position / microsecondsPerSecond < saved / microsecondsPerSecond)
                             restore(saved, stram);
                     });
    logAttached();
}

QCoro::Task<> VideoPlayerTwoState::restore(qint64 saved,
                                           std::shared_ptr<QMetaObject::Connection> stram)
{
    const QPointer<VideoPlayerTwoState> self(this);
    const QPointer<MediaPlayer> player = m_player;
    if (!player)
        co_return;
    const bool landed = co_await player->seekAndWait(saved);
    // The subscription ends only once the seek has landed; after a failed seek it stays, and a
    // later report can try again. The holder came by value, so it outlives the lambda that the
    // disconnect releases.
    if (self && landed)
        disconnect(*stram);
}

void VideoPlayerTwoState::dispose()
{
    if (m_player)
        m_player->dispose();
    setCurrentUrl(QString());
}

void VideoPlayerTwoState::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Suspended is what a platform reports when the program goes to the background; minimising
    // a desktop window is not that, and playback goes on.
    if (state == Qt::ApplicationSuspended && m_player && m_player->playing())
        m_player->pause();
}
