// The offer to go on where the student left a lesson: when it shows, how long, and what taking
// or leaving it does to the player (the real one, over a stand-in engine that records what it is
// asked). Saved rows live in the test's temporary home.

#include "core/media/player/media_player.h"
#include "domain/repository/progress_repo.h"
#include "fake_engine_session.h"
#include "manual_timer.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "presentation/screens/videos/progress/resume_offer.h"
#include "test_environment.h"

#include <QTest>

#include <memory>

namespace {

// Positions and durations are in microseconds, so 754 * second is 754'000'000, or 12:34.
constexpr qint64 second = 1'000'000;

} // namespace

class ResumeOfferTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsOnlyForAPlaceWorthResuming_data();
    void showsOnlyForAPlaceWorthResuming();
    void goesAfterEightSecondsLeavingPlaybackAlone();
    void seeksToTheSavedPlaceWhenTaken();

private:
    // Opens the page's offer for a lesson saved at `position` of `duration` (none when negative).
    void open(qint64 position, qint64 duration)
    {
        // Each call gets an id of its own, 7001, 7002 and so on, because saved rows outlast a
        // single test. With a reused id, the "never watched" row could find the place saved by an
        // earlier one.
        const QString vimeoId = QString::number(7000 + ++m_lessonNumber);
        if (position >= 0)
            ProgressRepository::save(LessonProgressBook::watcherKey(), vimeoId,
                                     {position, duration, false});
        // The row is saved before the offer learns of the lesson, so it is there to be found when
        // the URL is set.
        m_offer->setPlayer(m_player.get());
        m_offer->setLessonUrl(QStringLiteral("https://vimeo.com/") + vimeoId);
    }

    std::unique_ptr<ManualTimers> m_timers;
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<ResumeOffer> m_offer;
    int m_lessonNumber = 0;
};

void ResumeOfferTest::init()
{
    // The manual timers are in place before the player and the offer are built; the tests later
    // take the offer's timer from them.
    m_timers = std::make_unique<ManualTimers>();
    m_engine = std::make_shared<FakeEngineSession>();
    m_player = std::make_unique<MediaPlayer>(m_engine);
    m_offer = std::make_unique<ResumeOffer>();
}

void ResumeOfferTest::cleanup()
{
    // The offer was given a plain pointer to the player, so it is destroyed first.
    m_offer.reset();
    m_player.reset();
    m_engine.reset();
    m_timers.reset();
}

void ResumeOfferTest::showsOnlyForAPlaceWorthResuming_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("shown");
    // A negative position makes open() save nothing at all.
    QTest::newRow("never watched") << qint64(-1) << qint64(0) << false;
    // The lower bound is inclusive: 9'999'999 gives no offer, 10'000'000 does.
    QTest::newRow("just before 10 s") << 10 * second - 1 << 100 * second << false;
    QTest::newRow("at 10 s") << 10 * second << 100 * second << true;
    QTest::newRow("at 12:34 of 20 min") << 754 * second << 1200 * second << true;
    // The upper bound is exclusive: of 100 s, 94'999'999 still gives an offer, and 95'000'000 does
    // not.
    QTest::newRow("just before 95 %") << 95 * second - 1 << 100 * second << true;
    QTest::newRow("at 95 %") << 95 * second << 100 * second << false;
    // With a length of 0 there is no share of the lesson to work out, so nothing is offered even
    // past 10 s.
    QTest::newRow("length unknown") << 30 * second << qint64(0) << false;
}

void ResumeOfferTest::showsOnlyForAPlaceWorthResuming()
{
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(bool, shown);
    open(position, duration);
    QCOMPARE(m_offer->shown(), shown);
    if (shown)
        QCOMPARE(m_offer->position(), position);
    // Showing the offer must not move playback; only accept() may seek.
    QVERIFY(m_engine->seeks().isEmpty());
}

void ResumeOfferTest::goesAfterEightSecondsLeavingPlaybackAlone()
{
    open(754 * second, 1200 * second);
    ManualTimer *timer = m_timers->last();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), std::chrono::milliseconds(8000));
    QVERIFY(!timer->repeating());
    // Fires the timer by hand, so the test does not wait eight seconds.
    timer->elapse();
    QVERIFY(!m_offer->shown());
    // Taking an offer that has already gone must do nothing, so the engine still sees no seek.
    m_offer->accept();
    QVERIFY(m_engine->seeks().isEmpty());
}

void ResumeOfferTest::seeksToTheSavedPlaceWhenTaken()
{
    open(754 * second, 1200 * second);
    m_offer->accept();
    QCOMPARE(m_engine->seeks(), QList<qint64>{754 * second});
    QVERIFY(!m_offer->shown());
    // Taking the offer also stops its countdown, so the timer cannot fire later.
    QVERIFY(!m_timers->last()->isActive());
}

QUORVEL_TEST_MAIN(ResumeOfferTest)
#include "tst_resume_offer.moc"
