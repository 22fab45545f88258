#include "app/app_shell.h"

#include "app/layer_wiring.h"
#include "app/startup_log.h"
#include "core/routes/navigator.h"
#include "core/update/update_checker.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "presentation/screens/videos/posters/poster_network_factory.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickStyle>
#include <QQuickWindow>

#include <ctime>
#include <utility>

namespace {

// CLOCK_MONOTONIC, the clock the start-up benchmark reads when it launches the program.
qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are widened before the multiplication so that it is done in 64 bits: 12 s and 345 ns
    // give 12'000'000'345.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

AppShell::AppShell(QObject *parent) : QObject(parent)
{
    LayerWiring::connectAll();
    m_engine.addImportPath(QStringLiteral("qrc:/"));
}

void AppShell::applyIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

QCoro::Task<> AppShell::start()
{
    const QPointer<AppShell> self(this);
    // The start-up's check is asked for in its place and sent once the first frame is shown.
    UpdateChecker::instance()->holdChecks();
    const Startup::Result result = co_await m_startup.run();
    if (!self)
        co_return;
    // The stored appearance (the first-launch one when the box is what failed) is in place
    // before any window exists, so the first frame already shows it and no colour transition
    // runs at start.
    SettingsCubit::instance()->getTheme();
    if (result.outcome == Startup::Outcome::Ready)
        showRoot();
    else
        showStartupError(result);
}

void AppShell::showRoot()
{
    Navigator::instance()->reset();
    PosterNetworkFactory::install(m_engine);
    m_engine.load(QUrl(QStringLiteral("qrc:/Quorvel/qml/Main.qml")));
    if (m_engine.rootObjects().isEmpty()) {
        showStartupError(
            {Startup::Outcome::Failed, QStringLiteral("Quorvel could not build its window.")});
        return;
    }
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constLast());
    if (m_window) {
        // Frames are swapped on the render thread, so several notices may already be queued.
        connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
            if (std::exchange(m_firstFrameShown, true))
                return;
            qCInfo(lcStartup) << "first frame at monotonic ns" << monotonicNanoseconds();
            UpdateChecker::instance()->releaseChecks();
        });
    } else {
        UpdateChecker::instance()->releaseChecks();
    }
    Navigator::instance()->pushNamed(QStringLiteral("/"));
    emit ready();
}

void AppShell::showStartupError(const Startup::Result &result)
{
    UpdateChecker::instance()->releaseChecks();
    const int exitCode = result.outcome == Startup::Outcome::AlreadyRunning ? 0 : 1;
    m_engine.setInitialProperties({{QStringLiteral("message"), result.message}});
    m_engine.load(QUrl(QStringLiteral("qrc:/Quorvel/qml/app/StartupErrorWindow.qml")));
    QObject *window =
        m_engine.rootObjects().isEmpty() ? nullptr : m_engine.rootObjects().constLast();
    m_window = qobject_cast<QQuickWindow *>(window);
    if (!m_window) {
        emit finished(exitCode);
        return;
    }
    connect(m_window, &QQuickWindow::visibleChanged, this, [this, exitCode] {
        if (!m_window->isVisible())
            emit finished(exitCode);
    });
}
