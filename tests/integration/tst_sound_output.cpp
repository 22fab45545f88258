#include "player_stage.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <numbers>
#include <span>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int loadMs = 20000;
constexpr int toolMs = 5000;
// The sound reaches the monitor within a second of playing, and ends as soon after a pause.
constexpr int soundMs = 10000;
constexpr int sampleRate = 48000;
// The clips' tone (scripts/backend-prepare.sh).
constexpr double toneHz = 440;
// A quarter of a second: a whole number of the tone's periods.
constexpr qsizetype blockSamples = sampleRate / 4;
// At most a minute of recording is kept.
constexpr qsizetype keptBytes = qsizetype(60) * sampleRate * 2;

using Samples = std::span<const qint16>;

// Root mean square, as a share of full scale.
double level(Samples samples)
{
    double sum = 0;
    for (const qint16 sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size())) / 32768;
}

// The share of the samples' power that lies at `hz` (the Goertzel filter): near 1 for a pure
// tone of that pitch, near 0 for silence, noise or another pitch.
double shareAt(Samples samples, double hz)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    double energy = 0;
    for (const qint16 sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
        energy += double(sample) * sample;
    }
    if (energy == 0)
        return 0;
    const double power = previous * previous + beforePrevious * beforePrevious -
                         coefficient * previous * beforePrevious;
    return 2 * power / (double(samples.size()) * energy);
}

// Runs pactl (bounded in time); its output, or none with the reason in `why`.
std::optional<QByteArray> pactl(const QStringList &arguments, QString *why)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(toolMs)) {
        *why = process.error() == QProcess::FailedToStart
                   ? QStringLiteral("pactl cannot be run (pulseaudio-utils is missing)")
                   : QStringLiteral("pactl did not finish within %1 ms").arg(toolMs);
        process.kill();
        process.waitForFinished(toolMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("pactl %1: %2")
                   .arg(arguments.join(u' '),
                        QString::fromLocal8Bit(process.readAllStandardError()).simplified());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace

// A lesson's sound comes out of the system's audio output: the reference clip's tone is
// recorded from the monitor of a null sink of the test's own on the sound server, silent before
// the lesson plays and again once it is paused.
class TestSoundOutput : public QObject
{
    Q_OBJECT

    QString m_sink;
    QString m_module;
    QProcess m_recorder;
    QByteArray m_recorded;
    qsizetype m_dropped = 0; // samples no longer kept, at the front of the recording

    qsizetype recordedSamples() const { return m_dropped + m_recorded.size() / 2; }

    // The newest whole block of the recording that starts at `from` or later.
    std::optional<Samples> newestBlockFrom(qsizetype from) const
    {
        const qsizetype end = recordedSamples();
        if (end - std::max(from, m_dropped) < blockSamples)
            return std::nullopt;
        const auto *samples = reinterpret_cast<const qint16 *>(m_recorded.constData());
        return Samples(samples + (end - blockSamples - m_dropped), size_t(blockSamples));
    }

    bool isTone(const std::optional<Samples> &block) const
    {
        return block && level(*block) > 0.01 && shareAt(*block, toneHz) > 0.8;
    }

    bool isSilence(const std::optional<Samples> &block) const
    {
        return block && level(*block) < 0.001;
    }

    QString describe(const std::optional<Samples> &block)
    {
        if (!block)
            return QStringLiteral("%1 samples recorded; the recorder said: %2")
                .arg(recordedSamples())
                .arg(QString::fromLocal8Bit(m_recorder.readAllStandardError()).simplified());
        return QStringLiteral("the last quarter second at %1 of full scale, %2 of it at %3 Hz")
            .arg(level(*block), 0, 'f', 4)
            .arg(shareAt(*block, toneHz), 0, 'f', 3)
            .arg(toneHz);
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!TestEnvironment::useReferenceBackend(&why))
            QSKIP(qPrintable(why));
        if (!pactl({QStringLiteral("info")}, &why))
            QFAIL(qPrintable(QStringLiteral("no PulseAudio server answers (%1); run the test "
                                            "under scripts/headless.sh, which starts one with a "
                                            "null sink")
                                 .arg(why)));
        m_sink = QStringLiteral("quorvel_sound_test_%1").arg(QCoreApplication::applicationPid());
        const auto module =
            pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                   QStringLiteral("sink_name=") + m_sink, QStringLiteral("format=s16le"),
                   QStringLiteral("rate=%1").arg(sampleRate), QStringLiteral("channels=1")},
                  &why);
        QVERIFY2(module, qPrintable(why));
        m_module = QString::fromLatin1(module->trimmed());
        // The player's sound goes to this sink alone, through PulseAudio's protocol (the
        // engine tries PipeWire's first, which would pass the sink by).
        qputenv("PULSE_SINK", m_sink.toLatin1());
        qputenv("PIPEWIRE_REMOTE", "quorvel-sound-test-none");

        connect(&m_recorder, &QProcess::readyReadStandardOutput, this, [this] {
            m_recorded += m_recorder.readAllStandardOutput();
            const qsizetype excess = (m_recorded.size() - keptBytes) & ~qsizetype(1);
            if (excess > 0) {
                m_recorded.remove(0, excess);
                m_dropped += excess / 2;
            }
        });
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=") + m_sink + QStringLiteral(".monitor"),
                          QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(sampleRate),
                          QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                          QStringLiteral("--latency-msec=20")});
        QVERIFY2(m_recorder.waitForStarted(toolMs), qPrintable(m_recorder.errorString()));
    }

    void cleanupTestCase()
    {
        if (m_recorder.state() != QProcess::NotRunning) {
            m_recorder.kill();
            m_recorder.waitForFinished(toolMs);
        }
        QString why;
        if (!m_module.isEmpty() && !pactl({QStringLiteral("unload-module"), m_module}, &why))
            qWarning("%s", qPrintable(why));
    }

    void theClipsToneComesOutWhileTheLessonPlays()
    {
        // Before the lesson: silence (the recorder runs, the sink plays nothing).
        QTRY_VERIFY2_WITH_TIMEOUT(isSilence(newestBlockFrom(0)),
                                  qPrintable(describe(newestBlockFrom(0))), soundMs);

        PlayerStage stage;
        QVERIFY(stage.show());
        QVERIFY(QCoro::waitFor(stage.player().openAndWait(PlayerStage::clip(360).toString())));
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().position() > second / 2, loadMs);
        const qsizetype playing = recordedSamples();
        QTRY_VERIFY2_WITH_TIMEOUT(isTone(newestBlockFrom(playing)),
                                  qPrintable(describe(newestBlockFrom(playing))), soundMs);

        stage.player().pause();
        QTRY_VERIFY(!stage.player().playing());
        const qsizetype paused = recordedSamples();
        QTRY_VERIFY2_WITH_TIMEOUT(isSilence(newestBlockFrom(paused)),
                                  qPrintable(describe(newestBlockFrom(paused))), soundMs);
    }
};

QUORVEL_TEST_MAIN(TestSoundOutput)
#include "tst_sound_output.moc"
