#include "log_capture.h"
#include "player_stage.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;

// Everything written to the process's standard error while it lives: libraries write their own
// lines there, past Qt's log.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (!m_file.open())
            qFatal("cannot make a file for standard error");
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Ends the capture.
    QStringList lines()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// On a machine without an audio device lessons play on without sound, and the console says so
// once, in one line: not the engine's account of each audio output it tried, nor ALSA's of each
// device it could not open, lesson after lesson.
class TestNoSoundDevice : public QObject
{
    Q_OBJECT

    QTemporaryFile m_alsaSettings;

private slots:
    void initTestCase()
    {
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QSKIP(qPrintable(why));
        // Before the first player: no sound server, PipeWire or JACK answers, and ALSA's
        // settings name no device, whatever this machine has.
        QVERIFY(m_alsaSettings.open());
        qputenv("ALSA_CONFIG_PATH", m_alsaSettings.fileName().toLocal8Bit());
        qputenv("PULSE_SERVER", "unix:/nonexistent/quorvel-no-sound");
        qputenv("PIPEWIRE_REMOTE", "quorvel-no-sound");
        qputenv("JACK_DEFAULT_SERVER", "quorvel-no-sound");
        qputenv("JACK_NO_START_SERVER", "1");
    }

    void twoLessonsSayItOnceInOneLine()
    {
        LogCapture log;
        StderrCapture console;
        for (const int height : {360, 720}) {
            PlayerStage stage;
            QVERIFY(stage.show());
            QVERIFY(
                QCoro::waitFor(stage.player().openAndWait(PlayerStage::clip(height).toString())));
            QTRY_VERIFY_WITH_TIMEOUT(stage.player().position() > second / 2, loadMs);
        }
        const QStringList written = console.lines();

        QCOMPARE(log.lines().filter(QStringLiteral("sound")),
                 QStringList{QStringLiteral("quorvel.player: no audio output could be opened; "
                                            "lessons play without sound")});
        QCOMPARE(log.lines().filter(QRegularExpression(QStringLiteral("engine (ao|cplayer)"))),
                 QStringList());
        QCOMPARE(written.filter(QRegularExpression(QStringLiteral("ALSA|pw\\.|jack|audio"),
                                                   QRegularExpression::CaseInsensitiveOption)),
                 QStringList());
    }
};

QUORVEL_TEST_MAIN(TestNoSoundDevice)
#include "tst_no_sound_device.moc"
