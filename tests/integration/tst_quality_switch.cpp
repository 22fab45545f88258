// The player view's logic over the real engine and the reference back-end's three renditions:
// the first open marks the lowest, a switch of rendition returns to the second the viewer was
// at, and a suspended application pauses.
#include "log_capture.h"
#include "player_stage.h"
#include "presentation/screens/videos/player/video_player_two_state.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives a view over a real player through opening, switching rendition, disposal and changes of
// application state, and checks what the player reports. Each test gets a fresh stage and view,
// the view using the stage's player and the three renditions. The switch tests first bring
// playback to a paused, known position, then judge the switch by the positions reported and, in
// two of them, by the captured log lines. Positions count in millionths of a second, while the
// wait limits are in milliseconds.
constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;

QVariantList renditions()
{
    QVariantList list;
    for (int height : {360, 720, 1080})
        list << QVariantMap{{QStringLiteral("quality"), height},
                            {QStringLiteral("url"), PlayerStage::clip(height).toString()}};
    return list;
}

// The positions the player reported, in order.
QList<qint64> positions(const QSignalSpy &spy)
{
    QList<qint64> values;
    for (const QList<QVariant> &emission : spy)
        values << emission.first().toLongLong();
    return values;
}

// The positions, for a failure's message.
QString listed(const QList<qint64> &values)
{
    QStringList shown;
    for (qint64 value : values)
        shown << QString::number(value);
    return shown.join(QLatin1Char(' '));
}

} // namespace

class TestQualitySwitch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerStage> m_stage;
    std::unique_ptr<VideoPlayerTwoState> m_view;

    MediaPlayer &player() { return m_stage->player(); }

    // Plays the lowest rendition and holds it paused at `at`.
    bool holdAt(qint64 at)
    {
        m_view->start();
        // The url stays empty until the first open has completed, so waiting for it keeps the seek
        // from running before there is a media to seek in.
        if (!QTest::qWaitFor([this] { return !m_view->currentUrl().isEmpty(); }, loadMs))
            return false;
        if (!QCoro::waitFor(player().seekAndWait(at)))
            return false;
        player().pause();
        return QTest::qWaitFor([this] { return !player().playing(); }, loadMs);
    }

private slots:
    void initTestCase() { QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND(); }

    void init()
    {
        m_stage = std::make_unique<PlayerStage>();
        QVERIFY(m_stage->show());
        m_view = std::make_unique<VideoPlayerTwoState>();
        m_view->setPlayer(&player());
        m_view->setQualityUrls(renditions());
    }

    void cleanup()
    {
        // The view goes first because it was given a pointer to the player that the stage owns.
        m_view.reset();
        m_stage.reset();
    }

    void theLowestIsMarkedOnceItsOpenHasCompleted()
    {
        // The spy is attached before start(), so a quick completion cannot be missed.
        QSignalSpy opened(&player(), &MediaPlayer::openCompleted);
        m_view->start();
        QCOMPARE(m_view->currentUrl(), QString());
        QVERIFY(opened.wait(loadMs));
        QCOMPARE(opened.first().first().toString(), PlayerStage::clip(360).toString());
        // Retried, since the view may set its mark only after the spy has seen the signal.
        QTRY_COMPARE(m_view->currentUrl(), PlayerStage::clip(360).toString());
    }

    void aSwitchReturnsToTheSavedSecond()
    {
        QVERIFY(holdAt(83 * second + second / 2));
        // An exact seek lands on the first frame at or after the target.
        const qint64 saved = player().position();
        QVERIFY(saved >= 83 * second + second / 2 && saved < 83 * second + second * 6 / 10);
        // The spy and the log start after holdAt(), so the first open and seek add neither
        // positions nor lines to what is counted below.
        QSignalSpy reported(&player(), &MediaPlayer::positionChanged);
        LogCapture log;
        const QString target = PlayerStage::clip(720).toString();

        QCoro::waitFor(m_view->switchAndWait(target));
        QCOMPARE(m_view->currentUrl(), target);
        QCOMPARE(player().playlist(), QStringList{target});
        // This wait comes before the positions are copied, to give the landing time to be
        // reported.
        QTRY_VERIFY_WITH_TIMEOUT(player().position() >= saved, loadMs);

        // The new rendition started over, then jumped straight to the saved position. A busy
        // engine may still report the old rendition's last frames first, so the landing is
        // looked for after the start over.
        const QList<qint64> values = positions(reported);
        // Reports of the old rendition lie near 83 seconds, so the first one under a second
        // belongs to the new rendition.
        const auto startedOver =
            std::find_if(values.cbegin(), values.cend(), [](qint64 p) { return p < second; });
        QVERIFY2(startedOver != values.cend(), qPrintable(listed(values)));
        // The first report no more than 40 ms short of the saved position counts as the landing,
        // and it must lie less than 200 ms past it: for 83'500'000, from 83'460'000 up to but not
        // including 83'700'000.
        const auto landed = std::find_if(startedOver, values.cend(),
                                         [saved](qint64 p) { return p >= saved - second / 25; });
        QVERIFY2(landed != values.cend(), qPrintable(listed(values)));
        QVERIFY2(*landed < saved + second / 5, qPrintable(listed(values)));
        const QStringList lines = log.lines().filter(QStringLiteral("quorvel.player.switch"));
        QCOMPARE(lines.size(), 3);
        // Only the start is compared, as the digits after the tenth depend on the frame the seek
        // landed on; 83.5 seconds is 1 minute 23.5.
        QVERIFY2(lines[0].startsWith(QStringLiteral("quorvel.player.switch: 0:01:23.5")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("quorvel.player.switch: seek.inSeconds 83"));
        QCOMPARE(lines[2], QStringLiteral("quorvel.player.switch: seek"));
    }

    void aSwitchUnderOneSecondRestoresNothing()
    {
        // In whole seconds 600'000 is 0, which is the figure the log must show at the end.
        const qint64 saved = second * 6 / 10;
        QVERIFY(holdAt(saved));
        QSignalSpy reported(&player(), &MediaPlayer::positionChanged);
        LogCapture log;
        QCoro::waitFor(m_view->switchAndWait(PlayerStage::clip(1080).toString()));
        // Playing past two seconds leaves time for a late jump to show among the reports.
        QTRY_VERIFY_WITH_TIMEOUT(player().position() > 2 * second, loadMs);
        // Played on from the start: never a jump, only steady progress.
        const QList<qint64> values = positions(reported);
        const auto start =
            std::find_if(values.cbegin(), values.cend(), [](qint64 p) { return p < second / 2; });
        QVERIFY(start != values.cend());
        // Each step must go forward or stand still, and by less than 500'000. A jump from 0 to the
        // held 600'000 would fail here.
        for (auto it = start + 1; it != values.cend(); ++it)
            QVERIFY2(*it >= *(it - 1) && *it - *(it - 1) < second / 2,
                     qPrintable(QStringLiteral("%1 -> %2").arg(*(it - 1)).arg(*it)));
        QVERIFY(log.lines().contains(QStringLiteral("quorvel.player.switch: seek.inSeconds 0")));
    }

    void interleavedSwitchesEndOnTheLastChoice()
    {
        QVERIFY(holdAt(20 * second));
        const QString last = PlayerStage::clip(1080).toString();
        // Neither call is waited for, so the second choice is made before control returns to the
        // event loop.
        m_view->switchTo(PlayerStage::clip(720).toString());
        m_view->switchTo(last);
        // A switch marks its choice at once, unlike start(), whose mark waits for the open.
        QCOMPARE(m_view->currentUrl(), last);
        QTRY_COMPARE_WITH_TIMEOUT(player().playlist(), QStringList{last}, loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player().position() >= 20 * second, loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
    }

    void disposalClearsTheMark()
    {
        m_view->start();
        QTRY_VERIFY_WITH_TIMEOUT(!m_view->currentUrl().isEmpty(), loadMs);
        m_view->dispose();
        // These checks are not retried: dispose() must have cleared the mark, stopped playback and
        // dropped the session by the time it returns.
        QCOMPARE(m_view->currentUrl(), QString());
        QVERIFY(!player().playing());
        QVERIFY(!player().session());
    }

    void suspensionPausesButHidingDoesNot_data()
    {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<bool>("keepsPlaying");
        QTest::newRow("suspended") << Qt::ApplicationSuspended << false;
        QTest::newRow("hidden (minimised)") << Qt::ApplicationHidden << true;
        QTest::newRow("inactive (another window focused)") << Qt::ApplicationInactive << true;
    }

    void suspensionPausesButHidingDoesNot()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(bool, keepsPlaying);
        m_view->start();
        QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
        // Only the signal is sent; the application's real state does not change, so the view has
        // to act on the signal's argument.
        emit qGuiApp->applicationStateChanged(state);
        const qint64 at = player().position();
        // Either way the engine has moved on by a quarter second of reports.
        QTRY_VERIFY_WITH_TIMEOUT(
            keepsPlaying ? player().position() > at + second / 4 : !player().playing(), loadMs);
        // For the states that keep playing, the wait above gave a wrongful pause a quarter second
        // of playback in which to show.
        QCOMPARE(player().playing(), keepsPlaying);
    }
};

QUORVEL_TEST_MAIN(TestQualitySwitch)
#include "tst_quality_switch.moc"
