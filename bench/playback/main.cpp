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
//   playback_probe play MEDIA_URL SECONDS sweep|sweep-preview PREVIEW_URL
//                                          the lesson's player view playing the file, the mouse
//                                          moving along the seek bar all the time, without or with
//                                          the pictures over it (made from PREVIEW_URL); prints
//                                          the frames the window showed and the pictures the
//                                          playing engine drew over the seconds it played
//   playback_probe tracks LESSON_URL RUNS  lesson page made -> first video frame, RUNS times with
//                                          the page's request for the lesson's text tracks and
//                                          RUNS times without it, interleaved, after a first tap
//                                          that counts for neither
//   playback_probe preview MEDIA_URL PREVIEW_URL RUNS
//                                          while the file plays, the pointer stops on the seek bar
//                                          RUNS times at a moment not seen yet, then again on each
//                                          of them: the time from the stop to the first frame
//                                          showing its picture, per stop
// Settings come from the user's settings file (the bench points XDG_CONFIG_HOME at one made
// from a running back-end's client.ini).
#include "app/app_shell.h"
#include "core/media/engine/media_engine.h"
#include "core/media/player/media_player.h"
#include "core/media/player/seek_preview.h"
#include "core/media/video/video_output.h"
#include "presentation/screens/videos/player/video_player_two_state.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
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

// Makes the lesson page (the tap) in place of the last one and waits for its first video frame:
// the time that took, or -1.
double tapLesson(QQmlComponent &component, QQuickWindow &window, const QString &lessonUrl,
                 std::unique_ptr<QObject> &page)
{
    page.reset();
    QElapsedTimer clock;
    clock.start();
    page.reset(component.createWithInitialProperties(
        {{QStringLiteral("url"), lessonUrl}, {QStringLiteral("name"), QStringLiteral("Bench")}}));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    auto *item = qobject_cast<QQuickItem *>(page.get());
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    MediaPlayer *player = nullptr;
    if (!waitUntil([&] { return (player = playerOf(page.get())) && player->position() > 0; }) ||
        !nextFrame(window))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The lesson page as it is, and the same page with its one request for the text tracks taken
// out (the page's file with its LessonTextTracks replaced by none, which the page allows), in
// turn in one process, `runs` of each: the first frame of each tap.
int textTracks(const QString &lessonUrl, int runs)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const QString pagePath = QStringLiteral(":/Quorvel/qml/screens/videos/PlayingVideo.qml");
    QFile original(pagePath);
    if (!original.open(QIODevice::ReadOnly))
        return 1;
    QString source = QString::fromUtf8(original.readAll());
    static const QRegularExpression request(QStringLiteral("LessonTextTracks \\{[^}]*\\}"));
    if (source.count(request) != 1) {
        std::fprintf(stderr, "the page makes no single LessonTextTracks\n");
        return 1;
    }
    source.replace(request, QStringLiteral("null"));
    QTemporaryDir folder;
    QFile copy(folder.filePath(QStringLiteral("PlayingVideo.qml")));
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(source.toUtf8()) < 0)
        return 1;
    copy.close();
    QQmlComponent with(&engine, QUrl(QLatin1String("qrc") + pagePath));
    QQmlComponent without(&engine, QUrl::fromLocalFile(copy.fileName()));
    std::unique_ptr<QObject> page;
    // The first tap of a process also loads the engine; it counts for neither.
    const double warmUp = tapLesson(with, window, lessonUrl, page);
    if (warmUp < 0)
        return 1;
    std::printf("warm-up-ms %.1f\n", warmUp);
    for (int run = 0; run < 2 * runs; ++run) {
        // A B B A: each kind as often first after the other.
        const bool asking = (run % 4 == 0) || (run % 4 == 3);
        const double ms = tapLesson(asking ? with : without, window, lessonUrl, page);
        if (ms < 0)
            return 1;
        std::printf("%s-ms %.1f\n", asking ? "with" : "without", ms);
        std::fflush(stdout);
    }
    return 0;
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
        const double ms = tapLesson(component, window, lessonUrl, page);
        if (ms < 0)
            return 1;
        std::printf("first-frame-ms %.1f\n", ms);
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

// Puts the pointer on the seek bar at `fraction` of its track.
void pointAt(QQuickWindow &window, const QQuickItem &seekBar, qreal fraction)
{
    constexpr qreal margin = 16;
    const QPointF point = seekBar.mapToScene(
        QPointF(margin + fraction * (seekBar.width() - 2 * margin), seekBar.height() / 2));
    QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
}

int play(const QString &mediaUrl, int seconds, const QString &view, const QString &previewUrl)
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
        // The view would read the pictures from its one rendition; the smallest one is given.
        player->preview()->setLink(view == QLatin1String("sweep-preview") ? previewUrl : QString());
    }
    window.show();
    const bool paused = view == QLatin1String("paused");
    const bool sweeping = view.startsWith(QLatin1String("sweep"));
    const bool mouseMoving = paused || sweeping || view == QLatin1String("shown");
    QTimer mouse;
    if (mouseMoving)
        keepMouseMoving(window, mouse, paused || sweeping);
    if (!waitUntil([player] { return player->playing(); }))
        return 1;
    if (paused)
        player->pause();
    // The view made by a component is no QObject child of the window's item.
    auto *output = playerView ? playerView->findChild<VideoOutput *>()
                              : window.contentItem()->findChild<VideoOutput *>();
    const quint64 picturesBefore = output ? output->enginePictures() : 0;
    const qint64 positionBefore = player->position();
    QTest::qWait(seconds * 1000);
    std::printf("frames %d\n", frames);
    if (output)
        std::printf("engine-pictures %llu played-s %.2f\n",
                    static_cast<unsigned long long>(output->enginePictures() - picturesBefore),
                    double(player->position() - positionBefore) / 1e6);
    if (sweeping)
        std::printf("previews %d\n", player->preview()->decodedCount());
    // The controls are up, or down, and the lesson plays or not, as asked.
    const auto *controls =
        window.contentItem()->findChild<QQuickItem *>(QStringLiteral("controlsLayer"));
    const bool asAsked = !controls || controls->opacity() == (mouseMoving ? 1 : 0);
    return player->playing() != paused && asAsked ? 0 : 1;
}

// The pointer's stops at moments not seen yet, each as soon as the last one's picture showed, so
// that the neighbours made meanwhile are few; once the grid around each earlier stop is taken,
// the pictures are dropped (a new link) and the next stop is the first of its decoder.
int preview(const QString &mediaUrl, const QString &previewUrl, int runs)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(windowSize);
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Quorvel/qml/screens/videos/player/VideoPlayerTwo.qml")));
    const QVariantList renditions{
        QVariantMap{{QStringLiteral("quality"), 720}, {QStringLiteral("url"), mediaUrl}}};
    std::unique_ptr<QObject> view(
        component.createWithInitialProperties({{QStringLiteral("qualityUrls"), renditions}}));
    if (!view) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *item = qobject_cast<QQuickItem *>(view.get());
    item->setParentItem(window.contentItem());
    item->setSize(windowSize);
    auto *player = item->property("player").value<MediaPlayer *>();
    SeekPreview *preview = player->preview();
    window.show();
    if (!waitUntil([player] { return player->playing() && player->duration() > 0; }))
        return 1;
    // The controls come with the mouse.
    QQuickItem *seekBar = nullptr;
    QTimer wake;
    QObject::connect(&wake, &QTimer::timeout, &window, [&] {
        const QPointF point(300, 500);
        QMouseEvent move(QEvent::MouseMove, point, window.mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
    });
    wake.start(16);
    if (!waitUntil([&] {
            return (seekBar = visibleItem(window.contentItem(), QStringLiteral("seekBar")));
        }))
        return 1;
    wake.stop();

    // The time from the stop until a frame with the picture has been shown.
    const auto stopAt = [&](qreal fraction) -> double {
        QElapsedTimer clock;
        clock.start();
        pointAt(window, *seekBar, fraction);
        if (!waitUntil([&] { return preview->ready(); }) || !nextFrame(window))
            return -1;
        return double(clock.nsecsElapsed()) / 1e6;
    };
    const qreal length = double(player->duration()) / 1e6;
    const int points = int(length / 5) + 1;
    QList<qreal> stops;
    QSet<int> taken;
    for (int run = 0; run < runs; ++run) {
        // The next point far from every point taken so far (their neighbours may be made).
        int point = -1;
        for (int candidate = (run * 7) % points, tries = 0; tries < points;
             ++tries, candidate = (candidate + 7) % points) {
            if (!taken.contains(candidate)) {
                point = candidate;
                break;
            }
        }
        const bool first = point < 0 || taken.isEmpty();
        if (point < 0) {
            taken.clear();
            point = (run * 7) % points;
        }
        if (taken.isEmpty()) {
            preview->setLink(QString());
            preview->setLink(previewUrl);
        }
        for (int near = point - 2; near <= point + 2; ++near)
            taken.insert(near);
        // The track's right end is the edge of its mouse area, outside it by a hair.
        const qreal fraction = std::min(0.999, point * 5.0 / length);
        const double ms = stopAt(fraction);
        if (ms < 0)
            return 1;
        std::printf("%s-ms %.1f\n", first ? "first" : "streamed", ms);
        stops.append(fraction);
        // Off the bar and back, as a student's pointer does between two stops.
        const QPointF away(300, 300);
        QMouseEvent move(QEvent::MouseMove, away, window.mapToGlobal(away), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
    }
    for (const qreal fraction : stops) {
        const double ms = stopAt(fraction);
        if (ms < 0)
            return 1;
        std::printf("cached-ms %.1f\n", ms);
    }
    return 0;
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
        return play(arguments[2], arguments[3].toInt(), arguments[4], QString());
    if (arguments.size() == 6 && arguments[1] == QLatin1String("play") &&
        arguments[4].startsWith(QLatin1String("sweep")))
        return play(arguments[2], arguments[3].toInt(), arguments[4], arguments[5]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("tracks"))
        return textTracks(arguments[2], arguments[3].toInt());
    if (arguments.size() == 5 && arguments[1] == QLatin1String("preview"))
        return preview(arguments[2], arguments[3], arguments[4].toInt());
    std::fprintf(stderr, "usage: playback_probe lesson LESSON_URL RUNS [settled] |"
                         " play MEDIA_URL SECONDS picture|hidden|shown|paused |"
                         " play MEDIA_URL SECONDS sweep|sweep-preview PREVIEW_URL |"
                         " preview MEDIA_URL PREVIEW_URL RUNS | tracks LESSON_URL RUNS\n");
    return 2;
}
