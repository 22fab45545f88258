// The progress kept while a lesson plays: when it is saved, when a lesson counts as complete,
// and under whose name. The player is the real one over a stand-in engine, which reports what the
// test says; timers are moved by hand; the rows land in the real progress file of the test's
// temporary home.

#include "core/media/player/media_player.h"
#include "core/utils/utils.h"
#include "domain/repository/progress_repo.h"
#include "fake_engine_session.h"
#include "lesson_progress_text.h"
#include "manual_timer.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "presentation/screens/videos/progress/lesson_progress_tracker.h"
#include "test_environment.h"

#include <QTest>

#include <memory>

namespace {

// Positions and lengths are in microseconds, so 12 * second is 12'000'000.
constexpr qint64 second = 1'000'000;

UserModel userWithId(const QString &id)
{
    UserModel user;
    user.id = id;
    return user;
}

} // namespace

class LessonProgressTrackerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savesEveryFiveSecondsWhilePlaying();
    void savesOnPause();
    void savesWhenThePageCloses();
    void marksTheLessonComplete_data();
    void marksTheLessonComplete();
    void keepsTheLessonCompleteAfterSeekingBack();
    void keepsThePositionWhileARenditionIsReplaced_data();
    void keepsThePositionWhileARenditionIsReplaced();
    void savesUnderTheWatchersName();
    void forgetsOnlyTheDeletedAccountsRows();

private:
    LessonProgress saved() const { return *LessonProgressBook::instance()->load(m_lessonUrl); }
    bool anythingSaved() const
    {
        return LessonProgressBook::instance()->load(m_lessonUrl).has_value();
    }
    // The lesson loaded and playing at `position` of 100 s.
    void playAt(qint64 position)
    {
        m_engine->reportTime(QStringLiteral("duration"), 100 * second);
        moveTo(position);
        setPlaying(true);
    }
    void moveTo(qint64 position)
    {
        m_engine->reportTime(QStringLiteral("time-pos"), position);
        FakeEngineSession::deliver();
    }
    void setPlaying(bool playing)
    {
        m_engine->reportPlaying(playing);
        FakeEngineSession::deliver();
    }

    std::unique_ptr<ManualTimers> m_timers;
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<LessonProgressTracker> m_tracker;
    QString m_vimeoId;
    QString m_lessonUrl;
    // One test object serves the whole run, and init() runs before every case and data row, so the
    // count keeps rising: the first lesson is 5001, the next 5002.
    int m_lessonNumber = 0;
};

void LessonProgressTrackerTest::init()
{
    Utils::instance()->setCurrentUser(userWithId(QStringLiteral("41")));
    // Every case watches a lesson of its own, so the rows of one never answer for another.
    m_vimeoId = QString::number(5000 + ++m_lessonNumber);
    m_lessonUrl = QStringLiteral("https://vimeo.com/") + m_vimeoId + QStringLiteral("?share=copy");
    m_timers = std::make_unique<ManualTimers>();
    m_engine = std::make_shared<FakeEngineSession>();
    m_player = std::make_unique<MediaPlayer>(m_engine);
    FakeEngineSession::deliver();
    m_tracker = std::make_unique<LessonProgressTracker>();
    m_tracker->setLessonUrl(m_lessonUrl);
    m_tracker->setPlayer(m_player.get());
}

void LessonProgressTrackerTest::cleanup()
{
    m_tracker.reset();
    m_player.reset();
    m_engine.reset();
    m_timers.reset();
}

void LessonProgressTrackerTest::savesEveryFiveSecondsWhilePlaying()
{
    playAt(12 * second);
    ManualTimer *timer = m_timers->last();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), std::chrono::milliseconds(5000));
    QVERIFY(timer->repeating());
    QVERIFY(!anythingSaved());

    timer->elapse();
    QCOMPARE(saved(), LessonProgress({12 * second, 100 * second, false}));
    moveTo(17 * second);
    timer->elapse();
    QCOMPARE(saved().positionUs, 17 * second);
}

void LessonProgressTrackerTest::savesOnPause()
{
    playAt(30 * second);
    setPlaying(false);
    QCOMPARE(saved(), LessonProgress({30 * second, 100 * second, false}));
    QVERIFY(!m_timers->last()->isActive());
}

void LessonProgressTrackerTest::savesWhenThePageCloses()
{
    playAt(40 * second);
    moveTo(42 * second);
    m_tracker.reset();
    QCOMPARE(saved(), LessonProgress({42 * second, 100 * second, false}));
}

void LessonProgressTrackerTest::marksTheLessonComplete_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("endedEarly"); // the media's data ran out short of their length
    QTest::addColumn<LessonProgress>("expected");
    QTest::newRow("89 % played") << 89 * second << false << false
                                 << LessonProgress{89 * second, 100 * second, false};
    QTest::newRow("90 % played") << 90 * second << false << false
                                 << LessonProgress{90 * second, 100 * second, true};
    // The engine's last position trails the end a little; the end counts as the whole length.
    QTest::newRow("ended") << 99'500'000LL << true << false
                           << LessonProgress{100 * second, 100 * second, true};
    QTest::newRow("ended short of its length")
        << 14 * second << true << true << LessonProgress{14 * second, 100 * second, false};
}

void LessonProgressTrackerTest::marksTheLessonComplete()
{
    QFETCH(qint64, position);
    QFETCH(bool, ended);
    QFETCH(bool, endedEarly);
    QFETCH(LessonProgress, expected);
    playAt(position);
    if (ended) {
        m_engine->report(QStringLiteral("eof-reached"), true);
        FakeEngineSession::deliver();
        QVERIFY(m_player->completed());
        QCOMPARE(m_player->endedEarly(), endedEarly);
    }
    m_timers->last()->elapse();
    QCOMPARE(saved(), expected);
}

void LessonProgressTrackerTest::keepsTheLessonCompleteAfterSeekingBack()
{
    playAt(95 * second);
    m_player->seek(10 * second);
    FakeEngineSession::deliver();
    QCOMPARE(m_engine->seeks(), QList<qint64>{10 * second});
    setPlaying(false);
    QCOMPARE(saved(), LessonProgress({10 * second, 100 * second, true}));
}

void LessonProgressTrackerTest::keepsThePositionWhileARenditionIsReplaced_data()
{
    QTest::addColumn<QStringList>("goneFirst");
    // A quality switch stops the player: the media goes, and with it the length and position,
    // which the engine takes back one by one, in either order, and only then the playing state.
    QTest::newRow("stopped here") << QStringList{};
    QTest::newRow("the engine drops the position first")
        << QStringList{QStringLiteral("time-pos"), QStringLiteral("duration")};
    QTest::newRow("the engine drops the length first")
        << QStringList{QStringLiteral("duration"), QStringLiteral("time-pos")};
}

void LessonProgressTrackerTest::keepsThePositionWhileARenditionIsReplaced()
{
    QFETCH(QStringList, goneFirst);
    playAt(60 * second);
    for (const QString &property : goneFirst) {
        m_engine->report(property, QVariant());
        FakeEngineSession::deliver();
    }
    m_player->stop();
    FakeEngineSession::deliver();
    QCOMPARE(m_player->duration(), 0);
    QCOMPARE(saved(), LessonProgress({60 * second, 100 * second, false}));
}

void LessonProgressTrackerTest::savesUnderTheWatchersName()
{
    playAt(20 * second);
    setPlaying(false);
    Utils::instance()->setCurrentUser(std::nullopt);
    moveTo(25 * second);
    setPlaying(true);
    setPlaying(false);

    QCOMPARE(ProgressRepository::load(QStringLiteral("41"), m_vimeoId)->positionUs, 20 * second);
    QCOMPARE(ProgressRepository::load(QStringLiteral("guest"), m_vimeoId)->positionUs, 25 * second);
}

void LessonProgressTrackerTest::forgetsOnlyTheDeletedAccountsRows()
{
    // Written straight to the repository, for two users and the same lesson. The values are
    // position, length and the completed flag.
    ProgressRepository::save(QStringLiteral("41"), m_vimeoId, {1, 2, false});
    ProgressRepository::save(QStringLiteral("42"), m_vimeoId, {3, 4, false});
    // Read after both saves, so that only forgetUser() can account for a higher number.
    const int revision = LessonProgressBook::instance()->revision();
    LessonProgressBook::instance()->forgetUser(QStringLiteral("41"));
    QVERIFY(!ProgressRepository::load(QStringLiteral("41"), m_vimeoId));
    QCOMPARE(ProgressRepository::load(QStringLiteral("42"), m_vimeoId)->positionUs, 3);
    // The grid reads again after the change.
    QVERIFY(LessonProgressBook::instance()->revision() > revision);
    // User 41 is still the current one since init(), so the book looks for the row just deleted
    // and has to report no progress. User 42's row must not answer in its place.
    QCOMPARE(LessonProgressBook::instance()->fraction(m_lessonUrl), 0.0);
}

QUORVEL_TEST_MAIN(LessonProgressTrackerTest)
#include "tst_lesson_progress_tracker.moc"
