/*
 * Drives a SeekBarState as a player and a pointer would, and checks the numbers and signals that
 * come out. start() and the player's reports bring times in microseconds, while the pointer calls
 * bring x positions on a track whose width is set beforehand. From press to release the pointer
 * decides what is shown and the player's position reports are passed over; the release then emits
 * seekRequested. The slots ending in _data list inputs with their expected results, and the slot
 * of the same name runs once for each row.
 */
#include "presentation/componants/material_desktop/seek_bar_state.h"
#include "test_environment.h"

#include <QSignalSpy>

#include <QTest>
#include <cmath>

// The seek bar's rules: what it shows of the player's reports, its geometry, and the pointer
// rules that hover, drag and seek.
class TestSeekBarState : public QObject
{
    Q_OBJECT

    static constexpr qint64 minutes = 60'000'000;

private slots:
    // Both fractions are worked out from whole milliseconds and stay between 0 and 1. A buffer of
    // 1999 µs in a clip of 2000 µs counts as 1 ms of 2, which is 0.5. A length of 900 µs comes to
    // 0 ms and gives 0 for both, so nothing is divided by zero.
    void fractions_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("buffer");
        QTest::addColumn<qreal>("positionPercent");
        QTest::addColumn<qreal>("bufferPercent");

        QTest::newRow("nothing loaded") << qint64(0) << qint64(0) << qint64(0) << 0.0 << 0.0;
        QTest::newRow("position without duration")
            << qint64(5'000'000) << qint64(0) << qint64(5'000'000) << 0.0 << 0.0;
        QTest::newRow("duration under a millisecond")
            << qint64(300) << qint64(900) << qint64(900) << 0.0 << 0.0;
        QTest::newRow("a quarter, half buffered")
            << 2 * minutes + 30'000'000 << 10 * minutes << 5 * minutes << 0.25 << 0.5;
        // Whole milliseconds: 999 µs of a 2 ms clip is no progress yet.
        QTest::newRow("parts of a millisecond dropped")
            << qint64(999) << qint64(2000) << qint64(1999) << 0.0 << 0.5;
        QTest::newRow("past the end clamped")
            << 11 * minutes << 10 * minutes << 12 * minutes << 1.0 << 1.0;
        QTest::newRow("before the start clamped")
            << qint64(-3'000'000) << 10 * minutes << qint64(0) << 0.0 << 0.0;
    }

    void fractions()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qint64, buffer);
        QFETCH(qreal, positionPercent);
        QFETCH(qreal, bufferPercent);

        SeekBarState bar;
        bar.start(position, duration, buffer);
        QCOMPARE(bar.positionPercent(), positionPercent);
        QCOMPARE(bar.bufferPercent(), bufferPercent);
    }

    // What a screen reader is given of the bar: the shown time in words and in whole seconds.
    void readerValue_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qreal>("pressAt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("seconds");
        QTest::addColumn<qreal>("durationSeconds");

        // 110.4 s: parts of a second are dropped in the words and in the numbers alike, so 83.9 s
        // reads 01:23 and 83, and the length reads 01:50 and 110.
        const qint64 clip = 110'400'000;
        QTest::newRow("nothing loaded")
            << qint64(0) << qint64(0) << -1.0 << QStringLiteral("00:00 of 00:00") << 0.0 << 0.0;
        QTest::newRow("01:23 of a 110.4 s clip")
            << qint64(83'900'000) << clip << -1.0 << QStringLiteral("01:23 of 01:50") << 83.0
            << 110.0;
        QTest::newRow("past the end reads as the end")
            << clip + 2'000'000 << clip << -1.0 << QStringLiteral("01:50 of 01:50") << 110.0
            << 110.0;
        // Without a length the time is not held to the end: 5 s stays 5 s instead of being clamped
        // to 0.
        QTest::newRow("position without duration")
            << 5 * 1'000'000LL << qint64(0) << -1.0 << QStringLiteral("00:05 of 00:00") << 5.0
            << 0.0;
        QTest::newRow("an hour's form")
            << 61 * minutes << 90 * minutes << -1.0 << QStringLiteral("01:01:00 of 01:30:00")
            << 3660.0 << 5400.0;
        // 300 of 400 is three quarters, and three quarters of 600 s is 450 s. While the bar is
        // held, the player's own minute is not what gets read out.
        QTest::newRow("held at three quarters: the pointer's time")
            << minutes << 10 * minutes << 300.0 << QStringLiteral("07:30 of 10:00") << 450.0
            << 600.0;
    }

    void readerValue()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(qreal, pressAt);
        QFETCH(QString, text);
        QFETCH(qreal, seconds);
        QFETCH(qreal, durationSeconds);

        SeekBarState bar;
        bar.setWidth(400);
        bar.start(position, duration, 0);
        if (pressAt >= 0) {
            bar.pointerHovered(pressAt);
            bar.pointerPressed();
        }
        QCOMPARE(bar.valueText(), text);
        QCOMPARE(bar.shownSeconds(), seconds);
        QCOMPARE(bar.durationSeconds(), durationSeconds);
    }

    // The filled bar and the thumb use different spans. At a quarter the fill is 406 / 4 = 101.5,
    // while the thumb's x is 100, a quarter of 400; at the right end they stand at 406 and 400.
    void geometry_data()
    {
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("press");
        QTest::addColumn<qreal>("pointerX");
        QTest::addColumn<qreal>("trackHeight");
        QTest::addColumn<qreal>("hoverWidth");
        QTest::addColumn<qreal>("positionWidth");
        QTest::addColumn<qreal>("thumbSize");
        QTest::addColumn<qreal>("thumbX");

        // Track 406 wide; the player stands at a quarter, buffered to a half.
        QTest::newRow("at rest") << false << false << 0.0 << 3.2 << 0.0 << 101.5 << 0.0 << 100.0;
        QTest::newRow("hovered at 203")
            << true << false << 203.0 << 5.6 << 203.0 << 101.5 << 12.0 << 100.0;
        // The pointer runs off the track in this row and the next: -40 is held to 0 and 900 to the
        // full width, so no bar gets a negative or oversized width.
        QTest::newRow("pressed and dragged to the left end")
            << true << true << -40.0 << 5.6 << 0.0 << 0.0 << 12.0 << 0.0;
        QTest::newRow("pressed and dragged to the right end")
            << true << true << 900.0 << 5.6 << 406.0 << 406.0 << 12.0 << 400.0;
    }

    void geometry()
    {
        QFETCH(bool, hover);
        QFETCH(bool, press);
        QFETCH(qreal, pointerX);
        QFETCH(qreal, trackHeight);
        QFETCH(qreal, hoverWidth);
        QFETCH(qreal, positionWidth);
        QFETCH(qreal, thumbSize);
        QFETCH(qreal, thumbX);

        SeekBarState bar;
        bar.setWidth(406);
        bar.start(minutes, 4 * minutes, 2 * minutes);
        if (hover)
            bar.pointerHovered(pointerX);
        if (press) {
            bar.pointerPressed();
            bar.pointerMoved(pointerX);
        }
        QCOMPARE(bar.trackHeight(), trackHeight);
        QCOMPARE(bar.hoverBarWidth(), hoverWidth);
        // Not a column, because 2 of 4 minutes are buffered in every row: half of 406 is 203
        // whatever the pointer does.
        QCOMPARE(bar.bufferBarWidth(), 203.0);
        QCOMPARE(bar.positionBarWidth(), positionWidth);
        QCOMPARE(bar.thumbSize(), thumbSize);
        QCOMPARE(bar.thumbX(), thumbX);
    }

    // The target is the pointer's share of the 400-wide track times the length, held inside the
    // lesson: 100 / 400 of 600 s is 150 s, and 520 counts as 400.
    void seekOnRelease_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qreal>("releaseX");
        QTest::addColumn<qint64>("target");

        QTest::newRow("a quarter of 10 min") << 10 * minutes << 100.0 << 2 * minutes + 30'000'000;
        QTest::newRow("far right") << 10 * minutes << 400.0 << 10 * minutes;
        QTest::newRow("past the right end") << 10 * minutes << 520.0 << 10 * minutes;
        QTest::newRow("left end") << 10 * minutes << 0.0 << qint64(0);
        // A third of 1 s is 333 333.33 µs: the nearest whole microsecond.
        QTest::newRow("rounded to the microsecond")
            << qint64(1'000'000) << 400.0 / 3 << qint64(333'333);
        // Two thirds of a second is 666 666.67 µs. Dropping the fraction would give 666 666, so
        // this row tells rounding from cutting.
        QTest::newRow("two thirds rounded up") << qint64(1'000'000) << 800.0 / 3 << qint64(666'667);
    }

    void seekOnRelease()
    {
        QFETCH(qint64, duration);
        QFETCH(qreal, releaseX);
        QFETCH(qint64, target);

        SeekBarState bar;
        bar.setWidth(400);
        bar.start(0, duration, 0);
        QSignalSpy seeks(&bar, &SeekBarState::seekRequested);
        // A click: the hover before the press has put the pointer there.
        bar.pointerHovered(releaseX);
        // Press and release carry no position of their own; the last hover or move supplies it.
        bar.pointerPressed();
        bar.pointerReleased();
        QCOMPARE(seeks.size(), 1);
        QCOMPARE(seeks.first().first().toLongLong(), target);
        // The bar holds the target until the player's next report.
        QCOMPARE(bar.position(), target);
        QVERIFY(!bar.pressed());
    }

    // A screen reader writes the bar's value in whole seconds: it seeks there, inside the
    // lesson; the second the bar already shows (its own value written back) asks nothing.
    void readerSetsTheValue_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qreal>("seconds");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<qint64>("target"); // -1: no seek

        QTest::newRow("a second later") << minutes << 75.0 << false << qint64(75'000'000);
        QTest::newRow("back to the start") << minutes << 0.0 << false << qint64(0);
        QTest::newRow("past the end") << minutes << 900.0 << false << 10 * minutes;
        QTest::newRow("before the start") << minutes << -10.0 << false << qint64(0);
        // 60.4 s is shown as 60, so 60 written back is no change. Taking it for a seek would pull
        // playback back by 0.4 s whenever a reader echoed the value.
        QTest::newRow("the second shown") << minutes + 400'000 << 60.0 << false << qint64(-1);
        // The comparison is by whole seconds: 60.7 drops to 60, which is already shown.
        QTest::newRow("within the second shown") << minutes << 60.7 << false << qint64(-1);
        QTest::newRow("while the pointer holds it") << minutes << 30.0 << true << qint64(-1);
    }

    void readerSetsTheValue()
    {
        QFETCH(qint64, position);
        QFETCH(qreal, seconds);
        QFETCH(bool, pressed);
        QFETCH(qint64, target);

        SeekBarState bar;
        bar.setWidth(400);
        bar.start(position, 10 * minutes, 0);
        if (pressed) {
            // Held at 100 of 400, the bar shows 150 s, and the 30 s written by the reader is
            // ignored while the pointer has hold of it.
            bar.pointerHovered(100);
            bar.pointerPressed();
        }
        QSignalSpy seeks(&bar, &SeekBarState::seekRequested);
        bar.secondsChosen(seconds);
        if (target < 0) {
            QCOMPARE(seeks.size(), 0);
            return;
        }
        QCOMPARE(seeks.size(), 1);
        QCOMPARE(seeks.first().first().toLongLong(), target);
        // The bar reads the new second at once, so the written value is not taken for a new one.
        QCOMPARE(bar.shownSeconds(), std::floor(qreal(target) / 1'000'000));
    }

    void dragFollowsThePointerNotThePlayer()
    {
        SeekBarState bar;
        bar.setWidth(400);
        bar.start(minutes, 10 * minutes, 0);
        QSignalSpy started(&bar, &SeekBarState::seekStarted);
        QSignalSpy ended(&bar, &SeekBarState::seekEnded);
        QSignalSpy seeks(&bar, &SeekBarState::seekRequested);

        bar.pointerHovered(40);
        bar.pointerPressed();
        QCOMPARE(started.size(), 1);
        bar.pointerMoved(300);
        // A report in mid-drag changes neither value: position() keeps the minute it had, and the
        // bar is as wide as the pointer's x, 300.
        bar.positionReported(2 * minutes);
        QCOMPARE(bar.position(), minutes);
        QCOMPARE(bar.positionBarWidth(), 300.0);
        QCOMPARE(seeks.size(), 0);

        // The seek is asked for only now, at 300 / 400 of 10 min, which is 7 min 30 s. From here
        // on the player's reports count again.
        bar.pointerReleased();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(seeks.first().first().toLongLong(), 7 * minutes + 30'000'000);
        bar.positionReported(7 * minutes + 31'000'000);
        QCOMPARE(bar.position(), 7 * minutes + 31'000'000);
    }

    // Nothing is pressed, so leaving forgets the pointer at once: its fraction falls to 0 and the
    // thumb shrinks to nothing. A press changes this, as the next test shows.
    void exitClearsTheHoverMark()
    {
        SeekBarState bar;
        bar.setWidth(400);
        bar.pointerHovered(100);
        bar.pointerExited();
        QVERIFY(!bar.hovering());
        QCOMPARE(bar.pointerFraction(), 0.0);
        QCOMPARE(bar.thumbSize(), 0.0);
    }

    void dragStrayingOffTheBarSeeksWhereItLeft()
    {
        SeekBarState bar;
        bar.setWidth(400);
        bar.start(0, 10 * minutes, 0);
        QSignalSpy seeks(&bar, &SeekBarState::seekRequested);
        bar.pointerHovered(50);
        bar.pointerPressed();
        bar.pointerMoved(300);
        bar.pointerExited();
        // The press keeps the bar hovered and x 300 remembered although the pointer has gone.
        // Clearing them at the exit would turn the seek into one to the start, so the release does
        // the clearing instead.
        QVERIFY(bar.hovering());
        bar.pointerReleased();
        QCOMPARE(seeks.first().first().toLongLong(), 7 * minutes + 30'000'000);
        QVERIFY(!bar.hovering());
        QCOMPARE(bar.pointerFraction(), 0.0);
    }

    void reportsUpdateTheBar()
    {
        SeekBarState bar;
        bar.start(0, 0, 0);
        bar.durationReported(10 * minutes);
        bar.bufferReported(5 * minutes);
        bar.positionReported(10 * minutes);
        QCOMPARE(bar.positionPercent(), 1.0);
        QCOMPARE(bar.bufferPercent(), 0.5);

        // The last report of a finished media is its end; completion starts the bar over.
        bar.completedReported();
        QCOMPARE(bar.position(), qint64(0));
        QCOMPARE(bar.positionPercent(), 0.0);
    }

    void reportsAfterRemovalAreDropped()
    {
        SeekBarState bar;
        bar.setWidth(400);
        bar.start(minutes, 10 * minutes, 2 * minutes);
        // From here reports and pointer calls alike are ignored, and the getters keep the last
        // values, 1 min of 10 min. The spies are attached afterwards, so they count only what the
        // late calls cause.
        bar.detach();
        QSignalSpy changed(&bar, &SeekBarState::changed);
        QSignalSpy seeks(&bar, &SeekBarState::seekRequested);
        bar.positionReported(3 * minutes);
        bar.durationReported(20 * minutes);
        bar.bufferReported(4 * minutes);
        bar.completedReported();
        bar.pointerHovered(100);
        bar.pointerPressed();
        bar.pointerReleased();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(seeks.size(), 0);
        QCOMPARE(bar.position(), minutes);
        QCOMPARE(bar.duration(), 10 * minutes);
    }
};

QUORVEL_TEST_MAIN(TestSeekBarState)
#include "tst_seek_bar_state.moc"
