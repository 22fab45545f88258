// The program's side of bench/playback.py, in a window of a fixed size:
//   playback_probe lesson LESSON_URL RUNS   lesson page made (the tap) -> first video frame, per
//                                          run; then one quality switch at 1:23.5 -> playing
//                                          at the restored position
//   playback_probe play MEDIA_URL SECONDS  plays the file, then quits (CPU and peak memory are
//                                          read from outside)
// Settings come from the user's settings file (the bench points XDG_CONFIG_HOME at one made
// from a running back-end's client.ini).
#include "app/app_shell.h"
#include "core/media/media_engine.h"
#include "core/media/media_player.h"
#include "core/media/video_output.h"
#include "presentation/screens/videos/player/video_player_two_state.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

constexpr QSize windowSize(1280, 720);
constexpr int waitMs = 30000;

bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, waitMs);
}

// Waits for the next frame the window shows.
bool nextFrame(QQuickWindow &window)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                             [&swapped] { swapped = true; });
    window.contentItem()->update();
    const bool ok = waitUntil([&swapped] { return swapped; });
    QObject::disconnect(connection);
    return ok;
}

MediaPlayer *playerOf(QObject *page)
{
    auto *view = page->findChild<QQuickItem *>(QStringLiteral("VideoPlayerTwo"));
    return view ? view->property("player").value<MediaPlayer *>() : nullptr;
}

int lesson(const QString &lessonUrl, int runs)
{
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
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
    QElapsedTimer clock;
    clock.start();
    state->switchTo(target);
    if (!waitUntil([&] {
            return player->playlist() == QStringList{target} && player->playing() &&
                   player->position() >= saved;
        }))
        return 1;
    std::printf("switch-ms %.1f\n", double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

int play(const QString &mediaUrl, int seconds)
{
    QQuickWindow window;
    window.resize(windowSize);
    MediaPlayer player;
    auto *output = new VideoOutput(window.contentItem());
    output->setSize(windowSize);
    output->setPlayer(&player);
    window.show();
    player.open(mediaUrl);
    if (!waitUntil([&player] { return player.playing(); }))
        return 1;
    QTest::qWait(seconds * 1000);
    return player.playing() ? 0 : 1;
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
    if (arguments.size() == 4 && arguments[1] == QLatin1String("lesson"))
        return lesson(arguments[2], arguments[3].toInt());
    if (arguments.size() == 4 && arguments[1] == QLatin1String("play"))
        return play(arguments[2], arguments[3].toInt());
    std::fprintf(stderr, "usage: playback_probe lesson LESSON_URL RUNS | play MEDIA_URL SECONDS\n");
    return 2;
}
