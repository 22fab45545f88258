// Watching a lesson in the real window against the reference back-end: a tap on a lesson of the
// catalogue plays its lowest rendition, the quality sheet marks it, choosing another returns to
// the same second, the picture's box follows the window, and closing the page lets the player
// go. Screenshots of the playing lesson and of the sheet in both appearances.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "lesson_walk.h"
#include "media_panel_client.h"
#include "presentation/componants/material_desktop/subtitle_padding.h"
#include "presentation/componants/material_desktop/video_controls_state.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "presentation/screens/videos/player/video_player_two_state.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "reference_accounts.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;

// The clip's band and cross sweep over its bars, covering one of these points at a time: the
// middle of their values is the bar's own.
QColor barColour(const QImage &image, std::array<QPoint, 3> points)
{
    std::array<int, 3> reds{};
    std::array<int, 3> greens{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QColor colour = image.pixelColor(points[i]);
        reds[i] = colour.red();
        greens[i] = colour.green();
    }
    std::ranges::sort(reds);
    std::ranges::sort(greens);
    return {reds[1], greens[1], 0};
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(QPointF(), item->size()));
}

// Where the reference clip shows in its picture item: the whole 16:9 frame, as large as fits and
// centred, black bands filling the rest of the item.
QRectF clipFrame(const QQuickItem *output)
{
    const QRectF box = sceneRect(output);
    const QSizeF frame = QSizeF(16, 9).scaled(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(frame.width() / 2, frame.height() / 2), frame};
}

// Whether every pixel of the window's row is black, as a band is.
bool rowIsBlack(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y).lightness() > 24)
            return false;
    }
    return true;
}

} // namespace

class TestLessonPlayback : public QObject
{
    Q_OBJECT

private:
    UiFixture ui;

    // The item of this name on the page on top (pages below keep theirs), once it shows.
    QQuickItem *waitOnPage(const QString &objectName)
    {
        return LessonWalk::waitOnPage(ui, objectName);
    }

    bool tap(const QString &objectName) { return LessonWalk::tap(ui, objectName); }

    QQuickItem *playerView() { return ui.onPage(QStringLiteral("VideoPlayerTwo")); }
    MediaPlayer *player()
    {
        QQuickItem *view = playerView();
        return view ? view->property("player").value<MediaPlayer *>() : nullptr;
    }
    VideoPlayerTwoState *viewState()
    {
        QQuickItem *view = playerView();
        return view ? view->property("viewState").value<VideoPlayerTwoState *>() : nullptr;
    }

    // The check mark's visibility per row of the open sheet, e.g. {360: true, 720: false}.
    QMap<int, bool> checkMarks()
    {
        QMap<int, bool> marks;
        for (int quality : {360, 720, 1080}) {
            QQuickItem *row = ui.find(QStringLiteral("qualityRow%1").arg(quality));
            if (!row)
                continue;
            QQuickItem *check = UiFixture::findBelow(row, QStringLiteral("qualityCheck"));
            marks.insert(quality, check && check->opacity() > 0);
        }
        return marks;
    }

    // Opens the quality sheet (by the button, or straight from the view when it stands outside
    // the page stack) and waits until it is fully up.
    bool openSheet(QQuickItem *view = nullptr)
    {
        if (view) {
            QMetaObject::invokeMethod(view, "openQualitySheet");
        } else {
            // The controls, with the button last in their bar, come with the mouse.
            QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
            if (!box)
                return false;
            QTest::mouseMove(
                ui.window(),
                box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
            QQuickItem *button = ui.waitFor(QStringLiteral("qualityButton"), loadMs);
            if (!button || !ui.click(button))
                return false;
        }
        QObject *owner = view ? static_cast<QObject *>(view) : ui.window();
        QObject *sheet = owner->findChild<QObject *>(QStringLiteral("qualitySheet"));
        return sheet &&
               QTest::qWaitFor([sheet] { return sheet->property("position").toReal() == 1.0; });
    }

    // A part of the controls over the page's picture, or of those of the fullscreen page.
    QQuickItem *part(const char *name, const char *controls = "videoControls") const
    {
        return ui.findIn(QLatin1String(controls), QLatin1String(name));
    }
    bool showControls(const char *controls = "videoControls")
    {
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        ui.moveMouse(box ? UiFixture::centreOf(box) - QPoint(0, 60) : QPoint(550, 300));
        return QTest::qWaitFor([&] {
            QQuickItem *seekBar = part("seekBar", controls);
            QQuickItem *layer = part("controlsLayer", controls);
            return seekBar && UiFixture::isShown(seekBar) && layer && layer->opacity() == 1.0;
        });
    }
    // As the keyboard sends it: the window's shortcuts see the key first.
    void sendKey(Qt::Key key) { QTest::keyClick(ui.window(), key); }
    bool isFullscreen()
    {
        QQuickItem *view = ui.onPage(QStringLiteral("desktopVideoView"));
        return view && view->property("isFullscreen").toBool();
    }
    // Playback goes on: the clock moves by more than half a second from now.
    bool keepsPlaying()
    {
        const qint64 from = player()->position();
        return QTest::qWaitFor(
            [&] { return player()->playing() && player()->position() > from + second / 2; },
            loadMs);
    }
    QString playback()
    {
        MediaPlayer *shown = player();
        return shown ? QStringLiteral("playing %1 at %2 of %3 us")
                           .arg(shown->playing())
                           .arg(shown->position())
                           .arg(shown->duration())
                     : QStringLiteral("no player");
    }

    void openFirstLesson()
    {
        // Mathematics, Algebra, its first lesson.
        QVERIFY(LessonWalk::open(ui, QStringLiteral("categoryTile0"),
                                 QStringLiteral("categoryTile0"), QStringLiteral("lessonTile0")));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
    }

    void aTappedLessonPlaysAndSwitchesRendition_data() { UiFixture::addBrightnessRows(); }

    void aTappedLessonPlaysAndSwitchesRendition()
    {
        QFETCH(bool, dark);
        const QString mode = UiFixture::useBrightness(dark);
        openFirstLesson();
        QVERIFY(player()->playlist().first().endsWith(QStringLiteral("/clip-360.mp4")));
        QTRY_VERIFY(viewState()->currentUrl().endsWith(QStringLiteral("/clip-360.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 2 * second, loadMs);
        QVERIFY(ui.onPage(QStringLiteral("subtitleText")));
        ui.screenshot(QStringLiteral("lesson-playing-360-") + mode);

        // The sheet's barrier dims the page between the app bar and the picture in either
        // brightness, and the picture's red bar (full red) by as much as the page.
        const QPoint pagePoint(1050, 60);
        const std::array<QPoint, 3> redBar{QPoint(90, 220), QPoint(90, 330), QPoint(90, 440)};
        const QImage undimmed = ui.window()->grabWindow();
        QVERIFY(openSheet());
        QCOMPARE(checkMarks(), (QMap<int, bool>{{360, true}, {720, false}, {1080, false}}));
        const QImage dimmed = ui.window()->grabWindow();
        const QColor pageBefore = undimmed.pixelColor(pagePoint);
        const QColor pageAfter = dimmed.pixelColor(pagePoint);
        QVERIFY2(pageAfter.lightness() < pageBefore.lightness(),
                 qPrintable(pageBefore.name() + QStringLiteral(" -> ") + pageAfter.name()));
        const qreal kept = 1 - 0x8A / 255.0; // what black at 54 % leaves of a colour
        const QColor red = barColour(dimmed, redBar);
        QVERIFY2(std::abs(red.red() - 255 * kept) < 24 && red.green() < 24, qPrintable(red.name()));
        ui.screenshot(QStringLiteral("lesson-quality-sheet-") + mode);

        const qint64 before = player()->position();
        QVERIFY(ui.click(ui.waitFor(QStringLiteral("qualityRow720"), loadMs)));
        QTRY_VERIFY(viewState()->currentUrl().endsWith(QStringLiteral("/clip-720.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(player()->playlist() == QStringList{viewState()->currentUrl()},
                                 loadMs);
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing() && player()->position() >= before, loadMs);
        QVERIFY2(player()->position() / second - before / second <= 1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(player()->position())));
        // A second later the picture shows the restored clock.
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > before + second, loadMs);
        ui.screenshot(QStringLiteral("lesson-playing-720-") + mode);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
    }

    void thePictureBoxFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide enough for 16:9") << QSize(1100, 760);
        QTest::newRow("too short for 16:9") << QSize(1200, 560);
        QTest::newRow("narrow") << QSize(700, 760);
    }

    void thePictureBoxFollowsTheWindow()
    {
        QFETCH(QSize, window);
        if (!playerView())
            openFirstLesson();
        ui.resize(window.width(), window.height());
        QQuickItem *body = playerView();
        QQuickItem *box = ui.onPage(QStringLiteral("videoBox"));
        QTRY_COMPARE(box->width(), std::min<qreal>(window.width(), body->width()));
        QTRY_COMPARE(box->height(), std::min<qreal>(window.width() * 9.0 / 16.0, body->height()));
        const QPointF centre = box->mapToItem(body, QPointF(box->width() / 2, box->height() / 2));
        // Centred, to the whole pixel the anchors round to.
        QVERIFY(qAbs(centre.x() - body->width() / 2) <= 0.5);
        QVERIFY(qAbs(centre.y() - body->height() / 2) <= 0.5);
    }

    // The desktop controls over a lesson that really plays: they come with the mouse and go 3 s
    // after it rests, a drag on the seek bar moves playback, the volume slider opens on hover,
    // a double click and F open the fullscreen page and Escape leaves it with the lesson still
    // playing on the page it came from, and the quality button works there too.
    void theDesktopControlsDriveTheLesson()
    {
        ui.resize(1100, 760);
        SettingsCubit::instance()->changeBrightness(false);
        if (!playerView())
            openFirstLesson();
        QVERIFY(showControls());
        ui.screenshot(QStringLiteral("live-controls-shown"));
        QTRY_VERIFY_WITH_TIMEOUT(!part("seekBar"), 6000);
        QCOMPARE(part("controlsLayer")->opacity(), 0.0);
        QVERIFY2(keepsPlaying(), qPrintable(playback()));

        // A drag from a tenth to the middle of the bar plays on from the middle.
        QVERIFY(showControls());
        QQuickItem *track = part("seekTrack");
        QVERIFY(track);
        QVERIFY(ui.waitUntilInPlace(track));
        const qint64 duration = player()->duration();
        QVERIFY(duration > 10 * second);
        const qreal y = track->height() / 2;
        const QPoint tenth = track->mapToScene(QPointF(track->width() / 10, y)).toPoint();
        const QPoint middle = track->mapToScene(QPointF(track->width() / 2, y)).toPoint();
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, tenth);
        QTest::mouseMove(ui.window(), middle);
        ui.screenshot(QStringLiteral("live-seek-drag"));
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, middle);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - duration / 2) < second, loadMs);
        QVERIFY2(keepsPlaying(), qPrintable(playback()));

        // The slider opens over the volume icon; the icon mutes and gives the level back.
        QVERIFY(showControls());
        const double volume = player()->volume();
        QVERIFY(volume > 0);
        ui.moveMouse(UiFixture::centreOf(part("volumeIcon")));
        QTRY_COMPARE(part("volumeSliderArea")->width(), 82.0);
        ui.screenshot(QStringLiteral("live-volume-open"));
        QVERIFY(ui.click(part("volumeIcon")));
        QTRY_COMPARE(player()->volume(), 0.0);
        QVERIFY(ui.click(part("volumeIcon")));
        QTRY_COMPARE(player()->volume(), volume);

        QQuickItem *picture = ui.onPage(QStringLiteral("videoOutput"))->parentItem();
        QQuickItem *home = picture->parentItem();
        for (const char *enter : {"double click", "F"}) {
            QVERIFY2(showControls(), enter);
            if (qstrcmp(enter, "F") == 0) {
                sendKey(Qt::Key_F);
            } else {
                const QPoint spot =
                    UiFixture::centreOf(ui.onPage(QStringLiteral("videoBox"))) - QPoint(0, 60);
                QTest::mouseClick(ui.window(), Qt::LeftButton, {}, spot);
                QTest::mouseClick(ui.window(), Qt::LeftButton, {}, spot);
            }
            QTRY_VERIFY2(isFullscreen(), enter);
            QTRY_COMPARE(ui.window()->visibility(), QWindow::FullScreen);
            QTRY_COMPARE(picture->size(), QSizeF(ui.window()->size()));
            QVERIFY2(keepsPlaying(), qPrintable(playback()));
            QVERIFY(showControls("fullscreenControls"));
            if (qstrcmp(enter, "F") == 0) {
                ui.screenshot(QStringLiteral("live-fullscreen-controls"));
                // The quality button of the fullscreen controls opens the sheet over the page.
                QVERIFY(ui.click(part("qualityButton", "fullscreenControls")));
                QObject *sheet = ui.window()->findChild<QObject *>(QStringLiteral("qualitySheet"));
                QVERIFY(sheet);
                QTRY_COMPARE(sheet->property("position").toReal(), 1.0);
                QVERIFY(ui.click(ui.waitFor(QStringLiteral("qualityRow720"), loadMs)));
                // The keys are back with the controls while the sheet still slides away.
                QCOMPARE(ui.window()->activeFocusItem(),
                         ui.find(QStringLiteral("fullscreenControls")));
                QTRY_VERIFY(viewState()->currentUrl().endsWith(QStringLiteral("/clip-720.mp4")));
                QTRY_VERIFY_WITH_TIMEOUT(
                    player()->playlist() == QStringList{viewState()->currentUrl()}, loadMs);
                QVERIFY2(keepsPlaying(), qPrintable(playback()));
                QVERIFY(isFullscreen());
            }
            sendKey(Qt::Key_Escape);
            QTRY_VERIFY2(!isFullscreen(), enter);
            QTRY_COMPARE(ui.window()->visibility(), QWindow::Windowed);
            QCOMPARE(picture->parentItem(), home);
            QTRY_COMPARE(picture->size(), home->size());
            QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("PlayingVideo"));
            QVERIFY2(keepsPlaying(), qPrintable(playback()));
        }
    }

    // Only the controls on screen raise the subtitle line of a lesson that really plays:
    // entering fullscreen with this page's controls up leaves the line at the base until the
    // fullscreen page's own controls show, and back on this page it follows this page's again.
    void theSubtitleLineIsRaisedByTheControlsOnScreen()
    {
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        QQuickItem *subtitles = ui.onPage(QStringLiteral("subtitles"));
        QVERIFY(subtitles);
        const auto bottomPadding = [subtitles] {
            return subtitles->property("padding").value<SubtitlePadding>().bottom;
        };
        const auto controlsShown = [this](const char *name) {
            QQuickItem *controls = ui.find(QLatin1String(name));
            const auto *state = controls ? controls->findChild<VideoControlsState *>() : nullptr;
            return state && state->isVisible();
        };

        QTRY_VERIFY_WITH_TIMEOUT(!part("seekBar"), 6000);
        QCOMPARE(bottomPadding(), 24.0);
        QVERIFY(showControls());
        QCOMPARE(bottomPadding(), 80.0);

        // From the moment the page opens, the line is raised exactly while the fullscreen
        // page's controls show (a resting pointer may bring them up by itself).
        sendKey(Qt::Key_F);
        QTRY_VERIFY(isFullscreen());
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const bool shown = controlsShown("fullscreenControls");
            QCOMPARE(bottomPadding(), shown ? 80.0 : 24.0);
            if ((shown && part("controlsLayer", "fullscreenControls")->opacity() == 1.0) ||
                clock.elapsed() > 2000)
                break;
            QVERIFY(ui.waitForFrame());
        }
        QTRY_COMPARE(ui.window()->visibility(), QWindow::FullScreen);
        QVERIFY(showControls("fullscreenControls"));
        QCOMPARE(bottomPadding(), 80.0);
        QTRY_VERIFY_WITH_TIMEOUT(!part("seekBar", "fullscreenControls"), 6000);
        QCOMPARE(bottomPadding(), 24.0);

        sendKey(Qt::Key_Escape);
        QTRY_VERIFY(!isFullscreen());
        QTRY_COMPARE(ui.window()->visibility(), QWindow::Windowed);
        QCOMPARE(bottomPadding(), controlsShown("videoControls") ? 80.0 : 24.0);
        QVERIFY(showControls());
        QCOMPARE(bottomPadding(), 80.0);
    }

    // The subtitle line of a lesson that really plays lies whole over the clip's frame, with the
    // controls hidden and shown, on this page and in fullscreen, where black bands lie above and
    // below the frame (over a band the lower part of the line's dark box would be lost); and
    // above the seek bar while the controls show.
    void theSubtitleLineLiesWholeOverThePicture()
    {
        ui.resize(1100, 760);
        SettingsCubit::instance()->changeBrightness(false);
        if (!playerView())
            openFirstLesson();
        QQuickItem *output = ui.onPage(QStringLiteral("videoOutput"));
        QQuickItem *line = ui.onPage(QStringLiteral("subtitleBackground"));
        QVERIFY(output && line);
        // The clip shows a line for 3.5 s of every 4.
        const auto lineShows = [line] {
            return QTest::qWaitFor([line] { return line->isVisible() && line->width() > 0; },
                                   loadMs);
        };
        // Empty when the line's box lies within the clip's frame and above the seek bar, if any.
        const auto misplaced = [line, output](QQuickItem *seekBar) {
            const QRectF box = sceneRect(line);
            const QRectF frame = clipFrame(output);
            const QRectF bar = seekBar ? sceneRect(seekBar) : QRectF();
            // Edge by edge: a line between two cues has no width, and no rectangle contains that.
            const QRectF room = frame.adjusted(-0.5, -0.5, 0.5, 0.5);
            QString fault;
            if (box.left() < room.left() || box.right() > room.right() || box.top() < room.top() ||
                box.bottom() > room.bottom() || (seekBar && box.bottom() > bar.top()))
                QDebug(&fault) << "line" << box << "frame" << frame << "seek bar" << bar;
            return fault;
        };

        for (const char *controls : {"videoControls", "fullscreenControls"}) {
            if (qstrcmp(controls, "fullscreenControls") == 0) {
                sendKey(Qt::Key_F);
                QTRY_COMPARE(ui.window()->visibility(), QWindow::FullScreen);
                QTRY_COMPARE(output->size(), QSizeF(ui.window()->size()));
            }
            QVERIFY(lineShows());
            QVERIFY(showControls(controls));
            QQuickItem *seekBar = part("seekBar", controls);
            QVERIFY2(misplaced(seekBar).isEmpty(), qPrintable(misplaced(seekBar)));

            QTRY_VERIFY_WITH_TIMEOUT(!part("seekBar", controls), 6000);
            QVERIFY(lineShows());
            QVERIFY2(misplaced(nullptr).isEmpty(), qPrintable(misplaced(nullptr)));
        }
        // The frame is where the clip shows: black bands above and below it, the picture inside.
        const QRect frame = clipFrame(output).toRect();
        QVERIFY(frame.top() > 2 && frame.bottom() < ui.window()->height() - 3);
        const QImage window = ui.window()->grabWindow();
        QVERIFY(rowIsBlack(window, frame.top() - 2));
        QVERIFY(rowIsBlack(window, frame.bottom() + 2));
        QVERIFY(!rowIsBlack(window, frame.bottom() - 2));
        ui.screenshot(QStringLiteral("live-fullscreen-subtitle"));

        sendKey(Qt::Key_Escape);
        QTRY_VERIFY(!isFullscreen());
        QTRY_COMPARE(ui.window()->visibility(), QWindow::Windowed);
    }

    // A turn of the mouse wheel as the window gets it: away from the user (Qt's positive angle)
    // the volume rises by 5, towards the user it falls by 5, within 0-100, over the picture and
    // over the volume button alike.
    void theWheelStepsTheVolume_data()
    {
        QTest::addColumn<bool>("overButton");
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("to");
        QTest::newRow("picture, up") << false << 50.0 << 120 << 55.0;
        QTest::newRow("picture, down") << false << 50.0 << -120 << 45.0;
        QTest::newRow("picture, up at 97") << false << 97.0 << 120 << 100.0;
        QTest::newRow("picture, down at 3") << false << 3.0 << -120 << 0.0;
        QTest::newRow("volume button, up") << true << 50.0 << 120 << 55.0;
        QTest::newRow("volume button, down") << true << 50.0 << -120 << 45.0;
        QTest::newRow("volume button, up at 97") << true << 97.0 << 120 << 100.0;
    }

    void theWheelStepsTheVolume()
    {
        QFETCH(bool, overButton);
        QFETCH(double, from);
        QFETCH(int, angle);
        QFETCH(double, to);
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        player()->setVolume(from);
        QTRY_COMPARE(player()->volume(), from);
        QVERIFY(showControls());
        QPoint spot = UiFixture::centreOf(ui.onPage(QStringLiteral("videoBox"))) - QPoint(0, 60);
        if (overButton) {
            spot = UiFixture::centreOf(part("volumeIcon"));
            ui.moveMouse(spot);
            QVERIFY(ui.waitUntilStill(part("volumeButton")));
        }
        QWheelEvent wheel(spot, ui.window()->mapToGlobal(spot), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(ui.window(), &wheel);
        QTRY_COMPARE(player()->volume(), to);
        player()->setVolume(100);
    }

    // Whatever inside the controls the student clicks, the keys stay with the controls: none of
    // their parts keeps the keyboard focus for itself.
    void aClickInsideTheControlsLeavesThemTheKeys_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("volume slider") << QStringLiteral("volumeSlider");
        QTest::newRow("volume icon") << QStringLiteral("volumeIcon");
        QTest::newRow("play/pause button") << QStringLiteral("playOrPauseButton");
        QTest::newRow("seek bar") << QStringLiteral("seekTrack");
        QTest::newRow("quality button") << QStringLiteral("qualityButton");
    }

    void aClickInsideTheControlsLeavesThemTheKeys()
    {
        QFETCH(QString, target);
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        // Paused, so that the seek bar stands still.
        player()->pause();
        QTRY_VERIFY(!player()->playing());
        QQuickItem *controls = ui.onPage(QStringLiteral("videoControls"));
        QVERIFY(showControls());
        QTRY_COMPARE(ui.window()->activeFocusItem(), controls);
        if (target == u"volumeSlider") {
            ui.moveMouse(UiFixture::centreOf(part("volumeIcon")));
            QTRY_COMPARE(part("volumeSliderArea")->width(), 82.0);
        }
        QQuickItem *item = part(qPrintable(target));
        QVERIFY(item);
        QVERIFY(ui.waitUntilStill(item));
        QVERIFY(ui.click(item));
        if (target == u"qualityButton") {
            // Closed by a press beside it, which goes no further than the sheet.
            QObject *sheet = ui.window()->findChild<QObject *>(QStringLiteral("qualitySheet"));
            QTRY_COMPARE(sheet->property("position").toReal(), 1.0);
            QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(550, 100));
            QTRY_COMPARE(sheet->property("position").toReal(), 0.0);
        } else if (target == u"volumeIcon" || target == u"playOrPauseButton") {
            // Pressed twice, so that the lesson is as it was.
            QVERIFY(ui.click(item));
        }
        QTRY_COMPARE(ui.window()->activeFocusItem(), controls);
        player()->play();
        QTRY_VERIFY(player()->playing());
    }

    // A press on the volume slider sets the volume under the pointer along the whole 52 px of
    // its track, to its very ends, and the arrows go on seeking afterwards.
    void aPressOnTheVolumeSlider_data()
    {
        QTest::addColumn<qreal>("along");
        QTest::newRow("left end") << 0.0;
        QTest::newRow("a tenth") << 0.1;
        QTest::newRow("a quarter") << 0.25;
        QTest::newRow("three quarters") << 0.75;
        QTest::newRow("right end") << 1.0;
    }

    void aPressOnTheVolumeSlider()
    {
        QFETCH(qreal, along);
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        // Paused, so that the clock stands still between the key and the report.
        player()->pause();
        QTRY_VERIFY(!player()->playing());
        QTRY_VERIFY_WITH_TIMEOUT(player()->position() > 5 * second, loadMs);
        QVERIFY(showControls());
        ui.moveMouse(UiFixture::centreOf(part("volumeIcon")));
        QQuickItem *slider = part("volumeSlider");
        QTRY_COMPARE(part("volumeSliderArea")->width(), 82.0);
        QVERIFY(ui.waitUntilStill(slider));
        QCOMPARE(slider->width(), 52.0);

        // The window's pixel nearest to the point, inside the slider.
        const QRectF box = slider->mapRectToScene(QRectF(0, 0, slider->width(), slider->height()));
        const int x = std::clamp(int(std::lround(box.left() + along * box.width())),
                                 int(std::ceil(box.left())), int(std::ceil(box.right())) - 1);
        const QPoint press(x, int(box.center().y()));
        const qreal pixel = slider->mapFromScene(QPointF(press)).x();
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, press);
        const double expected = pixel / 52 * 100;
        QTRY_VERIFY2(qAbs(player()->volume() - expected) < 0.01,
                     qPrintable(QStringLiteral("pressed at %1 of 52 px: volume %2, not %3")
                                    .arg(pixel)
                                    .arg(player()->volume())
                                    .arg(expected)));

        const double volume = player()->volume();
        const qint64 from = player()->position();
        QTest::keyClick(ui.window(), Qt::Key_Left);
        QTRY_VERIFY2(qAbs(player()->position() - (from - 2 * second)) < second / 4,
                     qPrintable(playback()));
        QCOMPARE(player()->volume(), volume);
        player()->setVolume(100);
        player()->play();
        QTRY_VERIFY(player()->playing());
    }

    // Hovering the quality button changes nothing on screen, as over every button of the
    // controls, in either brightness of the app.
    void theQualityButtonShowsNoHoverHighlight_data() { UiFixture::addBrightnessRows(); }

    void theQualityButtonShowsNoHoverHighlight()
    {
        QFETCH(bool, dark);
        ui.resize(1100, 760);
        const QString mode = UiFixture::useBrightness(dark);
        QVERIFY(ui.waitForSchemeColours());
        if (!playerView())
            openFirstLesson();
        // A still picture under the button.
        player()->pause();
        QTRY_VERIFY(!player()->playing());
        QVERIFY(showControls());
        QQuickItem *button = part("qualityButton");
        QVERIFY(ui.waitUntilStill(button));
        // Each picture taken just after a movement, well within the controls' 3 s.
        ui.moveMouse(UiFixture::centreOf(button) - QPoint(0, 80));
        QVERIFY(ui.waitUntilDrawnStill(button));
        const QImage before = ui.grab(button);
        QCOMPARE(part("controlsLayer")->opacity(), 1.0);

        ui.moveMouse(UiFixture::centreOf(button));
        QVERIFY(ui.waitUntilDrawnStill(button));
        const QImage hovered = ui.grab(button);
        QCOMPARE(part("controlsLayer")->opacity(), 1.0);
        ui.screenshot(QStringLiteral("live-quality-button-hovered-") + mode);
        QVERIFY(hovered == before);
        player()->play();
        QTRY_VERIFY(player()->playing());
        SettingsCubit::instance()->changeBrightness(false);
    }

    // Escape on the player page only leaves fullscreen. On the normal page, with the controls up
    // or not, it leaves the lesson playing there; of two presses to leave fullscreen, the second
    // lands on the normal page and leaves it open too.
    void escapeOnlyLeavesFullscreen_data()
    {
        QTest::addColumn<bool>("controlsShown");
        QTest::newRow("controls hidden") << false;
        QTest::newRow("controls shown") << true;
    }

    void escapeOnlyLeavesFullscreen()
    {
        QFETCH(bool, controlsShown);
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        if (controlsShown)
            QVERIFY(showControls());
        sendKey(Qt::Key_Escape);
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("PlayingVideo"));
        QVERIFY2(keepsPlaying(), qPrintable(playback()));

        QVERIFY(showControls());
        sendKey(Qt::Key_F);
        QTRY_VERIFY(isFullscreen());
        QTRY_COMPARE(ui.window()->visibility(), QWindow::FullScreen);
        sendKey(Qt::Key_Escape);
        QTRY_VERIFY(!isFullscreen());
        // The second press comes once the normal page is back under the keyboard.
        QObject *fullscreenPage = ui.onPage(QStringLiteral("desktopVideoView"))
                                      ->findChild<QObject *>(QStringLiteral("fullscreenVideoPage"));
        QVERIFY(fullscreenPage);
        QTRY_VERIFY(!fullscreenPage->property("visible").toBool());
        sendKey(Qt::Key_Escape);
        QTRY_COMPARE(ui.window()->visibility(), QWindow::Windowed);
        QCOMPARE(ui.currentPage()->objectName(), QStringLiteral("PlayingVideo"));
        QVERIFY2(keepsPlaying(), qPrintable(playback()));
    }

    // A lesson left at 0:40 offers to go on from there, over a lesson that starts from its
    // beginning all the same: a click on the offer goes there, and an ignored offer goes away
    // and leaves the lesson where it is.
    void aStartedLessonOffersToResume_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("clicked") << true;
        QTest::newRow("ignored") << false;
    }

    void aStartedLessonOffersToResume()
    {
        QFETCH(bool, accepted);
        ui.resize(1100, 760);
        openFirstLesson();
        const QString url = ui.currentPage()->property("url").toString();
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        LessonProgressBook::instance()->save(url, {40 * second, 110 * second, false});

        QVERIFY(tap(QStringLiteral("lessonTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QQuickItem *chip = waitOnPage(QStringLiteral("resumeChip"));
        QVERIFY(chip);
        QCOMPARE(chip->property("text").toString(), QStringLiteral("Resume from 00:40"));
        QTRY_VERIFY_WITH_TIMEOUT(player() && player()->playing(), loadMs);
        QVERIFY2(player()->position() < 10 * second, qPrintable(playback()));
        if (accepted) {
            ui.screenshot(QStringLiteral("live-resume-chip"));
            QVERIFY(ui.click(chip));
            QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - 40 * second) < 2 * second, loadMs);
            QTRY_VERIFY(!UiFixture::isShown(chip));
            // The hidden chip keeps no focus: the keys are the controls' again.
            QTRY_COMPARE(ui.window()->activeFocusItem(),
                         ui.onPage(QStringLiteral("videoControls")));
        } else {
            // The offer stands for 8 s.
            QTRY_VERIFY_WITH_TIMEOUT(!UiFixture::isShown(chip), 12000);
            QVERIFY2(player()->position() < 20 * second, qPrintable(playback()));
        }
        QVERIFY2(keepsPlaying(), qPrintable(playback()));
    }

    // The desktop's media panel drives the lesson that really plays, through the session bus:
    // play/pause, a relative seek and a jump, each read back from the player and announced.
    void theMediaPanelDrivesTheLesson()
    {
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        QTRY_VERIFY_WITH_TIMEOUT(player()->playing(), loadMs);
        MediaPanelClient panel;
        QVERIFY(panel.isConnected());
        QTRY_VERIFY(panel.nameOnBus());
        QCOMPARE(panel.property(QStringLiteral("PlaybackStatus")).toString(),
                 QStringLiteral("Playing"));
        const QVariantMap metadata = panel.property(QStringLiteral("Metadata")).toMap();
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(),
                 QStringLiteral("Algebra, lesson 1"));
        QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 110 * second);

        QVERIFY(panel.call(QStringLiteral("PlayPause")));
        QTRY_VERIFY(!player()->playing());
        QCOMPARE(panel.property(QStringLiteral("PlaybackStatus")).toString(),
                 QStringLiteral("Paused"));
        const qint64 pausedAt = player()->position();
        QVERIFY(panel.call(QStringLiteral("Seek"), {qlonglong(10 * second)}));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - pausedAt - 10 * second) < second,
                                 loadMs);
        QVERIFY(qAbs(panel.property(QStringLiteral("Position")).toLongLong() -
                     player()->position()) < second);
        QVERIFY(
            panel.call(QStringLiteral("SetPosition"),
                       {metadata.value(QStringLiteral("mpris:trackid")), qlonglong(80 * second)}));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(player()->position() - 80 * second) < second, loadMs);
        QVERIFY(panel.call(QStringLiteral("PlayPause")));
        QVERIFY2(keepsPlaying(), qPrintable(playback()));
    }

    void closingThePageLetsThePlayerGo()
    {
        ui.resize(1100, 760);
        if (!playerView())
            openFirstLesson();
        QPointer<MediaPlayer> playing = player();
        QVERIFY(playing && playing->playing());
        QSignalSpy stopped(playing.data(), &MediaPlayer::playingChanged);
        Navigator::instance()->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QTRY_VERIFY(!playing);
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(stopped.first().first().toBool(), false);
    }

    // The sheet opened while the first open still waits on a link that never answers.
    void noRowIsMarkedBeforeTheFirstOpenCompletes()
    {
        ScriptedServer silent(ScriptedServer::Transport::silentTcp);
        QVERIFY(silent.listen());
        QQmlComponent component(
            &ui.shell().engine(),
            QUrl(QStringLiteral("qrc:/Quorvel/qml/screens/videos/player/VideoPlayerTwo.qml")));
        const QString link = silent.origin().toString() + QStringLiteral("/clip.mp4");
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("qualityUrls"),
              QVariantList{
                  QVariantMap{{QStringLiteral("quality"), 360}, {QStringLiteral("url"), link}}}}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto *item = qobject_cast<QQuickItem *>(view.get());
        item->setParentItem(ui.window()->contentItem());
        item->setSize(ui.window()->contentItem()->size());
        QVERIFY(openSheet(item));
        QCOMPARE(checkMarks(), (QMap<int, bool>{{360, false}}));
        QCOMPARE(item->property("viewState").value<VideoPlayerTwoState *>()->currentUrl(),
                 QString());
    }
};

QUORVEL_TEST_MAIN(TestLessonPlayback)
#include "tst_lesson_playback.moc"
