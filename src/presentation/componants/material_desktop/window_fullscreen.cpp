/*
 * Switches the player's window in and out of native fullscreen: entering records the window's
 * states and geometry before the switch, and both leaving and destruction go through
 * restoreWindow, which puts them back.
 */
#include "window_fullscreen.h"

WindowFullscreen::WindowFullscreen(QObject *parent) : QObject(parent) {}

WindowFullscreen::~WindowFullscreen()
{
    if (m_fullscreen)
        restoreWindow();
}

void WindowFullscreen::setWindow(QWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    emit windowChanged();
}

void WindowFullscreen::enterFullscreen()
{
    if (m_fullscreen || !m_window)
        return;
    m_statesBefore = m_window->windowStates();
    m_geometryBefore = m_window->geometry();
    m_fullscreen = true;
    m_window->showFullScreen();
    emit isFullscreenChanged();
}

void WindowFullscreen::exitFullscreen()
{
    if (!m_fullscreen)
        return;
    restoreWindow();
    emit isFullscreenChanged();
}

void WindowFullscreen::toggleFullscreen()
{
    if (m_fullscreen)
        exitFullscreen();
    else
        enterFullscreen();
}

void WindowFullscreen::restoreWindow()
{
    m_fullscreen = false;
    if (!m_window)
        return;
    m_window->setWindowStates(m_statesBefore);
    // A window that was maximised or fullscreen takes its size from that state, so the saved
    // geometry is set only for the others.
    if (!(m_statesBefore & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_window->setGeometry(m_geometryBefore);
}
