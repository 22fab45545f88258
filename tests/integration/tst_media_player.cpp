#include "core/config/app_config.h"
#include "log_capture.h"
#include "player_stage.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "test_files.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Positions and durations are counted in microseconds, so second / 2 is 500'000.
constexpr qint64 second = 1'000'000;
// An upper bound in milliseconds for waits that depend on loading; the polling ends as soon as its
// condition holds.
constexpr int loadMs = 20000;

// Every notification of a change stream must carry a value other than the one before it.
template <typename T> bool onlyChanges(const QSignalSpy &spy, const T &initial, QString *why)
{
    // A spy doesn't know the value from before it was connected, so the caller supplies it. With
    // false as the start, the stream true, false passes, while a first emission of false counts as
    // a repeat. An empty spy passes.
    T previous = initial;
    for (const QList<QVariant> &emission : spy) {
        // T has to match the signal's first argument or be convertible from it; otherwise
        // value<T>() yields a default-constructed T.
        const T value = emission.first().value<T>();
        if (value == previous) {
            *why = QStringLiteral("%1 repeated %2")
                       .arg(QLatin1String(spy.signal()), QVariant::fromValue(value).toString());
            return false;
        }
        // Just neighbours are compared, so a value may come back later: 100, 50, 100 is accepted.
        previous = value;
    }
    return true;
}

} // namespace

// The player over the real engine, playing the reference back-end's clips over HTTPS in a real
// window.
class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerStage> m_stage;

    // Looked up on each call instead of being kept, because trustAlso() swaps the stage in the
    // middle of a test. The stage must exist.
    MediaPlayer &player() { return m_stage->player(); }

    bool openAndWait(const QUrl &url)
    {
        // waitFor() runs an event loop until the task ends, so signals reach their spies in the
        // meantime.
        return QCoro::waitFor(player().openAndWait(url.toString()));
    }

    // Opens the clip and waits until it plays past its first half second.
    bool startClip(int height)
    {
        // A failed open returns at once instead of using up the whole position timeout.
        if (!openAndWait(PlayerStage::clip(height)))
            return false;
        return QTest::qWaitFor([this] { return player().position() > second / 2; }, loadMs);
    }

private slots:
    void initTestCase() { QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND(); }

    void init()
    {
        // Repeated for each test because trustAlso() may have written another configuration. It
        // comes before the stage, whose player takes its settings from there.
        QVERIFY(TestEnvironment::useReferenceBackend());
        m_stage = std::make_unique<PlayerStage>();
        QVERIFY(m_stage->show());
    }

    // Also runs after a test that has already reset the stage; resetting an empty pointer does
    // nothing.
    void cleanup() { m_stage.reset(); }

    void openPlaysTheClipFromItsStartAndStreamsOnlyChanges()
    {
        // Connected before the open, so that the starting values given to onlyChanges() below are
        // the ones that held before the first emission.
        QSignalSpy playing(&player(), &MediaPlayer::playingChanged);
        QSignalSpy completed(&player(), &MediaPlayer::completedChanged);
        QSignalSpy position(&player(), &MediaPlayer::positionChanged);
        QSignalSpy duration(&player(), &MediaPlayer::durationChanged);
        QSignalSpy buffered(&player(), &MediaPlayer::bufferedPositionChanged);
        QSignalSpy buffering(&player(), &MediaPlayer::bufferingChanged);
        QSignalSpy volume(&player(), &MediaPlayer::volumeChanged);
        QSignalSpy playlist(&player(), &MediaPlayer::playlistChanged);
        QSignalSpy opened(&player(), &MediaPlayer::openCompleted);
        const QString clip = PlayerStage::clip(360).toString();

        QVERIFY(openAndWait(QUrl(clip)));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), clip);
        QCOMPARE(player().playlist(), QStringList{clip});
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        // Playback may have moved on since the poll saw it start, hence a limit of two seconds and
        // not an exact 0.
        QVERIFY(player().position() < 2 * second);
        // The clips last 110 s (their subtitle track a little longer).
        QTRY_VERIFY2(player().duration() >= 110 * second && player().duration() < 112 * second,
                     qPrintable(QString::number(player().duration())));
        const qint64 before = player().position();
        QTRY_VERIFY_WITH_TIMEOUT(player().position() > before + second / 2, loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player().bufferedPosition() > player().position(), loadMs);

        // Calls that change nothing, then a change, so the engine has answered them all.
        player().play();
        player().setVolume(player().volume());
        player().pause();
        player().pause();
        QTRY_VERIFY(!player().playing());
        player().setVolume(50);
        QTRY_COMPARE(player().volume(), 50.0);

        QString why;
        QVERIFY2(onlyChanges(playing, false, &why), qPrintable(why));
        QVERIFY2(onlyChanges(completed, false, &why), qPrintable(why));
        // The cast makes T qint64; a bare 0 would deduce int.
        QVERIFY2(onlyChanges(position, qint64(0), &why), qPrintable(why));
        QVERIFY2(onlyChanges(duration, qint64(0), &why), qPrintable(why));
        QVERIFY2(onlyChanges(buffered, qint64(0), &why), qPrintable(why));
        QVERIFY2(onlyChanges(buffering, false, &why), qPrintable(why));
        QVERIFY2(onlyChanges(volume, 100.0, &why), qPrintable(why));
        QVERIFY2(onlyChanges(playlist, QStringList(), &why), qPrintable(why));
        QCOMPARE(playing.size(), 2); // on, then off by the first pause alone
        // The list must go from empty to the one clip in a single notification.
        QCOMPARE(playlist.size(), 1);
    }

    void seekLandsOnThePosition_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::newRow("forward past the middle") << qint64(83.5 * second);
        QTest::newRow("near the end") << qint64(105 * second);
        // startClip() has already gone past 500'000, so a position under 500'000 afterwards shows
        // that the seek back took place.
        QTest::newRow("back to the start") << qint64(0);
    }

    void seekLandsOnThePosition()
    {
        QFETCH(qint64, target);
        QVERIFY(startClip(360));
        QVERIFY(QCoro::waitFor(player().seekAndWait(target)));
        QTRY_VERIFY(player().position() >= target);
        // The clip goes on playing after the seek, so half a second is allowed: a target of
        // 83'500'000 accepts positions below 84'000'000.
        QVERIFY2(player().position() < target + second / 2,
                 qPrintable(QString::number(player().position())));

        // The form without a result to await, so its landing is polled for. It goes backwards in
        // the first two rows and forwards in the last.
        player().seek(30 * second);
        QTRY_VERIFY(player().position() >= 30 * second && player().position() < 31 * second);
    }

    // A seek asked for while the clip is still opening (a click on the resume offer can come
    // that early, and the engine refuses it then) lands once the clip has loaded.
    void aSeekWhileOpeningLandsOnceLoaded()
    {
        player().open(PlayerStage::clip(360).toString());
        player().seek(20 * second);
        // The later of the two early seeks has to win: the position must reach 40'000'000 and
        // still be under 42'000'000 when checked.
        player().seek(40 * second);
        QTRY_VERIFY_WITH_TIMEOUT(player().position() >= 40 * second, loadMs);
        QVERIFY2(player().position() < 42 * second,
                 qPrintable(QString::number(player().position())));
    }

    void stopUnloadsTheMedia()
    {
        QVERIFY(startClip(360));
        QVERIFY(QCoro::waitFor(player().stopAndWait()));
        QTRY_VERIFY(!player().playing());
        QTRY_COMPARE(player().playlist(), QStringList());
        QTRY_COMPARE(player().position(), qint64(0));
        // Not polled: by the time the position reads 0, the duration must be 0 too.
        QCOMPARE(player().duration(), qint64(0));
    }

    void playOrPauseToggles()
    {
        QVERIFY(startClip(360));
        player().playOrPause();
        // The pause has to be reported before the next toggle, so that the second call starts from
        // a known state.
        QTRY_VERIFY(!player().playing());
        const qint64 stoppedAt = player().position();
        player().playOrPause();
        QTRY_VERIFY(player().playing());
        QTRY_VERIFY(player().position() > stoppedAt + second / 4);
    }

    void volumeStaysWithinItsRange_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 40.0 << 40.0;
        QTest::newRow("above full") << 150.0 << 100.0;
        QTest::newRow("below silence") << -5.0 << 0.0;
    }

    void volumeStaysWithinItsRange()
    {
        QFETCH(double, asked);
        QFETCH(double, expected);
        // Moves away from the starting volume of 100 first. Without this, the row that expects 100
        // would pass before the engine had done anything.
        player().setVolume(70);
        QTRY_COMPARE(player().volume(), 70.0);
        player().setVolume(asked);
        QTRY_COMPARE(player().volume(), expected);
    }

    void rateChangesSpeed()
    {
        QSignalSpy rate(&player(), &MediaPlayer::rateChanged);
        player().setRate(1.5);
        QTRY_COMPARE(player().rate(), 1.5);
        // Neither the 0 nor the repeated 1.5 may notify. The change to 2.0 comes last so that
        // waiting for it also covers the calls before it.
        player().setRate(0);
        player().setRate(1.5);
        player().setRate(2.0);
        QTRY_COMPARE(player().rate(), 2.0);
        // One for 1.5 and one for 2.0; had the 0 been taken, there would be four.
        QCOMPARE(rate.size(), 2);
    }

    void subtitleLinesOfTheClipAreRead()
    {
        QVERIFY(startClip(360));
        QTRY_COMPARE_WITH_TIMEOUT(player().subtitleText(), QStringLiteral("Lesson subtitle 1"),
                                  loadMs);
        // 3'700'000 lies in the gap between two subtitle lines: the text must be empty there, and
        // the second line then appears as the clip plays on.
        QVERIFY(QCoro::waitFor(player().seekAndWait(3 * second + second * 7 / 10)));
        QTRY_COMPARE(player().subtitleText(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(player().subtitleText(), QStringLiteral("Lesson subtitle 2"),
                                  loadMs);
    }

    // The picture's shape, for laying things over the picture between the black bands: that of
    // each clip, and never none while one file replaces another.
    void theVideoSizeIsTheClipsShape()
    {
        QSignalSpy sizes(&player(), &MediaPlayer::videoSizeChanged);
        QCOMPARE(player().videoSize(), QSize());
        QVERIFY(startClip(360));
        QTRY_COMPARE_WITH_TIMEOUT(player().videoSize(), QSize(640, 360), loadMs);
        QVERIFY(openAndWait(PlayerStage::clip(720)));
        QTRY_COMPARE_WITH_TIMEOUT(player().videoSize(), QSize(1280, 720), loadMs);
        for (const QList<QVariant> &size : sizes)
            QVERIFY(!size.first().toSize().isEmpty());
    }

    void nextAndPreviousMoveWithinTheList()
    {
        // Declared before the server, which is given a pointer to the trusted certificate, so the
        // server is destroyed first.
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        ScriptedServer server(ScriptedServer::Transport::https, &certificates.trusted());
        QVERIFY(server.listen());
        const QString first = PlayerStage::clip(360).toString();
        // In this test `second` is a clip's address and hides the microsecond constant.
        const QString second = PlayerStage::clip(720).toString();
        server.setDefaultAnswer(ScriptedServer::text(
            200, "#EXTM3U\n" + first.toUtf8() + "\n" + second.toUtf8() + "\n", "audio/x-mpegurl"));
        // Has to come before the open, since it replaces the player.
        trustAlso(certificates.trusted().authorityPath);

        player().open(server.origin().toString() + QStringLiteral("/lesson.m3u"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QTRY_COMPARE_WITH_TIMEOUT(player().playlist(), (QStringList{first, second}), loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        QCOMPARE(player().playlistIndex(), 0);
        player().next();
        QTRY_COMPARE_WITH_TIMEOUT(player().playlistIndex(), 1, loadMs);
        // Waits for playback after each move, so that the next one starts from an entry that has
        // loaded.
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        player().previous();
        QTRY_COMPARE_WITH_TIMEOUT(player().playlistIndex(), 0, loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
    }

    void aServedPlaylistCannotReachLocalFiles()
    {
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        ScriptedServer server(ScriptedServer::Transport::https, &certificates.trusted());
        QVERIFY(server.listen());
        // A real clip on this machine, named as a path, as a file link and through another
        // protocol, ahead of the one network entry.
        const QByteArray local =
            (TestEnvironment::referenceBackendDir() + QStringLiteral("/media/clip-720.mp4"))
                .toUtf8();
        // Were the file missing, the local entries would fail for that reason and the test would
        // show nothing.
        QVERIFY(QFile::exists(QString::fromUtf8(local)));
        const QString remote = PlayerStage::clip(360).toString();
        server.setDefaultAnswer(ScriptedServer::text(200,
                                                     "#EXTM3U\n" + local + "\nfile://" + local +
                                                         "\nav://file:" + local + "\n" +
                                                         remote.toUtf8() + "\n",
                                                     "audio/x-mpegurl"));
        trustAlso(certificates.trusted().authorityPath);

        player().open(server.origin().toString() + QStringLiteral("/lesson.m3u"));
        // The local entries stay in the list at 0 to 2, which puts the network one at index 3.
        QTRY_COMPARE_WITH_TIMEOUT(player().playlist().size(), 4, loadMs);
        QCOMPARE(player().playlist().at(3), remote);
        // Only the network entry ever plays.
        QTRY_VERIFY_WITH_TIMEOUT(player().position() > second / 2, loadMs);
        QCOMPARE(player().playlistIndex(), 3);
    }

    // The engine is handed the link the check read, in its encoded form: a scheme written in
    // capitals passes the check, and plays.
    void aLinkThatPassesTheCheckPlays()
    {
        QString link = PlayerStage::clip(360).toString();
        link.replace(0, 5, QStringLiteral("HTTPS"));
        QVERIFY(QCoro::waitFor(player().openAndWait(link)));
        QTRY_VERIFY_WITH_TIMEOUT(player().position() > second / 2, loadMs);
    }

    // Lesson files are served through redirects, which are followed over https; a redirect to
    // plain http is refused before anything reaches that host, and the open fails.
    void redirectsAreFollowedOverHttpsOnly_data()
    {
        QTest::addColumn<bool>("toPlainHttp");
        QTest::newRow("to another https host") << false;
        QTest::newRow("to plain http") << true;
    }

    void redirectsAreFollowedOverHttpsOnly()
    {
        QFETCH(bool, toPlainHttp);
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        ScriptedServer host(ScriptedServer::Transport::https, &certificates.trusted());
        QVERIFY(host.listen());
        // The plain host serves the real clip, so that a downgrade would play.
        ScriptedServer plain(ScriptedServer::Transport::http);
        QVERIFY(plain.listen());
        const QByteArray clip = TestFiles::read(TestEnvironment::referenceBackendDir() +
                                                QStringLiteral("/media/clip-360.mp4"));
        QVERIFY(!clip.isEmpty());
        plain.setDefaultAnswer(ScriptedServer::text(200, clip, "video/mp4"));
        const QUrl target = toPlainHttp ? plain.origin().resolved(QUrl(QStringLiteral("/clip.mp4")))
                                        : PlayerStage::clip(360);
        ScriptedServer::Answer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", target.toEncoded()}};
        host.setDefaultAnswer(redirect);
        trustAlso(certificates.trusted().authorityPath);

        LogCapture log;
        const bool opened =
            openAndWait(host.origin().resolved(QUrl(QStringLiteral("/lesson.mp4?s=s3cr3t"))));
        QVERIFY(!log.text().contains(QStringLiteral("s3cr3t")));
        if (!toPlainHttp) {
            QVERIFY(opened);
            QTRY_VERIFY_WITH_TIMEOUT(player().position() > second / 2, loadMs);
            return;
        }
        QVERIFY(!opened);
        QVERIFY(plain.requests().isEmpty());
        QVERIFY2(log.text().contains(QStringLiteral(
                     "refused a redirect of the media to a link that is not https:")),
                 qPrintable(log.text()));
        QVERIFY(!player().playing());
        QCOMPARE(player().playlist(), QStringList());
    }

    // A host that drops every connection after a piece of a file it declares endless: the
    // engine asks again only when the player does, so the requests stay few and the lesson
    // ends where the bytes did.
    void aHostDroppingEveryConnectionIsAskedOnlyAFewTimes()
    {
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        ScriptedServer host(ScriptedServer::Transport::https, &certificates.trusted());
        QVERIFY(host.listen());
        ScriptedServer::Answer pieces =
            ScriptedServer::withMode(ScriptedServer::Answer::Mode::pieces);
        pieces.body = TestFiles::read(TestEnvironment::referenceBackendDir() +
                                      QStringLiteral("/media/clip-360.mp4"));
        QVERIFY(!pieces.body.isEmpty());
        pieces.pieceBytes = 512 * 1024;
        pieces.declaredBytes = 1'000'000'000'000'000;
        host.setDefaultAnswer(pieces);
        trustAlso(certificates.trusted().authorityPath);

        player().open(host.origin().toString() + QStringLiteral("/lesson.mp4"));
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(!player().playing(), loadMs);
        // The player's walk of the redirects, the engine's open and its looks around the file
        // (4 here); reconnecting, the engine asked again for every piece.
        QVERIFY2(host.requests().size() <= 6, qPrintable(QString::number(host.requests().size())));
    }

    // A served list longer than the player takes is refused whole, and the engine lets it go.
    void aServedPlaylistTooLongIsRefused()
    {
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        ScriptedServer server(ScriptedServer::Transport::https, &certificates.trusted());
        QVERIFY(server.listen());
        const QByteArray entry = PlayerStage::clip(360).toEncoded();
        QByteArray list = "#EXTM3U\n";
        for (int i = 0; i < 100'000; ++i)
            list += entry + "?n=" + QByteArray::number(i) + '\n';
        server.setDefaultAnswer(ScriptedServer::text(200, list, "audio/x-mpegurl"));
        trustAlso(certificates.trusted().authorityPath);

        LogCapture log;
        QSignalSpy playlist(&player(), &MediaPlayer::playlistChanged);
        player().open(server.origin().toString() + QStringLiteral("/lesson.m3u"));
        QTRY_VERIFY_WITH_TIMEOUT(
            log.text().contains(QStringLiteral("refused a list of 100000 entries")), loadMs);
        // The engine has stopped: a link opened now plays alone.
        QVERIFY(openAndWait(PlayerStage::clip(360)));
        QCOMPARE(player().playlist(), QStringList{PlayerStage::clip(360).toString()});
        for (const QList<QVariant> &emission : playlist)
            QVERIFY(emission.first().toStringList().size() <= MediaPlayer::maximumPlaylistEntries);
    }

    void linksOtherThanHttpsAreRefused_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("secret");
        QTest::newRow("plain http")
            << QStringLiteral("http://127.0.0.1:8443/media/clip-360.mp4?token=s3cr3t")
            << QStringLiteral("s3cr3t");
        QTest::newRow("local file")
            << QStringLiteral("file:///etc/hostname?k=s3cr3t") << QStringLiteral("s3cr3t");
        QTest::newRow("bare path") << QStringLiteral("/etc/hostname") << QString();
        QTest::newRow("engine protocol") << QStringLiteral("av://lavfi:sine") << QString();
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/clip.mp4") << QString();
        QTest::newRow("https without host")
            << QStringLiteral("https:///media/clip.mp4") << QString();
        QTest::newRow("case of the scheme")
            << QStringLiteral("HTTP://127.0.0.1/clip.mp4") << QString();
    }

    void linksOtherThanHttpsAreRefused()
    {
        QFETCH(QString, link);
        QFETCH(QString, secret);
        LogCapture log;
        QVERIFY(!openAndWait(QUrl(link)));
        QVERIFY(log.text().contains(QStringLiteral("refused to open a link that is not https")));
        // Skipped for rows without a secret, because contains() is true for an empty string.
        if (!secret.isEmpty())
            QVERIFY(!log.text().contains(secret));
        // The refused link must not have entered the list either.
        QCOMPARE(player().playlist(), QStringList());
        QVERIFY(!player().playing());
    }

    void disposeNeverWaitsAndSilencesThePlayer_data()
    {
        QTest::addColumn<bool>("untilPlaying");
        QTest::newRow("while opening") << false;
        QTest::newRow("while playing") << true;
    }

    void disposeNeverWaitsAndSilencesThePlayer()
    {
        QFETCH(bool, untilPlaying);
        player().open(PlayerStage::clip(1080).toString());
        if (untilPlaying)
            QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        player().dispose();
        // Checked without polling: dispose() must have taken effect when it returns.
        QVERIFY(!player().playing());
        QVERIFY(!player().session());
        // Ignored from now on.
        QVERIFY(!openAndWait(PlayerStage::clip(360)));
        player().play();
        // The window goes on drawing (the engine's render context is let go on its thread).
        QSignalSpy frames(&m_stage->window(), &QQuickWindow::frameSwapped);
        // Asks for a new frame, as a window with nothing to redraw might not swap and the wait
        // would run out.
        m_stage->output().update();
        QVERIFY(frames.wait(loadMs));
        m_stage->dropPlayer();
        m_stage.reset();
    }

private:
    // Adds a CA to the ones the program trusts, and makes a new player, which hands them to
    // its engine.
    void trustAlso(const QString &authority)
    {
        const AppConfig &config = AppConfig::instance();
        // Keeps the origin and the CAs already configured and appends the new one.
        TestEnvironment::writeConfig(
            {{QStringLiteral("backendOrigin"), config.backendOrigin.toString()},
             {QStringLiteral("extraCaCertificates"),
              config.extraCaCertificates + QStringList{authority}}});
        // The new stage is built before the assignment destroys the old one, so for a moment both
        // exist.
        m_stage = std::make_unique<PlayerStage>();
        QVERIFY(m_stage->show());
    }
};

QUORVEL_TEST_MAIN(TestMediaPlayer)
#include "tst_media_player.moc"
