// The desktop video view in the real window over a player whose engine is a stand-in: the mouse
// shows and hides the controls, the seek bar and the volume button act on the player, the
// play/pause symbol is drawn whole, clicks and keys reach fullscreen, the fullscreen page shows the
// same picture with controls of its own and gives everything back on leaving, and the pictures of
// each state are saved.

#include "core/media/player/media_player.h"
#include "fake_engine_session.h"
#include "manual_clock.h"
#include "manual_timer.h"
#include "presentation/componants/material_desktop/play_pause_morph.h"
#include "presentation/player/playback_speed.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QPainter>
#include <QPolygonF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 minute = 60'000'000;
// The bars' entrance on a machine running the whole suite on every core.
constexpr int showMs = 15000;

} // namespace

class VideoControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hoverShowsThenTheyHide();
    void seekBarHoverAndDrag();
    void volumeSliderAndMute();
    void keysAndClicks();
    void heldArrowSeeksOnEveryRepeat();
    void speedKeysSetTheRateAndShowTheBadge();
    void bufferingIndicator();
    void skipButtonsOnlyForAList();
    void playPauseSymbolFilled_data();
    void playPauseSymbolFilled();
    void fullscreenPageAndBack_data();
    void fullscreenPageAndBack();

private:
    // An item of the normal page's controls, or of the fullscreen page's.
    QQuickItem *find(const char *name, const char *controls = "videoControls") const;
    void showControls(const char *controls = "videoControls");
    void sendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 bool autoRepeat = false) const;
    bool fullscreen() const
    {
        // This is the view's own flag, which can change before the window does; the tests check
        // the window's visibility separately.
        return m_ui.find(QStringLiteral("desktopVideoView"))->property("isFullscreen").toBool();
    }
    qreal subtitlePadding() const
    {
        // The padding tells whether the subtitles have moved out of the way of the bars: 24 while
        // the controls are away, 80 while they are up.
        return m_ui.find(QStringLiteral("subtitle"))->property("padding").toReal();
    }

    UiFixture m_ui;
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<QQuickItem> m_host;
    // Clicks are paired by this clock, so that the machine's speed decides no double click.
    ManualClock m_clock;
};

void VideoControlsTest::initTestCase()
{
    QVERIFY(m_ui.start());
    // The fixed points used by the tests, such as (480, 150), are chosen for this size: x = 480 is
    // the middle of the 960 width.
    m_ui.resize(960, 540);
}

void VideoControlsTest::init()
{
    m_engine = std::make_shared<FakeEngineSession>();
    m_player = std::make_unique<MediaPlayer>(m_engine);
    m_engine->reportTime(QStringLiteral("duration"), 10 * minute);
    m_engine->reportTime(QStringLiteral("time-pos"), 2 * minute + 3'000'000);
    m_engine->reportTime(QStringLiteral("demuxer-cache-time"), 5 * minute);
    m_engine->reportPlaying(true);
    m_engine->report(QStringLiteral("volume"), 70.0);
    m_engine->reportPlaylist({QStringLiteral("https://example.org/360.mp4")});
    FakeEngineSession::deliver();

    // The pointer starts outside the window, so that the controls are created unseen.
    QTest::mouseMove(m_ui.window(), QPoint(-10, -10));
    QQmlComponent component(&m_ui.shell().engine(),
                            QUrl::fromLocalFile(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                                                QStringLiteral("/tests/e2e/ControlsHost.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    m_host.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("player"), QVariant::fromValue<QObject *>(m_player.get())}})));
    QVERIFY2(m_host, qPrintable(component.errorString()));
    m_host->setParentItem(m_ui.window()->contentItem());
    m_host->setSize(m_ui.window()->size());
    m_host->setZ(1000);
    QVERIFY(QTest::qWaitForWindowExposed(m_ui.window()));
}

void VideoControlsTest::cleanup()
{
    m_host.reset();
    m_player.reset();
    m_engine.reset();
    QTRY_COMPARE(m_ui.window()->visibility(), QWindow::Windowed);
}

QQuickItem *VideoControlsTest::find(const char *name, const char *controls) const
{
    // Both sets of controls use the same object names, so the search is limited to one set. Null
    // means that the item does not exist at the moment, which the tests use as the sign that the
    // bars are gone.
    return m_ui.findIn(QLatin1String(controls), QLatin1String(name));
}

void VideoControlsTest::showControls(const char *controls)
{
    // The pointer keeps moving, as a student's does: one move, sent while the window comes back
    // from full screen on a busy machine, can reach it before the controls take hover.
    const auto shown = [&] {
        m_ui.moveMouse(QPoint(480, 200));
        QQuickItem *seekBar = find("seekBar", controls);
        return seekBar && UiFixture::isShown(seekBar);
    };
    QVERIFY(QTest::qWaitFor(shown, showMs));
    QTRY_COMPARE_WITH_TIMEOUT(find("controlsLayer", controls)->opacity(), 1.0, showMs);
}

void VideoControlsTest::sendKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) const
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(m_ui.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(m_ui.window(), &release);
    // The engine answers before the next key comes, as it does between a held key's repeats.
    FakeEngineSession::deliver();
}

void VideoControlsTest::hoverShowsThenTheyHide()
{
    // The bars do not exist yet, since init() left the pointer outside the window.
    QVERIFY(!find("seekBar"));
    QCOMPARE(subtitlePadding(), 24.0);

    showControls();
    QCOMPARE(subtitlePadding(), 80.0);
    // The position set in init() is two minutes and 3'000'000 µs, that is 123 s, shown as 02:03.
    QCOMPARE(find("positionIndicator")->property("text").toString(),
             QStringLiteral("02:03 / 10:00"));
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("controls-shown"));

    // With the pointer resting, the bars fade 3 s after its last movement and then go.
    QTRY_VERIFY_WITH_TIMEOUT(!find("seekBar"), 6000);
    // Taken right after the bars were removed: they may go only once their layer has faded out
    // completely.
    QCOMPARE(find("controlsLayer")->opacity(), 0.0);
    QCOMPARE(subtitlePadding(), 24.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("controls-hidden"));

    // Leaving the video fades them at once.
    showControls();
    QTest::mouseMove(m_ui.window(), QPoint(-10, -10));
    // The window is told of the pointer's departure by an event sent by hand. The limit of 1000 ms
    // below is shorter than the 3 s rest delay, so only this event can explain the bars going in
    // time.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_ui.window(), &leave);
    QTRY_VERIFY_WITH_TIMEOUT(!find("seekBar"), 1000);
}

void VideoControlsTest::seekBarHoverAndDrag()
{
    showControls();
    QQuickItem *track = find("seekTrack");
    QVERIFY(track);
    const QPointF quarter = track->mapToScene(QPointF(track->width() / 4, track->height() / 2));
    m_ui.moveMouse(quarter.toPoint());
    QTRY_COMPARE(find("seekThumb")->width(), 12.0);
    QTRY_VERIFY(qAbs(find("seekHoverBar")->width() - track->width() / 4) <= 1);
    QTRY_COMPARE(track->height(), 5.6);
    QVERIFY(m_ui.waitUntilInPlace(track));
    // The pointer over a part of the controls is still over the video.
    QCOMPARE(find("controlsLayer")->opacity(), 1.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("seek-bar-hovered"));

    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, quarter.toPoint());
    QCOMPARE(m_engine->seeks().size(), 1);
    // A quarter of 10 min, within the pixel the pointer stands on.
    QVERIFY(qAbs(m_engine->seeks().first() - 2 * minute - 30'000'000) <=
            qint64(10 * minute / track->width()));

    // A drag past the right end seeks to the full duration and the bar stays there.
    const QPointF right = track->mapToScene(QPointF(track->width() + 10, track->height() / 2));
    QTest::mousePress(m_ui.window(), Qt::LeftButton, {}, quarter.toPoint());
    QTest::mouseMove(m_ui.window(), right.toPoint());
    QTRY_COMPARE(find("seekPositionBar")->width(), track->width());
    QTest::mouseRelease(m_ui.window(), Qt::LeftButton, {}, right.toPoint());
    QCOMPARE(m_engine->seeks().last(), 10 * minute);
    QCOMPARE(find("seekPositionBar")->width(), track->width());
}

void VideoControlsTest::volumeSliderAndMute()
{
    showControls();
    QQuickItem *area = find("volumeSliderArea");
    QCOMPARE(area->width(), 12.0);
    m_ui.moveMouse(UiFixture::centreOf(find("volumeIcon")));
    QTRY_COMPARE(area->width(), 82.0);
    QTRY_COMPARE(area->opacity(), 1.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("volume-slider-open"));

    QVERIFY(m_ui.click(find("volumeIcon")));
    QTRY_COMPARE(m_player->property("volume").toDouble(), 0.0);
    QTRY_COMPARE(find("volumeSlider")->property("value").toDouble(), 0.0);
    QTRY_COMPARE(find("speakerOff")->opacity(), 1.0);
    QTRY_COMPARE(find("speakerHigh")->opacity(), 0.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("volume-muted"));
    QVERIFY(m_ui.click(find("volumeIcon")));
    QTRY_COMPARE(m_player->property("volume").toDouble(), 70.0);

    // Leaving the button closes the slider again.
    m_ui.moveMouse(QPoint(480, 100));
    QTRY_COMPARE(area->width(), 12.0);
}

void VideoControlsTest::keysAndClicks()
{
    showControls();
    sendKey(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!fullscreen());
    sendKey(Qt::Key_Space);
    QVERIFY(!m_player->property("playing").toBool());
    QVERIFY(m_ui.click(find("playOrPauseButton")));
    QTRY_VERIFY(m_player->property("playing").toBool());
    sendKey(Qt::Key_Escape);
    QVERIFY(!fullscreen());

    // Two clicks 500 ms apart do nothing; a single click does nothing either.
    m_clock.advance(std::chrono::seconds(1));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
    m_clock.advance(std::chrono::milliseconds(500));
    QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
    QVERIFY(!fullscreen());
    QVERIFY(m_player->property("playing").toBool());
}

void VideoControlsTest::heldArrowSeeksOnEveryRepeat()
{
    showControls();
    QVERIFY(m_ui.find(QStringLiteral("videoControls"))->hasActiveFocus());
    sendKey(Qt::Key_Right);
    sendKey(Qt::Key_Right, Qt::NoModifier, true);
    sendKey(Qt::Key_Right, Qt::NoModifier, true);
    QCOMPARE(m_engine->seeks(), (QList<qint64>{2 * minute + 5'000'000, 2 * minute + 7'000'000,
                                               2 * minute + 9'000'000}));
    sendKey(Qt::Key_Up, Qt::NoModifier, true);
    QCOMPARE(m_player->property("volume").toDouble(), 75.0);
    sendKey(Qt::Key_Right, Qt::ShiftModifier, true);
    QCOMPARE(m_engine->seeks().size(), 3);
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
    QTRY_COMPARE(m_player->property("rate").toDouble(), 0.75);
    PlaybackSpeed::instance()->reset();
}

void VideoControlsTest::bufferingIndicator()
{
    // Shown while buffering even when the mouse never moved over the video.
    QQuickItem *layer = find("bufferingLayer");
    QVERIFY(!UiFixture::isShown(layer));
    m_engine->report(QStringLiteral("paused-for-cache"), true);
    QTRY_COMPARE(layer->opacity(), 1.0);
    QVERIFY(!find("seekBar"));
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("buffering"));
    m_engine->report(QStringLiteral("paused-for-cache"), false);
    QTRY_VERIFY(!layer->isVisible());
}

void VideoControlsTest::skipButtonsOnlyForAList()
{
    showControls();
    QVERIFY(!find("skipNextButton")->isVisible());
    QVERIFY(!find("skipPreviousButton")->isVisible());
    m_engine->reportPlaylist(
        {QStringLiteral("https://example.org/1.mp4"), QStringLiteral("https://example.org/2.mp4")});
    QTRY_VERIFY(find("skipNextButton")->isVisible());
    // The bar makes room for them at its next layout.
    QTRY_VERIFY(UiFixture::centreOf(find("skipNextButton")).x() >
                UiFixture::centreOf(find("playOrPauseButton")).x());
    QVERIFY(m_ui.click(find("skipNextButton")));
    QVERIFY(m_ui.click(find("skipPreviousButton")));
    QCOMPARE(m_engine->loadCommands(),
             (QStringList{QStringLiteral("playlist-next"), QStringLiteral("playlist-prev")}));
}

void VideoControlsTest::playPauseSymbolFilled_data()
{
    // The symbols on the icon font's 24-unit grid, drawn independently of the morph's halves.
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<QList<QPolygonF>>("symbol");
    QTest::newRow("paused: the play triangle")
        << 0.0 << QList<QPolygonF>{QPolygonF({{8, 5}, {19, 12}, {8, 19}})};
    QTest::newRow("halfway")
        << 0.5
        << QList<QPolygonF>{QPolygonF({{7, 5}, {11.75, 6.75}, {11.75, 17.25}, {7, 19}}),
                            QPolygonF({{13.75, 6.75}, {18.5, 8.5}, {18.5, 15.5}, {13.75, 17.25}})};
    QTest::newRow("playing: the pause bars")
        << 1.0 << QList<QPolygonF>{QPolygonF(QRectF(6, 5, 4, 14)), QPolygonF(QRectF(14, 5, 4, 14))};
}

void VideoControlsTest::playPauseSymbolFilled()
{
    QFETCH(qreal, progress);
    QFETCH(QList<QPolygonF>, symbol);
    // The bars stay up until the test is done with them.
    ManualTimers timers;
    cleanup();
    init();
    m_engine->reportPlaying(progress > 0);
    FakeEngineSession::deliver();
    showControls();
    QQuickItem *button = find("playOrPauseButton");
    auto *morph = button->findChild<PlayPauseMorph *>();
    QVERIFY(morph);
    QTRY_COMPARE(morph->progress(), progress > 0 ? 1.0 : 0.0);
    // Halfway is where the animation passes; the view is held there.
    morph->setProgress(progress);
    QVERIFY(m_ui.waitUntilStill(button));

    // The icon's square in window pixels, and the symbol rasterised on it with QPainter.
    const qreal iconSize = button->property("iconSize").toReal();
    const QPointF corner = button->mapToScene(
        QPointF((button->width() - iconSize) / 2, (button->height() - iconSize) / 2));
    const QImage window = m_ui.window()->grabWindow();
    const qreal ratio = window.devicePixelRatio();
    const QRect square = QRectF(corner * ratio, QSizeF(iconSize, iconSize) * ratio)
                             .toAlignedRect()
                             .adjusted(-2, -2, 2, 2);
    const QImage drawn = window.copy(square);
    QImage expected(square.size(), QImage::Format_Grayscale8);
    expected.fill(0);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(corner * ratio - QPointF(square.topLeft()));
        painter.scale(iconSize * ratio / 24, iconSize * ratio / 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const QPolygonF &part : symbol)
            painter.drawPolygon(part);
    }
    if (progress == 0 || progress == 1)
        qInfo().noquote() << "screenshot:"
                          << m_ui.screenshot(progress == 0 ? QStringLiteral("play-button-paused")
                                                           : QStringLiteral("play-button-playing"));

    // Every pixel wholly inside the symbol is white and every pixel wholly outside is not;
    // the edges, shared by the two, are left to the antialiasing.
    QStringList wrong;
    int inside = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const int coverage = qGray(expected.pixel(x, y));
            const int lit = qGray(drawn.pixel(x, y));
            inside += coverage == 255;
            if ((coverage == 255 && lit < 224) || (coverage == 0 && lit > 160))
                wrong.append(QStringLiteral("(%1,%2)").arg(x).arg(y));
        }
    }
    QVERIFY(inside > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 pixels wrong: %3")
                                             .arg(wrong.size())
                                             .arg(expected.width() * expected.height())
                                             .arg(wrong.join(u' '))));
}

void VideoControlsTest::fullscreenPageAndBack_data()
{
    QTest::addColumn<QString>("enter");
    QTest::newRow("double click") << QStringLiteral("double click");
    QTest::newRow("F") << QStringLiteral("F");
    QTest::newRow("button") << QStringLiteral("button");
}

void VideoControlsTest::fullscreenPageAndBack()
{
    QFETCH(QString, enter);
    QQuickItem *picture = m_ui.find(QStringLiteral("picture"));
    QQuickItem *home = picture->parentItem();
    const QRect windowBefore = m_ui.window()->geometry();

    showControls();
    if (enter == u"double click") {
        m_clock.advance(std::chrono::seconds(1));
        QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
        m_clock.advance(std::chrono::milliseconds(399));
        QTest::mouseClick(m_ui.window(), Qt::LeftButton, {}, QPoint(480, 150));
    } else if (enter == u"F") {
        sendKey(Qt::Key_F);
    } else {
        QVERIFY(m_ui.click(find("fullscreenButton")));
    }
    QVERIFY(fullscreen());
    QTRY_COMPARE(m_ui.window()->visibility(), QWindow::FullScreen);
    QTRY_COMPARE(picture->size(), QSizeF(m_ui.window()->size()));
    QVERIFY(picture->parentItem() != home);

    // The page has controls of its own, shown by the pointer over the page.
    QTRY_VERIFY(m_ui.find(QStringLiteral("fullscreenControls")));
    showControls("fullscreenControls");
    QCOMPARE(find("fullscreenButton", "fullscreenControls")->property("glyph").toString(),
             QStringLiteral("\ue5d1"));
    QVERIFY(m_ui.click(find("qualityButton", "fullscreenControls")));
    QCOMPARE(m_host->property("qualityPresses").toInt(), 1);
    QCOMPARE(subtitlePadding(), 80.0);
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(QStringLiteral("fullscreen-controls"));

    sendKey(Qt::Key_Escape);
    QVERIFY(!fullscreen());
    QTRY_COMPARE(m_ui.window()->visibility(), QWindow::Windowed);
    // The window manager gives the old frame back in its own time on a busy machine, and the
    // picture follows its home at the next layout.
    QTRY_COMPARE_WITH_TIMEOUT(m_ui.window()->geometry(), windowBefore, showMs);
    QCOMPARE(picture->parentItem(), home);
    QTRY_COMPARE(picture->size(), home->size());
    QVERIFY(!m_ui.find(QStringLiteral("fullscreenControls")));
    QTRY_VERIFY(m_ui.find(QStringLiteral("videoControls"))->hasActiveFocus());
    // Playback went on untouched.
    QVERIFY(m_player->property("playing").toBool());
    QVERIFY(m_engine->seeks().isEmpty());
}

QUORVEL_TEST_MAIN(VideoControlsTest)
#include "tst_video_controls.moc"
