// The next lesson offered at the end of one opened from a grid: the 10 s countdown on a timer
// moved by hand, Cancel, the last lesson of the grid, a lesson from no grid, fullscreen with the
// controls hidden, an end that came early, and the setting that turns it off. The player is the
// real one over a stand-in engine; the grid's lessons are a real paged list.
#include "core/media/player/media_player.h"
#include "core/routes/navigator.h"
#include "data/sources/local/hive_helper.h"
#include "fake_engine_session.h"
#include "manual_timer.h"
#include "presentation/screens/study/lesson_queue.h"
#include "presentation/screens/study/up_next.h"
#include "presentation/screens/study/up_next_setting.h"
#include "presentation/screens/videos/paging/paged_list_controller.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 second = 1'000'000;

Video lesson(int n)
{
    Video video;
    video.id = n;
    video.url = QStringLiteral("https://vimeo.com/30000%1").arg(n);
    video.title = QStringLiteral("Lesson %1").arg(n);
    return video;
}

} // namespace

class UpNextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QCoro::waitFor(HiveHelper::init()).status, HiveHelper::OpenStatus::Opened);
    }
    void init();
    void cleanup();

    void countsDownAndOpensTheNextLesson();
    void cancelKeepsTheStudentHere();
    void offersNothingAfter_data();
    void offersNothingAfter();
    void waitsInFullscreenWhileTheControlsAreHidden();
    void aSeekBackFromTheEndTakesTheOfferBack();

private:
    // The lesson at `index` of the grid opened (from the grid, or from elsewhere) and played to
    // its end.
    void playToTheEnd(int index, bool early = false, bool fromAGrid = true)
    {
        LessonQueue::instance().openedFrom(m_grid.get(), index);
        if (!fromAGrid)
            LessonQueue::instance().clear();
        Navigator::instance()->pushNamed(
            QStringLiteral("playVideo"),
            {{QStringLiteral("url"), *lesson(index + 1).url}, {QStringLiteral("name"), "x"}});
        m_upNext->setProperty("lessonUrl", *lesson(index + 1).url);
        m_engine->reportTime(QStringLiteral("duration"), 100 * second);
        m_engine->reportTime(QStringLiteral("time-pos"), early ? 40 * second : 100 * second);
        m_engine->report(QStringLiteral("eof-reached"), true);
        FakeEngineSession::deliver();
        QVERIFY(m_player->completed());
    }
    ManualTimer *timer() const { return m_timers->last(); }
    QString topUrl() const
    {
        return Navigator::instance()->stack().constLast().arguments.value("url").toString();
    }

    std::unique_ptr<ManualTimers> m_timers;
    std::shared_ptr<FakeEngineSession> m_engine;
    std::unique_ptr<MediaPlayer> m_player;
    std::unique_ptr<PagedListController> m_grid;
    std::unique_ptr<UpNext> m_upNext;
};

void UpNextTest::init()
{
    Navigator::instance()->reset();
    UpNextSetting::instance()->setOn(true);
    m_timers = std::make_unique<ManualTimers>();
    m_engine = std::make_shared<FakeEngineSession>();
    m_player = std::make_unique<MediaPlayer>(m_engine);
    FakeEngineSession::deliver();
    m_grid = std::make_unique<PagedListController>();
    m_grid->appendPage({lesson(1), lesson(2), lesson(3)}, 2);
    m_upNext = std::make_unique<UpNext>();
    m_upNext->setPlayer(m_player.get());
}

void UpNextTest::cleanup()
{
    m_upNext.reset();
    m_grid.reset();
    m_player.reset();
    m_engine.reset();
    m_timers.reset();
    LessonQueue::instance().clear();
    UpNextSetting::instance()->setOn(true);
    Navigator::instance()->reset();
}

void UpNextTest::countsDownAndOpensTheNextLesson()
{
    playToTheEnd(0);
    QVERIFY(m_upNext->shown());
    QCOMPARE(m_upNext->nextTitle(), QStringLiteral("Lesson 2"));
    QCOMPARE(m_upNext->secondsLeft(), 10);
    QVERIFY(timer()->isActive());
    QCOMPARE(timer()->interval(), std::chrono::milliseconds(1000));
    QVERIFY(timer()->repeating());

    for (int left = 9; left >= 1; --left) {
        timer()->elapse();
        QCOMPARE(m_upNext->secondsLeft(), left);
    }
    QCOMPARE(topUrl(), *lesson(1).url);
    timer()->elapse();
    // In place of the lesson that ended: back still leads to the grid.
    QCOMPARE(Navigator::instance()->depth(), 1);
    QCOMPARE(topUrl(), *lesson(2).url);
    QVERIFY(!m_upNext->shown());
    QVERIFY(!timer()->isActive());
    // The next lesson's own end offers the one after it.
    QCOMPARE(LessonQueue::instance().nextAfter(*lesson(2).url)->title, lesson(3).title);
}

void UpNextTest::cancelKeepsTheStudentHere()
{
    playToTheEnd(0);
    timer()->elapse();
    m_upNext->cancel();
    QVERIFY(!m_upNext->shown());
    QVERIFY(!timer()->isActive());
    for (int i = 0; i < 12; ++i)
        timer()->elapse();
    QCOMPARE(topUrl(), *lesson(1).url);
}

void UpNextTest::offersNothingAfter_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fromAGrid");
    QTest::addColumn<bool>("early");
    QTest::addColumn<bool>("settingOn");
    QTest::newRow("the grid's last lesson") << 2 << true << false << true;
    QTest::newRow("a lesson from no grid") << 0 << false << false << true;
    QTest::newRow("an end that came early") << 0 << true << true << true;
    QTest::newRow("the setting off") << 0 << true << false << false;
}

void UpNextTest::offersNothingAfter()
{
    QFETCH(int, index);
    QFETCH(bool, fromAGrid);
    QFETCH(bool, early);
    QFETCH(bool, settingOn);
    UpNextSetting::instance()->setOn(settingOn);
    QCOMPARE(UpNextSetting::instance()->on(), settingOn);
    playToTheEnd(index, early, fromAGrid);
    QVERIFY(!m_upNext->shown());
    QVERIFY(!timer()->isActive());
}

void UpNextTest::waitsInFullscreenWhileTheControlsAreHidden()
{
    m_upNext->setFullscreen(true);
    playToTheEnd(0);
    QVERIFY(!m_upNext->shown());
    QVERIFY(!timer()->isActive());

    m_upNext->setControlsShown(true);
    QVERIFY(m_upNext->shown());
    timer()->elapse();
    timer()->elapse();
    QCOMPARE(m_upNext->secondsLeft(), 8);
    // The bars fade: the card goes, and its count waits.
    m_upNext->setControlsShown(false);
    QVERIFY(!m_upNext->shown());
    timer()->elapse();
    QCOMPARE(m_upNext->secondsLeft(), 8);
    // Out of fullscreen it shows, controls or not.
    m_upNext->setFullscreen(false);
    QVERIFY(m_upNext->shown());
    QVERIFY(timer()->isActive());
}

void UpNextTest::aSeekBackFromTheEndTakesTheOfferBack()
{
    playToTheEnd(0);
    QVERIFY(m_upNext->shown());
    m_engine->report(QStringLiteral("eof-reached"), false);
    FakeEngineSession::deliver();
    QVERIFY(!m_upNext->shown());
    QVERIFY(!timer()->isActive());
}

QUORVEL_TEST_MAIN(UpNextTest)
#include "tst_up_next.moc"
