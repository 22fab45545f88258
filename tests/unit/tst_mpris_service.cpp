// The open lesson as an MPRIS 2 player on the test's private session bus, driven by a client on
// a connection of its own, as a desktop's media panel would. The player is the real one over a
// stand-in engine, which records what it is asked and answers as the engine would.

#include "core/media/player/media_player.h"
#include "fake_engine_session.h"
#include "log_capture.h"
#include "media_panel_client.h"
#include "presentation/player/mpris/mpris_service.h"
#include "test_environment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTest>

#include <memory>

namespace {

// Times in this test are in microseconds, the unit MPRIS uses for Position, Seek and mpris:length,
// so 100 * second is 100,000,000.
constexpr qint64 second = 1'000'000;
const QString playerInterface = MediaPanelClient::playerInterface;
const QString propertiesInterface = MediaPanelClient::propertiesInterface;

} // namespace

// Records the PropertiesChanged signals the client receives.
class ChangeRecorder : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival, newest last, one map per signal. init() empties the list so that
    // no test reads an earlier test's values.
    QList<QVariantMap> changes;

    // The newest value announced for the property, unpacked; none before any announcement.
    QVariant latest(const QString &property) const
    {
        // One signal carries only what changed, so the search goes backwards past maps without the
        // property: after {PlaybackStatus}, {Volume}, the status is found in the older map.
        for (auto change = changes.crbegin(); change != changes.crend(); ++change) {
            if (change->contains(property))
                return MediaPanelClient::unpacked(change->value(property));
        }
        // An invalid variant converts to 0 or an empty map, so a polling comparison goes on
        // waiting until the first announcement comes.
        return {};
    }

public slots:
    // Connected by its text signature in initTestCase(), so the name and parameter types here have
    // to match that SLOT() string; a mismatch shows only at run time.
    void record(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // The signal is shared by all interfaces of an object, and its first argument tells whose
        // properties changed.
        if (interface == playerInterface)
            changes << changed;
    }
};

// Each test gets a new engine, player and service from init(), while the client, its bus
// connection and the recorder last for the whole run.
class MprisServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holdsTheNameOnlyWhileALessonIsOpen();
    void playPauseDrivesThePlayerAndIsAnnounced();
    void movesThePlayer_data();
    void movesThePlayer();
    void tellsPositionAndMetadata();
    void setsAndAnnouncesTheVolume();
    void stepsAsideWhenTheNameIsTaken();

private:
    // The service lives in the test's own process, so a wait that blocked this thread would also
    // keep the service from answering. The pending call is returned for finished() to see through.
    QDBusPendingCall callAsync(const QString &interface, const QString &method,
                               const QVariantList &arguments = {})
    {
        return m_client.callAsync(interface, method, arguments);
    }
    static bool finished(QDBusPendingCall &pending) { return MediaPanelClient::finished(pending); }
    bool call(const QString &method, const QVariantList &arguments = {})
    {
        return m_client.call(method, arguments);
    }
    QVariant property(const QString &name, const QString &interface = playerInterface)
    {
        return m_client.property(name, interface);
    }
    bool nameOnBus() { return m_client.nameOnBus(); }

    MediaPanelClient m_client;
    // Engine, player and service are declared in order of dependence, so that destruction in
    // reverse matches cleanup().
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<MprisService> m_service;
    ChangeRecorder m_recorder;
};

void MprisServiceTest::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "run under scripts/headless.sh, which gives the test a private session bus");
    QVERIFY(m_client.isConnected());
    // Made once for the whole run: the match is on service name and path, not on one MprisService
    // object, so it also covers the services that later init() calls create.
    QVERIFY(m_client.connection().connect(MprisService::serviceName, MprisService::objectPath,
                                          propertiesInterface, QStringLiteral("PropertiesChanged"),
                                          &m_recorder,
                                          SLOT(record(QString, QVariantMap, QStringList))));
}

void MprisServiceTest::init()
{
    // The reports are delivered before the service exists, so the player it is given already
    // stands paused at 30 s of 100 s.
    m_engine = std::make_shared<FakeEngineSession>();
    m_player = std::make_unique<MediaPlayer>(m_engine);
    m_engine->reportTime(QStringLiteral("duration"), 100 * second);
    m_engine->reportTime(QStringLiteral("time-pos"), 30 * second);
    m_engine->reportPlaying(false);
    FakeEngineSession::deliver();
    m_service = std::make_unique<MprisService>();
    m_service->setLessonUrl(QStringLiteral("https://vimeo.com/76979871"));
    m_service->setTitle(QStringLiteral("Lesson 1: Introduction"));
    // The service gets a plain pointer and does not own the player, which therefore has to outlive
    // it.
    m_service->setPlayer(m_player.get());
    QVERIFY(m_service->registered());
    m_recorder.changes.clear();
}

void MprisServiceTest::cleanup()
{
    // The service goes first because it was handed the player as a raw pointer. Resetting an empty
    // pointer does nothing, so tests that drop the service themselves can end here too.
    m_service.reset();
    m_player.reset();
    m_engine.reset();
}

void MprisServiceTest::holdsTheNameOnlyWhileALessonIsOpen()
{
    QTRY_VERIFY(nameOnBus());
    // DesktopEntry belongs to the root MPRIS interface, not to the player interface that
    // property() asks by default.
    QCOMPARE(property(QStringLiteral("DesktopEntry"), QStringLiteral("org.mpris.MediaPlayer2")),
             QVariant(QGuiApplication::desktopFileName()));
    m_service.reset();
    QTRY_VERIFY(!nameOnBus());
}

void MprisServiceTest::playPauseDrivesThePlayerAndIsAnnounced()
{
    QCOMPARE(property(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
    QVERIFY(call(QStringLiteral("PlayPause")));
    // A successful call shows only that the method was answered. The player's own state is polled
    // because the engine's report reaches it through the event loop.
    QTRY_VERIFY(m_player->property("playing").toBool());
    QCOMPARE(property(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
    // Reading the property and hearing the signal are separate paths, and a panel that does not
    // poll depends on the second.
    QTRY_COMPARE(m_recorder.latest(QStringLiteral("PlaybackStatus")),
                 QVariant(QStringLiteral("Playing")));

    QVERIFY(call(QStringLiteral("PlayPause")));
    QCOMPARE(property(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
    QTRY_COMPARE(m_recorder.latest(QStringLiteral("PlaybackStatus")),
                 QVariant(QStringLiteral("Paused")));
}

void MprisServiceTest::movesThePlayer_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("track"); // SetPosition's track id; "" for this lesson's
    QTest::addColumn<qint64>("value");
    // The absolute positions the engine must be asked for; an empty list means the request has to
    // be ignored.
    QTest::addColumn<QList<qint64>>("seeks");
    // Qt Test runs this function before init() has made a service, so the track id cannot be read
    // here. movesThePlayer() fills it in when the column is empty.
    const QString ownTrack;
    // The lesson is 100 s long and stands at 30 s.
    QTest::newRow("Seek forward") << "Seek" << ownTrack << 10 * second
                                  << QList<qint64>{40 * second};
    // Seek is relative: 30 - 50 gives -20 s, which is held at 0.
    QTest::newRow("Seek back past the start")
        << "Seek" << ownTrack << -50 * second << QList<qint64>{0};
    // 30 + 90 gives 120 s, held at the length, 100 s.
    QTest::newRow("Seek past the end")
        << "Seek" << ownTrack << 90 * second << QList<qint64>{100 * second};
    // SetPosition is absolute, so 12 s means 12 s and not 42 s.
    QTest::newRow("SetPosition") << "SetPosition" << ownTrack << 12 * second
                                 << QList<qint64>{12 * second};
    QTest::newRow("SetPosition of another track")
        << "SetPosition"
        << "/org/quorvel/Lesson/L1" << 12 * second << QList<qint64>{};
    // Unlike Seek, SetPosition drops a target out of range instead of holding it at the nearest
    // end.
    QTest::newRow("SetPosition past the end")
        << "SetPosition" << ownTrack << 101 * second << QList<qint64>{};
    QTest::newRow("SetPosition before the start")
        << "SetPosition" << ownTrack << -1 * second << QList<qint64>{};
    // Unloading would leave the page without its lesson: Stop pauses and rewinds.
    QTest::newRow("Stop") << "Stop" << ownTrack << qint64(0) << QList<qint64>{0};
}

void MprisServiceTest::movesThePlayer()
{
    QFETCH(QString, method);
    QFETCH(QString, track);
    QFETCH(qint64, value);
    QFETCH(QList<qint64>, seeks);
    // Replaces the pause from init(), so that the pause made by Stop can be told from a player
    // that never played.
    m_engine->reportPlaying(true);
    FakeEngineSession::deliver();
    QVariantList arguments;
    if (method == QLatin1String("Seek"))
        arguments = {QVariant::fromValue(qlonglong(value))};
    if (method == QLatin1String("SetPosition")) {
        // The argument has to be an object path, not a string, or the call's D-Bus signature would
        // not be that of SetPosition.
        const QDBusObjectPath path(track.isEmpty() ? m_service->trackId().path() : track);
        arguments = {QVariant::fromValue(path), QVariant::fromValue(qlonglong(value))};
    }
    // An ignored SetPosition still answers without an error; only the list of seeks tells it from
    // one that was obeyed.
    QVERIFY(call(method, arguments));
    QCOMPARE(m_engine->seeks(), seeks);
    QTRY_COMPARE(m_player->property("playing").toBool(), method != QLatin1String("Stop"));
    QVERIFY(m_engine->loadCommands().isEmpty()); // in particular, the media is never unloaded
}

void MprisServiceTest::tellsPositionAndMetadata()
{
    QCOMPARE(property(QStringLiteral("Position")).toLongLong(), 30 * second);
    const QVariantMap metadata = property(QStringLiteral("Metadata")).toMap();
    // The track id is built from the lesson's address: the link set in init() ends in 76979871,
    // which gives L76979871.
    QCOMPARE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>(),
             QDBusObjectPath(QStringLiteral("/org/quorvel/Lesson/L76979871")));
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")),
             QVariant(QStringLiteral("Lesson 1: Introduction")));
    QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 100 * second);
    QCOMPARE(property(QStringLiteral("CanGoNext")), QVariant(false));
    QCOMPARE(property(QStringLiteral("CanGoPrevious")), QVariant(false));

    // A new length (another rendition) is announced with the metadata.
    m_engine->reportTime(QStringLiteral("duration"), 120 * second);
    QTRY_COMPARE(m_recorder.latest(QStringLiteral("Metadata"))
                     .toMap()
                     .value(QStringLiteral("mpris:length"))
                     .toLongLong(),
                 120 * second);
}

void MprisServiceTest::setsAndAnnouncesTheVolume()
{
    // The player counts volume from 0 to 100 and MPRIS from 0 to 1, so 40 is told as 0.4.
    m_player->setVolume(40);
    QCOMPARE(property(QStringLiteral("Volume")).toDouble(), 0.4);
    QTRY_COMPARE(m_recorder.latest(QStringLiteral("Volume")).toDouble(), 0.4);

    // Set takes its value as a D-Bus variant, hence the QDBusVariant wrapper. The value 1.5 would
    // be 150 on the player's scale and is held at 100.
    QDBusPendingCall set = callAsync(
        propertiesInterface, QStringLiteral("Set"),
        {playerInterface, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(1.5))});
    QVERIFY(finished(set));
    QTRY_COMPARE(m_player->property("volume").toDouble(), 100.0);
}

void MprisServiceTest::stepsAsideWhenTheNameIsTaken()
{
    // The service from init() holds the name. The client can become its owner only once the bus
    // has let it go, hence the wait.
    m_service.reset();
    QTRY_VERIFY(!nameOnBus());
    QCOMPARE(m_client.connection().interface()->registerService(MprisService::serviceName).value(),
             QDBusConnectionInterface::ServiceRegistered);
    LogCapture log;
    // Two lessons are opened in turn and both are refused the name, yet the log may mention it
    // only once.
    for (int lesson = 0; lesson < 2; ++lesson) {
        MprisService other;
        other.setPlayer(m_player.get());
        QVERIFY(!other.registered());
        // Without the name the service still follows its player, which init() left paused.
        QCOMPARE(other.playbackStatus(), QStringLiteral("Paused"));
    }
    QCOMPARE(log.lines().filter(QStringLiteral("held by another program")).size(), 1);
    // The client's connection outlives this test, so a name kept here would make registered()
    // false in any later init().
    QVERIFY(m_client.connection().interface()->unregisterService(MprisService::serviceName));
}

QUORVEL_TEST_MAIN(MprisServiceTest)
#include "tst_mpris_service.moc"
