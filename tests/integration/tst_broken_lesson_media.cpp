// Lesson media that stop short of their end, played by the real engine in a real window: a media
// host that goes away mid-lesson, and a file cut short. The saved progress keeps the last
// position really played, and a retry goes on from there once the host is back.

#include "core/config/app_config.h"
#include "player_stage.h"
#include "presentation/screens/videos/player/playback_retry.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "presentation/screens/videos/progress/lesson_progress_tracker.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "test_files.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 second = 1'000'000;
// The engine gives a broken stream up at once (it does not reconnect); room for a busy machine.
constexpr int endMs = 60000;
constexpr int loadMs = 20000;
// Some 4 s of the reference clip (about 100 kB a second, its index at the front).
constexpr qsizetype bytesBeforeTheBreak = 600'000;

} // namespace

class BrokenLessonMediaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void anEarlyEndKeepsTheLastPositionPlayed_data();
    void anEarlyEndKeepsTheLastPositionPlayed();
    void aRetryGoesOnFromWhereThePictureStopped();
    void aLessonPlayedToItsEndIsComplete();

private:
    MediaPlayer &player() { return m_stage->player(); }
    QString mediaUrl() const
    {
        return m_server->origin().toString() + QStringLiteral("/media/lesson-360.mp4");
    }
    std::optional<LessonProgress> saved() const
    {
        return LessonProgressBook::instance()->load(m_lessonUrl);
    }
    // Opens the lesson's media and waits until the engine reports their end.
    void playToTheEnd()
    {
        QVERIFY(QCoro::waitFor(player().openAndWait(mediaUrl())));
        QTRY_VERIFY_WITH_TIMEOUT(player().completed(), endMs);
    }

    std::unique_ptr<TestCertificates> m_certificates;
    QByteArray m_clip;
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<PlayerStage> m_stage;
    std::unique_ptr<LessonProgressTracker> m_tracker;
    std::unique_ptr<PlaybackRetry> m_retry;
    QString m_lessonUrl;
    int m_lessonNumber = 0;
};

void BrokenLessonMediaTest::initTestCase()
{
    QString why;
    if (!TestEnvironment::useReferenceBackend(&why))
        QSKIP(qPrintable(why));
    m_clip = TestFiles::read(TestEnvironment::referenceBackendDir() +
                             QStringLiteral("/media/clip-360.mp4"));
    QVERIFY(m_clip.size() > 10 * bytesBeforeTheBreak);
    m_certificates = std::make_unique<TestCertificates>();
    QVERIFY2(m_certificates->isValid(), qPrintable(m_certificates->error()));
    // The engine trusts the media host's authority from the settings, as a self-hosted one.
    const AppConfig &config = AppConfig::instance();
    TestEnvironment::writeConfig(
        {{QStringLiteral("backendOrigin"), config.backendOrigin.toString()},
         {QStringLiteral("extraCaCertificates"),
          config.extraCaCertificates + QStringList{m_certificates->trusted().authorityPath}}});
}

void BrokenLessonMediaTest::init()
{
    m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                &m_certificates->trusted());
    QVERIFY(m_server->listen());
    m_server->setDefaultAnswer(ScriptedServer::file(m_clip, "video/mp4"));
    m_stage = std::make_unique<PlayerStage>();
    QVERIFY(m_stage->show());
    // Every case watches a lesson of its own.
    m_lessonUrl = QStringLiteral("https://vimeo.com/%1").arg(7100 + ++m_lessonNumber);
    m_tracker = std::make_unique<LessonProgressTracker>();
    m_tracker->setLessonUrl(m_lessonUrl);
    m_tracker->setPlayer(&player());
    m_retry = std::make_unique<PlaybackRetry>();
    m_retry->setPlayer(&player());
    m_retry->setUrl(mediaUrl());
}

void BrokenLessonMediaTest::cleanup()
{
    m_retry.reset();
    m_tracker.reset();
    m_stage.reset();
    m_server.reset();
}

void BrokenLessonMediaTest::anEarlyEndKeepsTheLastPositionPlayed_data()
{
    QTest::addColumn<bool>("hostGoesAway"); // else the file is cut short
    QTest::newRow("host gone mid-lesson") << true;
    QTest::newRow("file cut short") << false;
}

void BrokenLessonMediaTest::anEarlyEndKeepsTheLastPositionPlayed()
{
    QFETCH(bool, hostGoesAway);
    if (hostGoesAway)
        m_server->goDownAfter(bytesBeforeTheBreak);
    else
        m_server->setDefaultAnswer(
            ScriptedServer::file(m_clip.left(bytesBeforeTheBreak), "video/mp4"));

    playToTheEnd();
    QVERIFY(player().endedEarly());
    const qint64 stoppedAt = player().position();
    QVERIFY2(stoppedAt > 2 * second && stoppedAt < 10 * second,
             qPrintable(QString::number(stoppedAt)));
    QCOMPARE(player().duration(), 110 * second);

    m_tracker.reset(); // the page closes
    const std::optional<LessonProgress> progress = saved();
    QVERIFY(progress);
    QVERIFY(!progress->completed);
    QCOMPARE(progress->positionUs, stoppedAt);
    QCOMPARE(progress->durationUs, 110 * second);
    QVERIFY(!LessonProgressBook::instance()->complete(m_lessonUrl));

    QVERIFY(m_retry->shown());
    QCOMPARE(m_retry->label(), QStringLiteral("Retry from 00:0%1").arg(stoppedAt / second));
}

void BrokenLessonMediaTest::aRetryGoesOnFromWhereThePictureStopped()
{
    const auto port = quint16(m_server->origin().port());
    m_server->goDownAfter(bytesBeforeTheBreak);
    playToTheEnd();
    QVERIFY(player().endedEarly());
    const qint64 stoppedAt = player().position();

    // While the host is still away, the retry finds nothing and the offer stands.
    QCoro::waitFor(m_retry->retryAndWait());
    QVERIFY(m_retry->shown());

    QVERIFY(m_server->listen(port));
    QSignalSpy positions(&player(), &MediaPlayer::positionChanged);
    QCoro::waitFor(m_retry->retryAndWait());
    QVERIFY(!m_retry->shown());
    QTRY_VERIFY_WITH_TIMEOUT(player().playing(), loadMs);
    QTRY_VERIFY_WITH_TIMEOUT(player().position() > stoppedAt + 2 * second, loadMs);
    QVERIFY(!player().endedEarly());
    // From the break on: the seconds before it were not played again.
    for (const QList<QVariant> &report : std::as_const(positions)) {
        const qint64 position = report.first().toLongLong();
        QVERIFY2(position < second || position > stoppedAt - second / 2,
                 qPrintable(QString::number(position)));
    }
    m_tracker.reset();
    QVERIFY(saved()->positionUs > stoppedAt + 2 * second);
}

void BrokenLessonMediaTest::aLessonPlayedToItsEndIsComplete()
{
    QVERIFY(QCoro::waitFor(player().openAndWait(mediaUrl())));
    QVERIFY(QCoro::waitFor(player().seekAndWait(107 * second)));
    QTRY_VERIFY_WITH_TIMEOUT(player().completed(), endMs);
    QVERIFY(!player().endedEarly());
    QVERIFY(!m_retry->shown());
    m_tracker.reset();
    QCOMPARE(saved(), LessonProgress({110 * second, 110 * second, true}));
}

QUORVEL_TEST_MAIN(BrokenLessonMediaTest)
#include "tst_broken_lesson_media.moc"
