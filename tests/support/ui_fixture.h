#pragma once

#include "app/app_shell.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <memory>

// The real root of the program in a real window (under Xvfb in CI), driven like a user would:
// simulated mouse and keys, and PNG screenshots of what it shows into the build tree.
class UiFixture
{
public:
    UiFixture();
    ~UiFixture();

    // Runs the start-up sequence and waits until the root window has drawn its first frame.
    bool start();
    AppShell &shell() { return *m_shell; }
    QQuickWindow *window() const;

    // The first item with this objectName in the window, or null.
    QQuickItem *find(const QString &objectName) const;
    // Waits (event loop running) until an item with this objectName is visible.
    QQuickItem *waitFor(const QString &objectName, int timeoutMs = 10000) const;

    // The page on top of the route stack, or null.
    QQuickItem *currentPage() const;
    // Waits until the page on top is the one of this objectName and its push has ended.
    bool waitForPage(const QString &objectName, int timeoutMs = 15000) const;
    // The first item of this name in the visual tree of the page on top (covered pages keep
    // theirs alive below), or null.
    QQuickItem *onPage(const QString &objectName) const;
    // The first item of this name in the visual tree below `root` (objects a Repeater or a
    // view made are not QObject children of the item they show in), or null.
    static QQuickItem *findBelow(QQuickItem *root, const QString &objectName);
    // The first item of this name below the item named `container`, or null.
    QQuickItem *findIn(const QString &container, const QString &objectName) const;
    // Whether the item and every item above it are visible and not fully transparent.
    static bool isShown(const QQuickItem *item);
    // The item's centre in window coordinates.
    static QPoint centreOf(const QQuickItem *item);

    // Asks for a frame and waits until the window has drawn it.
    bool waitForFrame(int timeoutMs = 2000) const;
    // Waits until the page stack's transition has ended and nothing shown below `item` moves any
    // more: the same place, size and opacity in two frames drawn one after the other, and no
    // entrance animation (AnimationAppearance…) below it still waiting or running.
    bool waitUntilStill(QQuickItem *item, int timeoutMs = 5000) const;
    // Waits until the item's picture stays the same in two frames drawn one after the other: for
    // what draws on a worker thread (a Lottie animation) and says nothing when it is done.
    bool waitUntilDrawnStill(QQuickItem *item, int timeoutMs = 5000) const;
    // The window's pixels under the item, as drawn now.
    QImage grab(const QQuickItem *item) const;
    // Waits until no message (Alerts.snack) is up and its card has faded out.
    bool waitUntilNoMessage(int timeoutMs = 5000) const;
    // Waits until the window wears the current scheme's colours (the 700 ms fade has ended).
    bool waitForSchemeColours(int timeoutMs = 3000) const;

    // Waits until the item stands where a click would find it: visible, the page stack not
    // sliding, no entrance animation on it or above it still to play or playing, no popup holding
    // it still coming in, and its place in the window the same in three frames drawn one after
    // the other. A click on anything that moves goes where the item was, not where it is going.
    bool waitUntilInPlace(QQuickItem *item, int timeoutMs = 5000) const;
    // Clicks the middle of the item once it stands in place; false, and no click, when it is
    // missing or never comes to rest.
    [[nodiscard]] bool click(QQuickItem *item) const;
    // Moves the mouse to `point`, or a pixel below it every other time, so that the window
    // always sees a movement (a move to where the pointer already is would not count).
    void moveMouse(QPoint point);
    void typeText(const QString &text) const;
    void resize(int width, int height) const;

    // The rows of a test run in both brightnesses, for screenshots of each screen in both: a
    // bool column "dark", rows "dark" and "light".
    static void addBrightnessRows();
    // Switches the program to the row's brightness and returns its name for the screenshots;
    // the themed colours then fade for 700 ms (waitForSchemeColours()).
    static QString useBrightness(bool dark);

    // Saves the window as $QUORVEL_SCREENSHOT_DIR/<name>.png and returns the path.
    QString screenshot(const QString &name) const;

private:
    std::unique_ptr<AppShell> m_shell;
    int m_wiggle = 0;
};
