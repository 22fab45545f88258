#include "app/app_shell.h"
#include "data/sources/local/hive_helper.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

int main(int argc, char *argv[])
{
    // The video item renders through OpenGL; the choice must precede the application object.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    AppShell::applyIdentity();

    AppShell shell;
    QObject::connect(&shell, &AppShell::finished, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    shell.start();
    const int exitCode = app.exec();
    // A quit right after a change must not lose it.
    HiveHelper::flush();
    return exitCode;
}
