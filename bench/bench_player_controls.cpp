// What the desktop player controls cost while a lesson plays: the process's CPU time (every
// thread, the renderer's included) over the same stretch of playback three times: the picture
// alone, the picture under the hidden controls, and under the shown controls with the mouse
// moving over them all the time. The player's engine is a stand-in: its position advances
// 30 times a second and the picture changes each time, so that every frame is drawn again as
// with a playing video. The engine's own decoding cost is the same in all three runs and is not
// in them; compare the added CPU with the engine's figure of the player benchmark.
// Targets: hidden ≤ 1.10 × and shown ≤ 1.25 × the bare engine's CPU over the same playback.
//
// Run under a display: scripts/headless.sh build-test/bench/bench_player_controls [SECONDS]

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "core/media/player/media_player.h"
#include "fake_engine_session.h"

#include <sys/resource.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

namespace {

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for `seconds`, moving the mouse across the window every 16 ms if asked.
double cpuOver(QQuickWindow *window, int seconds, bool moveMouse)
{
    QTimer mouse;
    int step = 0;
    QObject::connect(&mouse, &QTimer::timeout, window, [&] {
        ++step;
        const QPointF point(100 + step % 600, 200 + step % 2);
        QMouseEvent move(QEvent::MouseMove, point, window->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    });
    if (moveMouse)
        mouse.start(16);
    const double before = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return processCpuSeconds() - before;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Quorvel
        Window {
            id: root
            property bool controls: false
            width: 1280
            height: 720
            visible: true
            color: "black"
            required property MediaPlayer clip
            Rectangle {
                id: picture
                anchors.fill: parent
                color: Qt.hsla((root.clip.position / 1e6) % 1, 0.4, 0.3, 1)
            }
            Loader {
                anchors.fill: parent
                active: root.controls
                sourceComponent: DesktopVideoView {
                    player: root.clip
                    picture: Item {}
                }
            }
        })",
                      QUrl::fromLocalFile(QStringLiteral("/bench/player-controls.qml")));
    // The lesson: ten minutes, playing, its position moving at 30 frames a second.
    const auto lesson = std::make_shared<FakeEngineSession>();
    MediaPlayer clip(lesson);
    lesson->reportPlaying(true);
    lesson->reportTime(QStringLiteral("duration"), 600'000'000);
    lesson->reportTime(QStringLiteral("demuxer-cache-time"), 120'000'000);
    lesson->report(QStringLiteral("volume"), 100.0);
    lesson->reportPlaylist({QStringLiteral("https://example.org/720.mp4")});
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, &clip, [&clip, &lesson] {
        lesson->reportTime(QStringLiteral("time-pos"), clip.position() + 33'333);
    });
    frames.start(33);
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("clip"), QVariant::fromValue<QObject *>(&clip)}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }

    cpuOver(window, 2, false);
    const double bare = cpuOver(window, seconds, false);
    window->setProperty("controls", true);
    cpuOver(window, 1, false);
    const double hidden = cpuOver(window, seconds, false);
    const double shown = cpuOver(window, seconds, true);

    std::printf("CPU over %d s of playback (process, all threads)\n", seconds);
    std::printf("  picture alone                    %6.2f s\n", bare);
    std::printf("  controls hidden                  %6.2f s (+%.2f s)\n", hidden, hidden - bare);
    std::printf("  controls shown, mouse moving     %6.2f s (+%.2f s)\n", shown, shown - bare);
    return 0;
}
