// The lesson speed: its steps and limits, the way back to normal, and the badge that shows each
// change (moved by a hand-driven timer).

#include "manual_timer.h"
#include "presentation/player/playback_speed.h"
#include "test_environment.h"

#include <QTest>

class PlaybackSpeedTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { PlaybackSpeed::instance()->reset(); }

    void startsAtNormalSpeed();
    void stepsWithinItsLimits_data();
    void stepsWithinItsLimits();
    void showsTheBadgeBrieflyAfterEachPress();

private:
    ManualTimers m_timers;
};

void PlaybackSpeedTest::initTestCase()
{
    // Before anything changed the speed: a run starts at normal speed, with no badge.
    QCOMPARE(PlaybackSpeed::instance()->rate(), 1.0);
    QVERIFY(!PlaybackSpeed::instance()->badgeShown());
}

void PlaybackSpeedTest::startsAtNormalSpeed()
{
    QCOMPARE(PlaybackSpeed::instance()->rate(), PlaybackSpeed::normal);
}

void PlaybackSpeedTest::stepsWithinItsLimits_data()
{
    QTest::addColumn<QString>("presses"); // ']' faster, '[' slower, 'R' back to normal
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("one faster") << "]" << 1.25 << "1.25×";
    QTest::newRow("one slower") << "[" << 0.75 << "0.75×";
    QTest::newRow("up to 2.0 and no further") << "]]]]]]" << 2.0 << "2×";
    QTest::newRow("down to 0.5 and no further") << "[[[[" << 0.5 << "0.5×";
    QTest::newRow("back from the top limit") << "]]]]][" << 1.75 << "1.75×";
    QTest::newRow("back to normal") << "]]]R" << 1.0 << "1×";
    QTest::newRow("back to normal from slow") << "[[R]" << 1.25 << "1.25×";
}

void PlaybackSpeedTest::stepsWithinItsLimits()
{
    QFETCH(QString, presses);
    QFETCH(double, rate);
    QFETCH(QString, text);
    PlaybackSpeed *speed = PlaybackSpeed::instance();
    for (const QChar press : presses) {
        if (press == u']')
            speed->faster();
        else if (press == u'[')
            speed->slower();
        else
            speed->reset();
    }
    QCOMPARE(speed->rate(), rate);
    QCOMPARE(speed->text(), text);
}

void PlaybackSpeedTest::showsTheBadgeBrieflyAfterEachPress()
{
    PlaybackSpeed *speed = PlaybackSpeed::instance();
    ManualTimer *timer = m_timers.last();
    QVERIFY(timer);
    timer->elapse();
    QVERIFY(!speed->badgeShown());

    speed->faster();
    QVERIFY(speed->badgeShown());
    QCOMPARE(timer->interval(), std::chrono::milliseconds(1200));
    timer->elapse();
    QVERIFY(!speed->badgeShown());

    // At the limit the speed stays, but the press is still answered.
    for (int i = 0; i < 8; ++i)
        speed->faster();
    timer->elapse();
    speed->faster();
    QCOMPARE(speed->rate(), 2.0);
    QVERIFY(speed->badgeShown());
}

QUORVEL_TEST_MAIN(PlaybackSpeedTest)
#include "tst_playback_speed.moc"
