#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <time.h>

// Prints the same first-frame line as the program, so the benchmark can compare the two.
// `--picture` shows the window with the program's logo fading in.
int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    const bool picture = app.arguments().contains(QStringLiteral("--picture"));
    engine.load(QUrl(picture ? QStringLiteral("qrc:/reference_window/PictureWindow.qml")
                             : QStringLiteral("qrc:/reference_window/Main.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        qInfo("first frame at monotonic ns %lld", qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
        QObject::disconnect(window, &QQuickWindow::frameSwapped, window, nullptr);
    });
    return app.exec();
}
