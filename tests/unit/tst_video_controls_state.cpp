/*
 * Drives VideoControlsState through its public calls and compares its state and the signals it
 * emits, with time under the test's control. Pointer, key, focus and seek events decide whether
 * the bars are shown and whether the hide timer runs; when the bars go, a second timer covers the
 * fade before they are unmounted. Clicks, drags, the wheel and keys do not act on a player here:
 * they come out as request signals, which the tests record with QSignalSpy. Speed keys are the
 * exception and change the shared PlaybackSpeed. After detach() further input and player reports
 * are ignored.
 */
#include "manual_clock.h"
#include "manual_timer.h"
#include "presentation/componants/material_desktop/video_controls_state.h"
#include "presentation/player/playback_speed.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// The controls layer's rules with a test clock and test timers: when the bars show and go, what
// clicks, drags and the wheel ask of the player, and where the subtitles sit.
class TestVideoControlsState : public QObject
{
    Q_OBJECT

    // The controls with their two timers: the 3 s auto-hide and the end of the fade out.
    struct Controls
    {
        // The order of these members matters, since they are initialised from top to bottom. The
        // timer factory must exist before the state asks it for timers, and the pointers can be
        // read only once the state has made them. Index 0 and 1 follow the order in which the
        // state creates its timers; swapping that order would swap the two pointers.
        ManualTimers timers;
        VideoControlsState state;
        ManualTimer *hideTimer = timers.made().value(0);
        ManualTimer *fadeTimer = timers.made().value(1);
    };

    // Translates one word of a test row into a call on the state or a timer running out. "enter"
    // and "hover" are the same call, named apart only to make the rows readable. The QFAIL for an
    // unknown word leaves this helper and marks the test failed, but the caller's loop is not
    // stopped by it.
    static void run(Controls &controls, const QString &step)
    {
        if (step == u"enter" || step == u"hover")
            controls.state.pointerMoved();
        else if (step == u"exit")
            controls.state.pointerExited();
        else if (step == u"timer")
            controls.hideTimer->elapse();
        else if (step == u"fade")
            controls.fadeTimer->elapse();
        else if (step == u"seekStart")
            controls.state.seekStarted();
        else if (step == u"seekEnd")
            controls.state.seekEnded();
        else if (step == u"remove")
            controls.state.detach();
        else if (step == u"key")
            controls.state.keyPressed(Qt::Key_Space, Qt::NoModifier);
        else if (step == u"tab")
            controls.state.keyPressed(Qt::Key_Tab, Qt::NoModifier);
        else if (step == u"chord")
            controls.state.keyPressed(Qt::Key_F, Qt::ControlModifier);
        else if (step == u"shift")
            controls.state.keyPressed(Qt::Key_Shift, Qt::ShiftModifier);
        else if (step == u"focusIn")
            controls.state.setFocusInBars(true);
        else if (step == u"focusOut")
            controls.state.setFocusInBars(false);
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

private slots:
    // Each row is a list of steps and the state expected after the last one. "mount" means the
    // bars still exist, and stays true during the fade; "visible" turns false as soon as the fade
    // begins. So "enter,timer" gives mount true and visible false, and only "fade" clears mount.
    // The subtitles follow "visible", except after removal, when they are lowered although the
    // bars were still shown.
    void visibility_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("mount");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("hideTimerRunning");
        QTest::addColumn<bool>("subtitleRaised");

        // Skipping empty parts turns "" into a list of no steps. Without it the list would hold
        // one empty string, which run() rejects as unknown.
        const auto steps = [](const char *list) {
            return QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts);
        };
        QTest::newRow("created hidden") << steps("") << false << false << false << false;
        QTest::newRow("enter shows") << steps("enter") << true << true << true << true;
        QTest::newRow("timer fades out, bars stay for the fade")
            << steps("enter,timer") << true << false << false << false;
        QTest::newRow("bars removed after the fade")
            << steps("enter,timer,fade") << false << false << false << false;
        QTest::newRow("exit fades at once")
            << steps("enter,exit") << true << false << false << false;
        QTest::newRow("exit then fade removes the bars")
            << steps("enter,exit,fade") << false << false << false << false;
        // The hover comes before the fade has ended, so the fade timer running out afterwards must
        // no longer unmount the bars.
        QTest::newRow("hover during the fade keeps the bars")
            << steps("enter,exit,hover,fade") << true << true << true << true;
        // The hide timer is stopped for the whole drag, so the bars cannot vanish under a slider
        // that is being held. Ending the drag starts a full wait again.
        QTest::newRow("seek drag holds the controls up")
            << steps("enter,seekStart") << true << true << false << true;
        QTest::newRow("seek end starts a new wait")
            << steps("enter,seekStart,seekEnd") << true << true << true << true;
        QTest::newRow("3 s after the seek end")
            << steps("enter,seekStart,seekEnd,timer") << true << false << false << false;
        // Removal freezes mount and visible as they were, stops the hide timer and lowers the
        // subtitles. A timeout arriving later changes none of this.
        QTest::newRow("a pending timer does nothing after removal")
            << steps("enter,remove,timer") << true << true << false << false;
        QTest::newRow("hover after removal is dropped")
            << steps("remove,hover") << false << false << false << false;
        // The keyboard shows them as the pointer does, and holds them while it is in them.
        QTest::newRow("a key shows") << steps("key") << true << true << true << true;
        QTest::newRow("3 s after a key") << steps("key,timer") << true << false << false << false;
        QTest::newRow("Tab shows too") << steps("tab") << true << true << true << true;
        // Ctrl+F and a lone Shift count as no use of the controls, unlike Space and Tab above,
        // which show the bars and start the wait.
        QTest::newRow("a chord shows nothing")
            << steps("chord") << false << false << false << false;
        QTest::newRow("Shift alone shows nothing")
            << steps("shift") << false << false << false << false;
        QTest::newRow("the focus in the bars holds them")
            << steps("key,focusIn,timer") << true << true << false << true;
        QTest::newRow("the pointer leaving does not hide them while focused")
            << steps("enter,focusIn,exit") << true << true << false << true;
        // Two things can hold the bars: a drag and the focus. Ending the drag releases only its
        // own hold, so the wait must not start while the focus is still in the bars.
        QTest::newRow("a seek end while focused starts no wait")
            << steps("enter,focusIn,seekStart,seekEnd") << true << true << false << true;
        QTest::newRow("the focus leaving starts the wait")
            << steps("key,focusIn,focusOut") << true << true << true << true;
        QTest::newRow("3 s after the focus left")
            << steps("key,focusIn,focusOut,timer") << true << false << false << false;
    }

    void visibility()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, mount);
        QFETCH(bool, visible);
        QFETCH(bool, hideTimerRunning);
        QFETCH(bool, subtitleRaised);

        // A fresh set for each row, so no timer or focus state is left over from the row before.
        Controls controls;
        for (const auto &step : steps)
            run(controls, step);

        QCOMPARE(controls.state.mount(), mount);
        QCOMPARE(controls.state.isVisible(), visible);
        QCOMPARE(controls.hideTimer->isActive(), hideTimerRunning);
        QCOMPARE(controls.state.subtitleRaised(), subtitleRaised);
    }

    void eachHoverRestartsTheThreeSecondWait()
    {
        Controls controls;
        controls.state.pointerMoved();
        // The wait is a single shot that every movement starts anew: three movements give three
        // starts of the same timer, and the bars go 3 s after the last one, not the first.
        QCOMPARE(controls.hideTimer->interval(), 3000ms);
        QVERIFY(!controls.hideTimer->repeating());
        controls.state.pointerMoved();
        controls.state.pointerMoved();
        QCOMPARE(controls.hideTimer->starts(), 3);
        QVERIFY(controls.hideTimer->isActive());

        controls.state.pointerExited();
        // Leaving skips the 3 s wait and goes straight to the 150 ms fade.
        QCOMPARE(controls.fadeTimer->interval(), 150ms);
        QVERIFY(controls.fadeTimer->isActive());
    }

    void subtitlePaddingWhileShownAndHidden()
    {
        Controls controls;
        const auto bottom = [&controls] { return controls.state.subtitlePadding().bottom; };
        QCOMPARE(controls.state.subtitlePadding(), SubtitlePadding({16, 0, 16, 24}));

        controls.state.pointerMoved();
        // Only the bottom value, the fourth, changes: 24 with the bars hidden and 80 with them
        // shown. The second movement below must leave it at 80, since the padding is set to a
        // fixed value and not added to again.
        QCOMPARE(controls.state.subtitlePadding(), SubtitlePadding({16, 0, 16, 80}));
        controls.state.pointerMoved();
        QCOMPARE(bottom(), 80.0);
        controls.hideTimer->elapse();
        // The subtitles drop when the fade starts, without waiting for the fade timer.
        QCOMPARE(bottom(), 24.0);
        controls.state.pointerMoved();
        QCOMPARE(bottom(), 80.0);
        controls.state.pointerExited();
        QCOMPARE(bottom(), 24.0);
    }

    void hoverRepeatedAtTheSamePointIsNoMovement()
    {
        Controls controls;
        // A pointer lying still can be reported again and again at one point. If such repeats
        // counted as movement, each would restart the wait and the bars would stay up for good.
        // Here three reports at (10, 20) start the timer once, and one pixel to the right starts
        // it a second time.
        controls.state.pointerHovered(10, 20);
        controls.state.pointerHovered(10, 20);
        controls.state.pointerHovered(10, 20);
        QCOMPARE(controls.hideTimer->starts(), 1);
        controls.state.pointerHovered(11, 20);
        QCOMPARE(controls.hideTimer->starts(), 2);
        // Coming back to the same point after leaving is entering again.
        controls.state.pointerExited();
        // Leaving must forget the last point. Otherwise this hover at (11, 20) would be taken for
        // a repeat and the bars would stay hidden.
        controls.state.pointerHovered(11, 20);
        QCOMPARE(controls.hideTimer->starts(), 3);
        QVERIFY(controls.state.isVisible());
    }

    void removalLowersRaisedSubtitlesOnce()
    {
        Controls controls;
        QSignalSpy raised(&controls.state, &VideoControlsState::subtitleRaisedChanged);
        controls.state.pointerMoved();
        controls.state.detach();
        controls.state.detach();
        controls.state.pointerMoved();
        // One signal for the raise and one for the lowering at the first detach(). The second
        // detach() changes nothing, and the movement after it is dropped, so neither adds a
        // signal.
        QCOMPARE(raised.size(), 2);
        QCOMPARE(controls.state.subtitlePadding().bottom, 24.0);
    }

    void doubleClick_data()
    {
        QTest::addColumn<int>("sinceCreation");
        QTest::addColumn<int>("betweenClicks");
        QTest::addColumn<int>("toggles");

        // A first click soon after creation already counts as the second of a pair.
        QTest::newRow("399 ms apart") << 1000 << 399 << 1;
        // The limit is exclusive: 399 ms makes a pair and 400 ms does not. The 1000 ms before the
        // first click keep that click from pairing with the creation time, so only the gap between
        // the clicks decides.
        QTest::newRow("400 ms apart") << 1000 << 400 << 0;
        QTest::newRow("401 ms apart") << 1000 << 401 << 0;
        QTest::newRow("500 ms apart") << 1000 << 500 << 0;
        // Here the first click pairs with the creation time and toggles. The second comes 5 s
        // later and does not, so the single toggle belongs to the first click.
        QTest::newRow("first click 399 ms after creation") << 399 << 5000 << 1;
        QTest::newRow("first click 401 ms after creation") << 401 << 5000 << 0;
    }

    void doubleClick()
    {
        QFETCH(int, sinceCreation);
        QFETCH(int, betweenClicks);
        QFETCH(int, toggles);

        // The clock has to be in place before the controls are made, because their creation time
        // serves as the time of an earlier click.
        ManualClock clock;
        Controls controls;
        QSignalSpy toggle(&controls.state, &VideoControlsState::fullscreenToggleRequested);
        clock.advance(std::chrono::milliseconds(sinceCreation));
        controls.state.clickReleased();
        clock.advance(std::chrono::milliseconds(betweenClicks));
        controls.state.clickReleased();
        QCOMPARE(toggle.size(), toggles);
    }

    void threeQuickClicksToggleTwice()
    {
        // Every click is the next one's previous click, toggled or not.
        ManualClock clock;
        Controls controls;
        QSignalSpy toggle(&controls.state, &VideoControlsState::fullscreenToggleRequested);
        clock.advance(1s);
        for (int i = 0; i < 3; ++i) {
            controls.state.clickReleased();
            clock.advance(100ms);
        }
        // The clicks fall at 1000, 1100 and 1200 ms. The first is too far from creation, while the
        // second and third each follow another by 100 ms. A toggle does not use up its click, so
        // three clicks give two toggles.
        QCOMPARE(toggle.size(), 2);
    }

    void wheelAndDragVolume_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<double>("volume");
        QTest::addColumn<qreal>("delta");
        QTest::addColumn<QVariantList>("requested");

        // Qt's angle delta is positive for a wheel turned away from the user.
        QTest::newRow("wheel away from the user") << "wheel" << 50.0 << 120.0 << QVariantList{55.0};
        QTest::newRow("wheel towards the user") << "wheel" << 50.0 << -120.0 << QVariantList{45.0};
        // Requests are kept within 0 and 100: 97 plus the step of 5 would be 102, and 3 minus 5 in
        // the next row would be -2.
        QTest::newRow("wheel up at 97") << "wheel" << 97.0 << 120.0 << QVariantList{100.0};
        QTest::newRow("wheel down at 3") << "wheel" << 3.0 << -120.0 << QVariantList{0.0};
        // Only the sign of the delta counts. A delta of 8 moves the volume by the same 5 as a full
        // 120, and a delta of 0 requests nothing.
        QTest::newRow("touchpad, a fraction of a notch up")
            << "wheel" << 50.0 << 8.0 << QVariantList{55.0};
        QTest::newRow("wheel without vertical part") << "wheel" << 50.0 << 0.0 << QVariantList{};
        // A drag has the opposite sign to the wheel: y grows downwards on the screen, so a
        // positive delta lowers the volume.
        QTest::newRow("drag down") << "drag" << 50.0 << 3.0 << QVariantList{45.0};
        QTest::newRow("drag up") << "drag" << 50.0 << -0.5 << QVariantList{55.0};
        QTest::newRow("drag up at 98") << "drag" << 98.0 << -7.0 << QVariantList{100.0};
        QTest::newRow("drag down at 2") << "drag" << 2.0 << 7.0 << QVariantList{0.0};
        QTest::newRow("drag sideways only") << "drag" << 50.0 << 0.0 << QVariantList{};
    }

    void wheelAndDragVolume()
    {
        QFETCH(QString, gesture);
        QFETCH(double, volume);
        QFETCH(qreal, delta);
        QFETCH(QVariantList, requested);

        Controls controls;
        // The state works out its request from the volume it was last told, so this has to be set
        // before the gesture.
        controls.state.setProperty("volume", volume);
        QSignalSpy volumes(&controls.state, &VideoControlsState::volumeRequested);
        if (gesture == u"wheel")
            controls.state.wheelTurned(delta);
        else
            controls.state.dragMoved(delta);
        QVariantList got;
        for (const auto &call : volumes)
            got.append(call.first());
        // Comparing whole lists checks the number of requests as well as their values; an empty
        // list stands for no request at all.
        QCOMPARE(got, requested);
    }

    void keysActOnThePlayersValuesAtThePress()
    {
        Controls controls;
        // Positions are in microseconds, so J asks for 30 s less 10 s, which is 20,000,000. Up
        // asks for 98 plus 5, cut to 100.
        controls.state.setProperty("position", qint64(30'000'000));
        controls.state.setProperty("volume", 98.0);
        QSignalSpy seeks(&controls.state, &VideoControlsState::seekRequested);
        QSignalSpy volumes(&controls.state, &VideoControlsState::volumeRequested);
        QSignalSpy exits(&controls.state, &VideoControlsState::fullscreenExitRequested);

        QVERIFY(controls.state.keyPressed(Qt::Key_J, Qt::NoModifier));
        QVERIFY(controls.state.keyPressed(Qt::Key_Up, Qt::NoModifier));
        QVERIFY(controls.state.keyPressed(Qt::Key_Escape, Qt::NoModifier));
        // The return value tells whether the key was taken. The two refused presses must also
        // leave no trace in the counts below.
        QVERIFY(!controls.state.keyPressed(Qt::Key_F, Qt::ControlModifier));
        QVERIFY(!controls.state.keyPressed(Qt::Key_L, Qt::NoModifier));

        QCOMPARE(seeks.size(), 1);
        QCOMPARE(seeks.first().first().toLongLong(), 20'000'000);
        QCOMPARE(volumes.size(), 1);
        QCOMPARE(volumes.first().first().toDouble(), 100.0);
        QCOMPARE(exits.size(), 1);

        // A removed state no longer takes the J it took before, and the number of seeks stays at
        // one.
        controls.state.detach();
        QVERIFY(!controls.state.keyPressed(Qt::Key_J, Qt::NoModifier));
        QCOMPARE(seeks.size(), 1);
    }

    void speedKeysStepTheLessonSpeed()
    {
        Controls controls;
        PlaybackSpeed *speed = PlaybackSpeed::instance();
        // PlaybackSpeed is shared by the whole process, so the rate is put back to its default
        // before steps are counted.
        speed->reset();
        // Held down, a key repeats: each repeat is one more step, up to the limit.
        for (int press = 0; press < 6; ++press)
            QVERIFY(controls.state.keyPressed(Qt::Key_BracketRight, Qt::NoModifier));
        // Six presses are more than enough at the quarter step seen below, where four lead from
        // 1.0 to 2.0. Presses at the limit are still taken but no longer raise the rate.
        QCOMPARE(speed->rate(), 2.0);
        QVERIFY(controls.state.keyPressed(Qt::Key_BracketLeft, Qt::NoModifier));
        QCOMPARE(speed->rate(), 1.75);
        // With Shift held, Backspace is not taken and the rate stays. The plain Backspace after it
        // returns the rate to 1.0.
        QVERIFY(!controls.state.keyPressed(Qt::Key_Backspace, Qt::ShiftModifier));
        QCOMPARE(speed->rate(), 1.75);
        QVERIFY(controls.state.keyPressed(Qt::Key_Backspace, Qt::NoModifier));
        QCOMPARE(speed->rate(), 1.0);
    }

    void skipButtonsFollowTheLoadedList_data()
    {
        QTest::addColumn<QStringList>("playlist");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing loaded") << QStringList{} << false;
        QTest::newRow("one media") << QStringList{"https://a/1.mp4"} << false;
        // Skipping needs somewhere to go, so the buttons appear only from the second item on.
        QTest::newRow("two media") << QStringList{"https://a/1.mp4", "https://a/2.mp4"} << true;
    }

    void skipButtonsFollowTheLoadedList()
    {
        QFETCH(QStringList, playlist);
        QFETCH(bool, shown);
        Controls controls;
        controls.state.setPlaylist(playlist);
        QCOMPARE(controls.state.skipButtonsShown(), shown);
    }

    void playerReportsAfterRemovalAreDropped()
    {
        Controls controls;
        controls.state.setBuffering(true);
        controls.state.detach();
        // The spy is made after the removal, so the change to buffering made earlier is not
        // counted. The late reports must neither emit a signal nor alter the stored values:
        // buffering stays true and the two-item playlist shows no skip buttons.
        QSignalSpy buffering(&controls.state, &VideoControlsState::bufferingChanged);
        controls.state.setBuffering(false);
        controls.state.setPlaylist(
            {QStringLiteral("https://a/1.mp4"), QStringLiteral("https://a/2.mp4")});
        QVERIFY(controls.state.buffering());
        QVERIFY(!controls.state.skipButtonsShown());
        QCOMPARE(buffering.size(), 0);
    }
};

QUORVEL_TEST_MAIN(TestVideoControlsState)
#include "tst_video_controls_state.moc"
