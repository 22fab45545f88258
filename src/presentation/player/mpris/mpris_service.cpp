/*
 * Puts the current lesson on the session bus for media keys and panels. Setting a player connects
 * its signals and registers the object and name; clearing it withdraws them. From then on player
 * changes go out through announce(), while requests from the bus come back through the adaptors to
 * the player. Position is not announced as a property: a jump made from the bus is told by the
 * seeked signal.
 */
#include "presentation/player/mpris/mpris_service.h"

#include "domain/models/vimeo_link.h"
#include "presentation/player/mpris/mpris_adaptors.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

namespace {

Q_LOGGING_CATEGORY(lcMpris, "quorvel.mpris")

const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Each reason is worth one line per run, however many lessons are opened.
void logOnce(bool &logged, const QString &line)
{
    // The flag belongs to the caller, so reasons that share one flag also share their single line.
    if (logged)
        return;
    logged = true;
    qCWarning(lcMpris).noquote() << line;
}

} // namespace

// The adaptors hang on a separate child object, so exporting it shows the bus their interfaces and
// nothing of the service itself. They are its children and are deleted with it.
MprisService::MprisService(QObject *parent) : QObject(parent), m_exported(new QObject(this))
{
    new MprisRootAdaptor(m_exported, this);
    auto *playerAdaptor = new MprisPlayerAdaptor(m_exported, this);
    connect(this, &MprisService::seeked, playerAdaptor, &MprisPlayerAdaptor::Seeked);
}

MprisService::~MprisService()
{
    withdraw();
}

void MprisService::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    // Without this the earlier player would go on announcing its state as that of the new one.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    emit playerChanged();
    if (!player) {
        withdraw();
        return;
    }
    const auto announceStatus = [this] {
        announce({{QStringLiteral("PlaybackStatus"), playbackStatus()}});
    };
    connect(player, &MediaPlayer::playingChanged, this, announceStatus);
    connect(player, &MediaPlayer::completedChanged, this, announceStatus);
    // The status depends on the duration too: a loaded but idle player goes from Stopped to Paused
    // once its length is known, so both values are sent together.
    connect(player, &MediaPlayer::durationChanged, this, [this] {
        announce({{QStringLiteral("PlaybackStatus"), playbackStatus()},
                  {QStringLiteral("Metadata"), metadata()}});
    });
    connect(player, &MediaPlayer::volumeChanged, this, [this] {
        announce({{QStringLiteral("Volume"), volume()}});
    });
    connect(player, &MediaPlayer::rateChanged, this, [this](double rate) {
        announce({{QStringLiteral("Rate"), rate}});
    });
    // Does nothing when already registered, so going from one player to another keeps the name on
    // the bus.
    publish();
}

void MprisService::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    announce({{QStringLiteral("Metadata"), metadata()}});
}

void MprisService::setLessonUrl(const QString &lessonUrl)
{
    if (lessonUrl == m_lessonUrl)
        return;
    m_lessonUrl = lessonUrl;
    emit lessonUrlChanged();
    announce({{QStringLiteral("Metadata"), metadata()}});
}

QString MprisService::playbackStatus() const
{
    // Playing is asked first, so it wins even while the duration is still 0. Of the rest, a
    // finished lesson or one without a length counts as Stopped.
    if (m_player && m_player->playing())
        return QStringLiteral("Playing");
    if (!m_player || m_player->completed() || m_player->duration() <= 0)
        return QStringLiteral("Stopped");
    return QStringLiteral("Paused");
}

QDBusObjectPath MprisService::trackId() const
{
    // The id is digits only, which an object path element allows.
    const QString vimeoId = vimeoIdFromUrl(m_lessonUrl);
    // MPRIS reserves this path for "no track", so a lesson without an id still gives a valid
    // object path. An id of 123 gives /org/quorvel/Lesson/L123.
    if (vimeoId.isEmpty())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/org/quorvel/Lesson/L") + vimeoId);
}

QVariantMap MprisService::metadata() const
{
    QVariantMap data{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
                     {QStringLiteral("xesam:title"), m_title}};
    // The length is left out until it is known. It goes out unconverted, and MPRIS counts in
    // microseconds, so the player's times must be in that unit.
    if (m_player && m_player->duration() > 0)
        data.insert(QStringLiteral("mpris:length"), m_player->duration());
    return data;
}

void MprisService::play()
{
    if (m_player)
        m_player->play();
}

void MprisService::pause()
{
    if (m_player)
        m_player->pause();
}

void MprisService::playOrPause()
{
    if (m_player)
        m_player->playOrPause();
}

void MprisService::setVolume(double volume)
{
    // MPRIS volume runs from 0 to 1 and the player's from 0 to 100: 0.35 becomes 35, and 1.5 is
    // held at 100.
    if (m_player)
        m_player->setVolume(qBound(0.0, volume, 1.0) * 100.0);
}

void MprisService::seekBy(qint64 offsetUs)
{
    const qint64 duration = m_player ? m_player->duration() : 0;
    if (duration <= 0)
        return;
    // Kept within the lesson: 10 seconds back from second 4 lands on 0, and a jump past the end
    // lands on the duration.
    seek(qBound<qint64>(0, m_player->position() + offsetUs, duration));
}

void MprisService::setPosition(const QDBusObjectPath &trackId, qint64 positionUs)
{
    // A request for another track, or past either end, is ignored as MPRIS asks.
    if (!m_player || trackId != this->trackId() || positionUs < 0 ||
        positionUs > m_player->duration())
        return;
    seek(positionUs);
}

void MprisService::seek(qint64 positionUs)
{
    // Uses the player unchecked; both callers have made sure that there is one.
    m_player->seek(positionUs);
    emit seeked(positionUs);
}

void MprisService::raise()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            window->raise();
            // raise() changes the stacking order, and keyboard focus has to be asked for
            // separately. The first visible window gets both.
            window->requestActivate();
            return;
        }
    }
}

void MprisService::publish()
{
    if (m_registered)
        return;
    // Static, so the warnings stay at one each for the whole run, even with several services.
    static bool noBusLogged = false;
    static bool nameTakenLogged = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logOnce(noBusLogged, QStringLiteral("no session bus: media keys will not reach lessons"));
        return;
    }
    // The object is registered before the name, so a panel that sees the name appear finds the
    // object already there.
    if (!bus.registerObject(objectPath, m_exported, QDBusConnection::ExportAdaptors)) {
        logOnce(nameTakenLogged,
                QStringLiteral("the media player object is taken: media keys will not reach "
                               "lessons"));
        return;
    }
    if (!bus.registerService(serviceName)) {
        // Undone so that a failed attempt leaves nothing registered, and the next setPlayer() with
        // a player can try both steps again.
        bus.unregisterObject(objectPath);
        logOnce(nameTakenLogged, QStringLiteral("%1 is held by another program: media keys will "
                                                "not reach lessons")
                                     .arg(serviceName));
        return;
    }
    m_registered = true;
}

void MprisService::withdraw()
{
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name goes first, the reverse of publish(), so the object is never missing while the name
    // is still held.
    bus.unregisterService(serviceName);
    bus.unregisterObject(objectPath);
    m_registered = false;
}

void MprisService::announce(const QVariantMap &changed)
{
    if (!m_registered)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(objectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The signal carries the interface, the new values and the names of properties that changed
    // without a value; the last list is empty because each value is sent along.
    signal << playerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
