// The desktop player controls in a real window over a fake player and view: the mouse shows and
// hides them, the seek bar and the volume button act on the player, clicks and keys reach the
// fullscreen operations, and the pictures of each state are saved.

#include "fake_media_player.h"
#include "manual_clock.h"
#include "presentation/player/playback_speed.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 minute = 60'000'000;

} // namespace

class VideoControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hoverShowsThenTheyHide();
    void seekBarHoverAndClick();
    void volumeSliderAndMute();
    void doubleClickAndKeysReachFullscreen();
    void heldArrowSeeksOnEveryRepeat();
    void speedKeysSetTheRateAndShowTheBadge();
    void bufferingIndicator();
    void skipButtonsOnlyForAList();

private:
    QQuickItem *find(const char *name) const { return m_ui.find(QLatin1String(name)); }
    QPoint centreOf(QQuickItem *item) const;
    void moveTo(QPoint point) const;
    void showControls() const;
    void sendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false) const;

    UiFixture m_ui;
    std::unique_ptr<FakeMediaPlayer> m_player;
    std::unique_ptr<FakeVideoView> m_view;
    std::unique_ptr<QQuickItem> m_host;
    // Each move goes somewhere new, so that the window always sees a movement.
    mutable int m_wiggle = 0;
    // Clicks are paired by this clock, so that the machine's speed decides no double click.
    ManualClock m_clock;
};

void VideoControlsTest::initTestCase()
{
    QVERIFY(m_ui.start());
    m_ui.resize(960, 540);
}

void VideoControlsTest::init()
{
    m_player = std::make_unique<FakeMediaPlayer>();
    m_player->setProperty("duration", 10 * minute);
    m_player->setProperty("position", 2 * minute + 3'000'000);
    m_player->setProperty("bufferedPosition", 5 * minute);
    m_player->setProperty("playing", true);
    m_player->setProperty("volume", 70.0);
    m_player->setProperty("playlist", QStringList{QStringLiteral("https://example.org/360.mp4")});
    m_view = std::make_unique<FakeVideoView>();

    // The pointer starts outside the window, so that the controls are created unseen.
    QTest::mouseMove(m_ui.window(), QPoint(-10, -10));
    QQmlComponent component(&m_ui.shell().engine(),
                            QUrl::fromLocalFile(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                                                QStringLiteral("/tests/e2e/ControlsHost.qml")));
    m_host.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("player"), QVariant::fromValue<QObject *>(m_player.get())},
         {QStringLiteral("view"), QVariant::fromValue<QObject *>(m_view.get())}})));
    QVERIFY2(m_host, qPrintable(component.errorString()));
    m_host->setParentItem(m_ui.window()->contentItem());
    m_host->setSize(m_ui.window()->size());
    m_host->setZ(1000);
    QTRY_VERIFY(find("videoControls") && find("videoControls")->hasActiveFocus());
}

void VideoControlsTest::cleanup()
{
    m_host.reset();
    m_view.reset();
    m_player.reset();
}

QPoint VideoControlsTest::centreOf(QQuickItem *item) const
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void VideoControlsTest::moveTo(QPoint point) const
{
    QTest::mouseMove(m_ui.window(), point + QPoint(0, (m_wiggle++ % 2)));
}

void VideoControlsTest::showControls() const
{
    moveTo(QPoint(480, 200));
    QTRY_VERIFY(find("seekBar") && UiFixture::isShown(find("seekBar")));
    QTRY_COMPARE(find("controlsLayer")->opacity(), 1.0);
}

void VideoControlsTest::sendKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) const
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(m_ui.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(m_ui.window(), &release);
}

void VideoControlsTest::hoverShowsThenTheyHide()
{
    QVERIFY(!find("seekBar"));
    QCOMPARE(m_view->property("subtitleBottom").toReal(), 24.0);

    showControls();
    QCOMPARE(m_view->property("subtitleBottom").toReal(), 80.0);
    QCOMPARE(find("positionIndicator")->property("text").toString(),
             QStringLiteral("02:03 / 10:00"));
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("controls-shown"));

    // With the pointer resting, the bars fade 3 s after its last movement and then go.
    QTRY_VERIFY_WITH_TIMEOUT(!find("seekBar"), 6000);
    QCOMPARE(find("controlsLayer")->opacity(), 0.0);
    QCOMPARE(m_view->property("subtitleBottom").toReal(), 24.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("controls-hidden"));
}

void VideoControlsTest::seekBarHoverAndClick()
{
    showControls();
    QQuickItem *track = find("seekTrack");
    QVERIFY(track);
    const QPointF quarter = track->mapToScene(QPointF(track->width() / 4, track->height() / 2));
    moveTo(quarter.toPoint());
    QTRY_COMPARE(find("seekThumb")->width(), 12.0);
    QTRY_VERIFY(qAbs(find("seekHoverBar")->width() - track->width() / 4) <= 1);
    QTRY_COMPARE(track->height(), 5.6);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("seek-bar-hovered"));

    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, quarter.toPoint());
    QCOMPARE(m_player->seeks.size(), 1);
    // A quarter of 10 min, within the pixel the pointer stands on.
    QVERIFY(qAbs(m_player->seeks.first() - 2 * minute - 30'000'000) <=
            10 * minute / track->width());

    // A drag to the far right ends at the full duration and the bar stays there.
    const QPointF right = track->mapToScene(QPointF(track->width() + 40, track->height() / 2));
    QTest::mousePress(m_ui.window(), Qt::LeftButton, {}, quarter.toPoint());
    QTest::mouseMove(m_ui.window(), right.toPoint());
    QTRY_COMPARE(find("seekPositionBar")->width(), track->width());
    QTest::mouseRelease(m_ui.window(), Qt::LeftButton, {}, right.toPoint());
    QCOMPARE(m_player->seeks.last(), 10 * minute);
    QCOMPARE(find("seekPositionBar")->width(), track->width());
}

void VideoControlsTest::volumeSliderAndMute()
{
    showControls();
    QQuickItem *area = find("volumeSliderArea");
    QCOMPARE(area->width(), 12.0);
    moveTo(centreOf(find("volumeIcon")));
    QTRY_COMPARE(area->width(), 82.0);
    QTRY_COMPARE(area->opacity(), 1.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("volume-slider-open"));

    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("volumeIcon")));
    QCOMPARE(m_player->property("volume").toDouble(), 0.0);
    QTRY_COMPARE(find("volumeSlider")->property("value").toDouble(), 0.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("volume-muted"));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("volumeIcon")));
    QCOMPARE(m_player->property("volume").toDouble(), 70.0);

    // Leaving the button closes the slider again.
    moveTo(QPoint(480, 100));
    QTRY_COMPARE(area->width(), 12.0);
}

void VideoControlsTest::doubleClickAndKeysReachFullscreen()
{
    showControls();
    m_clock.advance(std::chrono::seconds(1));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
    QVERIFY(!m_view->property("isFullscreen").toBool());
    m_clock.advance(std::chrono::milliseconds(399));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
    QVERIFY(m_view->property("isFullscreen").toBool());
    QCOMPARE(find("fullscreenButton")->property("glyph").toString(), QStringLiteral("\ue5d1"));

    sendKey(Qt::Key_Escape);
    QVERIFY(!m_view->property("isFullscreen").toBool());
    sendKey(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!m_view->property("isFullscreen").toBool());
    sendKey(Qt::Key_F);
    QVERIFY(m_view->property("isFullscreen").toBool());
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("fullscreenButton")));
    QVERIFY(!m_view->property("isFullscreen").toBool());

    sendKey(Qt::Key_Space);
    QVERIFY(!m_player->property("playing").toBool());
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("playOrPauseButton")));
    QVERIFY(m_player->property("playing").toBool());
}

void VideoControlsTest::heldArrowSeeksOnEveryRepeat()
{
    sendKey(Qt::Key_Right);
    sendKey(Qt::Key_Right, Qt::NoModifier, true);
    sendKey(Qt::Key_Right, Qt::NoModifier, true);
    QCOMPARE(m_player->seeks, (QList<qint64>{2 * minute + 5'000'000, 2 * minute + 7'000'000,
                                             2 * minute + 9'000'000}));
    sendKey(Qt::Key_Up, Qt::NoModifier, true);
    QCOMPARE(m_player->property("volume").toDouble(), 75.0);
    sendKey(Qt::Key_Right, Qt::ShiftModifier, true);
    QCOMPARE(m_player->seeks.size(), 3);
}

void VideoControlsTest::speedKeysSetTheRateAndShowTheBadge()
{
    PlaybackSpeed::instance()->reset();
    sendKey(Qt::Key_BracketRight);
    sendKey(Qt::Key_BracketRight, Qt::NoModifier, true);
    QCOMPARE(m_player->property("rate").toDouble(), 1.5);
    QTRY_VERIFY(UiFixture::isShown(find("speedBadge")));
    QCOMPARE(find("speedBadgeText")->property("text"), QVariant(QStringLiteral("1.5×")));
    m_ui.screenshot(QStringLiteral("controls-speed-badge"));
    sendKey(Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(m_player->property("rate").toDouble(), 1.5);
    sendKey(Qt::Key_Backspace);
    QCOMPARE(m_player->property("rate").toDouble(), 1.0);

    // The next lesson's controls start at the speed the student chose.
    sendKey(Qt::Key_BracketLeft);
    cleanup();
    init();
    QCOMPARE(m_player->property("rate").toDouble(), 0.75);
    PlaybackSpeed::instance()->reset();
}

void VideoControlsTest::bufferingIndicator()
{
    // Shown while buffering even when the mouse never moved over the video.
    QQuickItem *layer = find("bufferingLayer");
    QVERIFY(!UiFixture::isShown(layer));
    m_player->setProperty("buffering", true);
    QTRY_COMPARE(layer->opacity(), 1.0);
    QVERIFY(!find("seekBar"));
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("buffering"));
    m_player->setProperty("buffering", false);
    QTRY_VERIFY(!layer->isVisible());
}

void VideoControlsTest::skipButtonsOnlyForAList()
{
    showControls();
    QVERIFY(!find("skipNextButton")->isVisible());
    QVERIFY(!find("skipPreviousButton")->isVisible());
    m_player->setProperty("playlist", QStringList{QStringLiteral("https://example.org/1.mp4"),
                                                  QStringLiteral("https://example.org/2.mp4")});
    QTRY_VERIFY(find("skipNextButton")->isVisible());
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("skipNextButton")));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, centreOf(find("skipPreviousButton")));
    QCOMPARE(m_player->calls, (QStringList{QStringLiteral("next"), QStringLiteral("previous")}));
}

QUORVEL_TEST_MAIN(VideoControlsTest)
#include "tst_video_controls.moc"
