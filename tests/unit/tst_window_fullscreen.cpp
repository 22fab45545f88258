#include "presentation/componants/material_desktop/window_fullscreen.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

// Fullscreen of the player's window and the way back to the window the student had.
class TestWindowFullscreen : public QObject
{
    Q_OBJECT

private slots:
    void leavingRestoresTheWindow_data()
    {
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
    }

    void leavingRestoresTheWindow()
    {
        QFETCH(Qt::WindowStates, before);
        QWindow window;
        window.setGeometry(100, 80, 640, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setWindowStates(before);
        // The window manager answers each change in its own time.
        QTRY_COMPARE(window.windowStates(), before);
        const QRect geometry = window.geometry();

        WindowFullscreen fullscreen;
        fullscreen.setWindow(&window);
        QSignalSpy changes(&fullscreen, &WindowFullscreen::isFullscreenChanged);
        fullscreen.toggleFullscreen();
        QVERIFY(fullscreen.isFullscreen());
        QTRY_VERIFY(window.windowStates() & Qt::WindowFullScreen);
        // Entering twice changes nothing and keeps the first way back.
        fullscreen.enterFullscreen();

        fullscreen.toggleFullscreen();
        QVERIFY(!fullscreen.isFullscreen());
        QTRY_COMPARE(window.windowStates(), before);
        if (before == Qt::WindowNoState)
            QTRY_COMPARE(window.geometry(), geometry);
        fullscreen.exitFullscreen();
        QCOMPARE(changes.size(), 2);
    }

    void closingTheScreenWhileFullscreenGivesTheWindowBack()
    {
        QWindow window;
        window.show();
        auto fullscreen = std::make_unique<WindowFullscreen>();
        fullscreen->setWindow(&window);
        fullscreen->enterFullscreen();
        // Nothing calls exitFullscreen() here, so the destructor has to restore the window.
        fullscreen.reset();
        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowNoState));
    }

    void withoutAWindowNothingHappens()
    {
        WindowFullscreen fullscreen;
        fullscreen.toggleFullscreen();
        QVERIFY(!fullscreen.isFullscreen());
    }
};

QUORVEL_TEST_MAIN(TestWindowFullscreen)
#include "tst_window_fullscreen.moc"
