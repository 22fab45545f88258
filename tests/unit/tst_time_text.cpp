/*
 * Checks how a playback time is written against a reference time: the reference picks the form,
 * and units the form lacks pile up in its first field. The indicator tests give
 * PositionIndicatorState a position and a duration in microseconds and compare the joined text,
 * where the duration is the reference for both halves. The format tests call TimeText::format
 * directly.
 */
#include "presentation/componants/material_desktop/position_indicator_state.h"
#include "presentation/componants/material_desktop/time_text.h"
#include "test_environment.h"

#include <QTest>

// The time display: the form chosen by the reference, at the edges of each form.
class TestTimeText : public QObject
{
    Q_OBJECT

    static constexpr qint64 second = 1'000'000;
    static constexpr qint64 hour = 3600 * second;
    static constexpr qint64 day = 24 * hour;

private slots:
    void indicator_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("text");

        // The casts are needed: Qt Test checks the streamed type against the column's, and a plain
        // 0 would be an int.
        QTest::newRow("nothing loaded") << qint64(0) << qint64(0) << "00:00 / 00:00";
        QTest::newRow("45 s clip at 7 s") << 7 * second << 45 * second << "00:07 / 00:45";
        QTest::newRow("parts of a second truncated")
            << 7 * second + 999'999 << 45 * second + 500'000 << "00:07 / 00:45";
        QTest::newRow("2 h film at 1:02:03")
            << hour + 123 * second << 2 * hour << "01:02:03 / 02:00:00";
        // The limit belongs to the shorter form: a reference of exactly one hour still gives
        // minutes and seconds, so the hour is written as 60 minutes. One microsecond more switches
        // both halves to hours.
        QTest::newRow("60 min clip at its end") << hour << hour << "60:00 / 60:00";
        QTest::newRow("a microsecond over an hour") << hour << hour + 1 << "01:00:00 / 01:00:00";
        QTest::newRow("exactly one day") << 90 * second << day << "00:01:30 / 24:00:00";
        QTest::newRow("more than a day")
            << day + hour + 61 * second << day + 2 * hour << "001:01:01:01 / 001:02:00:00";
        QTest::newRow("position past a short duration")
            << 61 * 60 * second << 59 * 60 * second << "61:00 / 59:00";
    }

    void indicator()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(QString, text);

        PositionIndicatorState indicator;
        indicator.start(position, duration);
        QCOMPARE(indicator.text(), text);
    }

    void followsReportsUntilRemoved()
    {
        PositionIndicatorState indicator;
        indicator.start(0, 0);
        indicator.durationReported(45 * second);
        indicator.positionReported(7 * second);
        QCOMPARE(indicator.text(), QStringLiteral("00:07 / 00:45"));
        // After detach() both reports are dropped. Had they got through, the 2 h duration would
        // have changed the text to 00:00:09 / 02:00:00.
        indicator.detach();
        indicator.positionReported(9 * second);
        indicator.durationReported(2 * hour);
        QCOMPARE(indicator.text(), QStringLiteral("00:07 / 00:45"));
    }

    void format_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("reference");
        QTest::addColumn<QString>("text");
        QTest::newRow("day form pads days to three")
            << 3 * day + 4 * hour + 5 * 60 * second + 6 * second << 5 * day << "003:04:05:06";
        QTest::newRow("hour form, value under an hour") << 59 * second << 3 * hour << "00:00:59";
        QTest::newRow("hour form keeps total hours over a day's value")
            << 25 * hour << 2 * hour << "25:00:00";
    }

    void format()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, reference);
        QFETCH(QString, text);
        QCOMPARE(TimeText::format(value, reference), text);
    }
};

QUORVEL_TEST_MAIN(TestTimeText)
#include "tst_time_text.moc"
