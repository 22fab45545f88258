#pragma once

#include "app/startup.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

// The root of the running program: runs the start-up sequence, then shows the root window, or
// a message window when start-up cannot go on. The executable and the window tests share it.
class AppShell : public QObject
{
    Q_OBJECT

public:
    explicit AppShell(QObject *parent = nullptr);

    // Application name, organisation, version and controls style; before any QSettings use.
    static void applyIdentity();

    QCoro::Task<> start();

    QQmlApplicationEngine &engine() { return m_engine; }
    QQuickWindow *window() const { return m_window; }
    const Startup &startup() const { return m_startup; }

signals:
    void ready();
    // Start-up ended without a root window; the program exits with this code.
    void finished(int exitCode);

private:
    void showRoot();
    void showStartupError(const Startup::Result &result);

    Startup m_startup;
    QQmlApplicationEngine m_engine;
    QPointer<QQuickWindow> m_window;
    bool m_firstFrameShown = false;
};
