// The player view in the real window over a media host that goes away mid-lesson: once the
// engine gives the stream up, the retry chip stands in the picture's corner, and a click on it
// after the host is back plays on from where the picture stopped. Screenshots of the chip in
// both appearances.

#include "core/config/app_config.h"
#include "core/media/player/media_player.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "test_files.h"
#include "ui_fixture.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 second = 1'000'000;
// The engine gives a broken stream up at once (it does not reconnect); room for a busy machine.
constexpr int endMs = 60000;
constexpr int loadMs = 20000;
// Some 4 s of the reference clip.
constexpr qint64 bytesBeforeTheBreak = 600'000;

} // namespace

class LessonMediaRetryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aClickOnTheRetryChipPlaysOnFromTheBreak();

private:
    MediaPlayer *player() const { return m_view->property("player").value<MediaPlayer *>(); }
    // What a failed wait saw, so that a run that fails once on a busy machine says why.
    QString playback(QQuickItem *chip) const
    {
        return QStringLiteral("playing %1, at end %2 (early %3), %4 of %5 us, %6 answers sent, "
                              "chip shown %7")
            .arg(player()->playing())
            .arg(player()->completed())
            .arg(player()->endedEarly())
            .arg(player()->position())
            .arg(player()->duration())
            .arg(m_server->answersSent())
            .arg(UiFixture::isShown(chip));
    }

    UiFixture m_ui;
    std::unique_ptr<TestCertificates> m_certificates;
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<QQuickItem> m_view;
};

void LessonMediaRetryTest::initTestCase()
{
    QString why;
    if (!TestEnvironment::useReferenceBackend(&why))
        QSKIP(qPrintable(why));
    m_certificates = std::make_unique<TestCertificates>();
    QVERIFY2(m_certificates->isValid(), qPrintable(m_certificates->error()));
    const AppConfig &config = AppConfig::instance();
    TestEnvironment::writeConfig(
        {{QStringLiteral("backendOrigin"), config.backendOrigin.toString()},
         {QStringLiteral("extraCaCertificates"),
          config.extraCaCertificates + QStringList{m_certificates->trusted().authorityPath}}});
    QVERIFY(m_ui.start());
    m_ui.resize(960, 600);
}

void LessonMediaRetryTest::cleanupTestCase()
{
    m_view.reset();
    m_server.reset();
}

void LessonMediaRetryTest::aClickOnTheRetryChipPlaysOnFromTheBreak()
{
    const QByteArray clip = TestFiles::read(TestEnvironment::referenceBackendDir() +
                                            QStringLiteral("/media/clip-360.mp4"));
    QVERIFY(clip.size() > 10 * bytesBeforeTheBreak);
    m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                &m_certificates->trusted());
    QVERIFY(m_server->listen());
    const auto port = quint16(m_server->origin().port());
    m_server->setDefaultAnswer(ScriptedServer::file(clip, "video/mp4"));
    m_server->goDownAfter(bytesBeforeTheBreak);
    const QVariantList qualityUrls{QVariantMap{
        {QStringLiteral("quality"), 360},
        {QStringLiteral("url"), m_server->origin().toString() + QStringLiteral("/lesson.mp4")}}};

    QQmlComponent component(&m_ui.shell().engine());
    component.setData("import Quorvel\nVideoPlayerTwo {}", QUrl());
    m_view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("qualityUrls"), qualityUrls},
         {QStringLiteral("lessonUrl"), QStringLiteral("https://vimeo.com/7200")}})));
    QVERIFY2(m_view, qPrintable(component.errorString()));
    m_view->setParentItem(m_ui.window()->contentItem());
    m_view->setSize(m_ui.window()->size());
    m_view->setZ(1000);

    QQuickItem *chip = m_ui.findIn(QStringLiteral("VideoPlayerTwo"), QStringLiteral("retryChip"));
    QVERIFY(chip);
    QTRY_VERIFY_WITH_TIMEOUT(player()->playing(), loadMs);
    QVERIFY(!UiFixture::isShown(chip));
    QTRY_VERIFY_WITH_TIMEOUT(player()->completed(), endMs);
    QVERIFY(player()->endedEarly());
    const qint64 stoppedAt = player()->position();
    QTRY_VERIFY(UiFixture::isShown(chip));
    QCOMPARE(chip->property("text").toString(),
             QStringLiteral("Retry from 00:0%1").arg(stoppedAt / second));
    // Where the resume chip stands when it is the only one: the picture's lower left corner,
    // 8 above the controls' bars (56, with the seek bar's 36 over them).
    const QQuickItem *box =
        m_ui.findIn(QStringLiteral("VideoPlayerTwo"), QStringLiteral("videoBox"));
    // (The row of chips lays itself out again once the chip shows.)
    QTRY_COMPARE(chip->mapToItem(box, QPointF(0, 0)),
                 QPointF(16, box->height() - 100 - chip->height()));
    for (const bool dark : {false, true}) {
        SettingsCubit::instance()->changeBrightness(dark);
        QVERIFY(m_ui.waitForSchemeColours());
        QVERIFY(m_ui.waitUntilStill(chip));
        m_ui.screenshot(QStringLiteral("lesson-retry-chip-") +
                        (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }

    QVERIFY(m_server->listen(port));
    QVERIFY(m_ui.click(chip));
    QTRY_VERIFY(!UiFixture::isShown(chip));
    QTRY_VERIFY2_WITH_TIMEOUT(player()->playing(), qPrintable(playback(chip)), loadMs);
    QTRY_VERIFY2_WITH_TIMEOUT(player()->position() > stoppedAt + 2 * second,
                              qPrintable(playback(chip)), loadMs);
}

QUORVEL_TEST_MAIN(LessonMediaRetryTest)
#include "tst_lesson_media_retry.moc"
