// The program's side of bench/playback.py, in a window of a fixed size:
//   playback_probe lesson LESSON_URL RUNS   lesson page made (the tap) -> first video frame, per
//                                          run; then one quality switch at 1:23.5 -> playing
//                                          at the restored position
//   playback_probe play MEDIA_URL SECONDS VIEW
//                                          plays the file, then quits (CPU and peak memory are
//                                          read from outside). VIEW is "picture" (the video item
//                                          alone), "hidden" (the lesson's whole player view, its
//                                          controls hidden), "shown" (the same with the mouse
//                                          moving over the controls all the time) or "paused"
//                                          (the lesson paused once it plays, the mouse moving
//                                          along the seek bar); prints the frames the window
//                                          showed
// Settings come from the user's settings file (the bench points XDG_CONFIG_HOME at one made
// from a running back-end's client.ini).
#include "app/app_shell.h"
#include "core/media/engine/media_engine.h"
#include "core/media/player/media_player.h"
#include "core/media/video/video_output.h"
#include "presentation/screens/videos/player/video_player_two_state.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

constexpr QSize windowSize(1280, 720);
constexpr int waitMs = 30000;

// Runs the event loop until the condition holds, looking at it after every batch of events:
// QTest::qWaitFor hands the loop up to its whole time-out per pass, and while a lesson plays
// events never stop coming, so it could look hundreds of milliseconds late.
bool waitUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(waitMs);
    QTimer wake; // so that the wait for more events below ends now and then
    wake.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Waits for the next frame the window shows. Frames are swapped on the render thread and the
// notice is queued to this one, so it goes to a receiver that dies with this call: a notice still
// queued then is dropped instead of writing into a stack frame that has gone.
bool nextFrame(QQuickWindow &window)
{
    bool swapped = false;
    QObject receiver;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &receiver, [&swapped] { swapped = true; },
        Qt::QueuedConnection);
    window.contentItem()->update();
    return waitUntil([&swapped] { return swapped; });
}

MediaPlayer *playerOf(QObject *page)
{
    auto *view = page->findChild<QQuickItem *>(QStringLiteral("VideoPlayerTwo"));
    return view ? view->property("player").value<MediaPlayer *>() : nullptr;
}

// `settled`: as in the program, where the home layout readies the engine in the background once
// it stands still, the lesson is tapped after that has finished (a student takes longer than
// that to choose a lesson).
int lesson(const QString &lessonUrl, int runs, bool settled)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (settled) {
        QElapsedTimer preload;
        preload.start();
        MediaEngine::preloadInBackground();
        if (!waitUntil(MediaEngine::preloaded))
            return 1;
        std::printf("preload-ms %.1f\n", double(preload.nsecsElapsed()) / 1e6);
    }
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Quorvel/qml/screens/videos/PlayingVideo.qml")));
    std::unique_ptr<QObject> page;
    for (int run = 0; run < runs; ++run) {
        page.reset();
        QElapsedTimer clock;
        clock.start();
        page.reset(component.createWithInitialProperties(
            {{QStringLiteral("url"), lessonUrl},
             {QStringLiteral("name"), QStringLiteral("Bench")}}));
        if (!page) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        auto *item = qobject_cast<QQuickItem *>(page.get());
        item->setParentItem(window.contentItem());
        item->setSize(window.size());
        MediaPlayer *player = nullptr;
        if (!waitUntil([&] { return (player = playerOf(page.get())) && player->position() > 0; }) ||
            !nextFrame(window))
            return 1;
        std::printf("first-frame-ms %.1f\n", double(clock.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
    }

    MediaPlayer *player = playerOf(page.get());
    auto *view = page->findChild<QQuickItem *>(QStringLiteral("VideoPlayerTwo"));
    auto *state = view->property("viewState").value<VideoPlayerTwoState *>();
    const qint64 saved = 83'500'000;
    if (!QCoro::waitFor(player->seekAndWait(saved)))
        return 1;
    const QString target =
        state->qualityUrls().at(1).toMap().value(QStringLiteral("url")).toString();
    // Played again from the restored place: the position has been back before the saved one (the
    // switch stops the old rendition, so its last report no longer counts), and the lesson plays
    // at (or after) the saved position.
    bool restarted = false;
    QObject watch;
    QObject::connect(player, &MediaPlayer::positionChanged, &watch,
                     [&](qint64 position) { restarted = restarted || position < saved; });
    QElapsedTimer clock;
    clock.start();
    state->switchTo(target);
    if (!waitUntil([&] { return restarted && player->playing() && player->position() >= saved; }))
        return 1;
    std::printf("switch-ms %.1f\n", double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

// The first visible item of that name in the item tree; items a loader made are not among the
// QObject children.
QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    }
    return nullptr;
}

// Moves the mouse across the window every 16 ms, over the controls: in the lower half, or along
// the seek bar once the controls have made it.
void keepMouseMoving(QQuickWindow &window, QTimer &timer, bool alongSeekBar)
{
    QObject::connect(
        &timer, &QTimer::timeout, &window, [&window, alongSeekBar, step = 0]() mutable {
            ++step;
            const auto *seekBar = alongSeekBar
                                      ? visibleItem(window.contentItem(), QStringLiteral("seekBar"))
                                      : nullptr;
            const qreal y =
                seekBar ? seekBar->mapToScene(seekBar->boundingRect().center()).y() : 500;
            const QPointF point(100 + step % 600, y + step % 2);
            QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &move);
        });
    timer.start(16);
}

int play(const QString &mediaUrl, int seconds, const QString &view)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(windowSize);
    int frames = 0;
    QObject counter;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &counter, [&frames] { ++frames; },
        Qt::QueuedConnection);

    MediaPlayer ownPlayer;
    std::unique_ptr<QObject> playerView;
    MediaPlayer *player = &ownPlayer;
    if (view == QLatin1String("picture")) {
        auto *output = new VideoOutput(window.contentItem());
        output->setSize(windowSize);
        output->setPlayer(&ownPlayer);
        ownPlayer.open(mediaUrl);
    } else {
        QQmlComponent component(
            &engine,
            QUrl(QStringLiteral("qrc:/Quorvel/qml/screens/videos/player/VideoPlayerTwo.qml")));
        const QVariantList renditions{
            QVariantMap{{QStringLiteral("quality"), 720}, {QStringLiteral("url"), mediaUrl}}};
        playerView.reset(
            component.createWithInitialProperties({{QStringLiteral("qualityUrls"), renditions}}));
        if (!playerView) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        auto *item = qobject_cast<QQuickItem *>(playerView.get());
        item->setParentItem(window.contentItem());
        item->setSize(windowSize);
        player = item->property("player").value<MediaPlayer *>();
    }
    window.show();
    const bool paused = view == QLatin1String("paused");
    const bool mouseMoving = paused || view == QLatin1String("shown");
    QTimer mouse;
    if (mouseMoving)
        keepMouseMoving(window, mouse, paused);
    if (!waitUntil([player] { return player->playing(); }))
        return 1;
    if (paused)
        player->pause();
    QTest::qWait(seconds * 1000);
    std::printf("frames %d\n", frames);
    // The controls are up, or down, and the lesson plays or not, as asked.
    const auto *controls =
        window.contentItem()->findChild<QQuickItem *>(QStringLiteral("controlsLayer"));
    const bool asAsked = !controls || controls->opacity() == (mouseMoving ? 1 : 0);
    return player->playing() != paused && asAsked ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    AppShell::applyIdentity();
    MediaEngine::initialise();
    // The engine plugin is built beside the program, one folder up from the benchmarks.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/.."));
    const QStringList arguments = app.arguments();
    if ((arguments.size() == 4 ||
         (arguments.size() == 5 && arguments[4] == QLatin1String("settled"))) &&
        arguments[1] == QLatin1String("lesson"))
        return lesson(arguments[2], arguments[3].toInt(), arguments.size() == 5);
    const QStringList views{QStringLiteral("picture"), QStringLiteral("hidden"),
                            QStringLiteral("shown"), QStringLiteral("paused")};
    if (arguments.size() == 5 && arguments[1] == QLatin1String("play") &&
        views.contains(arguments[4]))
        return play(arguments[2], arguments[3].toInt(), arguments[4]);
    std::fprintf(stderr, "usage: playback_probe lesson LESSON_URL RUNS [settled] |"
                         " play MEDIA_URL SECONDS picture|hidden|shown|paused\n");
    return 2;
}
