#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QWindow>

// Native fullscreen of the player's window, and the way back to exactly the window the student
// had before: maximised stays maximised, a normal window gets its size and place back.
class WindowFullscreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)

public:
    explicit WindowFullscreen(QObject *parent = nullptr);
    // Leaving the screen while fullscreen gives the window back as it was.
    ~WindowFullscreen() override;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    bool isFullscreen() const { return m_fullscreen; }

    Q_INVOKABLE void enterFullscreen();
    Q_INVOKABLE void exitFullscreen();
    Q_INVOKABLE void toggleFullscreen();

signals:
    void windowChanged();
    void isFullscreenChanged();

private:
    void restoreWindow();

    QPointer<QWindow> m_window;
    bool m_fullscreen = false;
    Qt::WindowStates m_statesBefore;
    QRect m_geometryBefore;
};
