// A process writing to the settings box is killed at random moments; the box must always open
// again with every key holding a value that was really written, no older than the last write
// the process saw reach the disk.

#include "box.h"
#include "box_reader.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <csignal>

namespace {

constexpr int keyCount = 10; // as in tests/support/box_crash_writer.cpp

QString crashWriterPath()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR") +
           QStringLiteral("/tests/support/box_crash_writer");
}

// The value the writer gives its key on write number n.
QString writtenValue(quint64 n)
{
    return QString::number(n) + QLatin1Char('.') + QString(int(n % 97), QLatin1Char('x'));
}

// The number of the last write of each key up to and including write `last`, from `first` on.
std::optional<quint64> lastWriteOfKey(int key, quint64 first, quint64 last)
{
    if (last < first)
        return std::nullopt;
    const quint64 candidate = last - (last + keyCount - quint64(key)) % keyCount;
    return candidate >= first ? std::optional(candidate) : std::nullopt;
}

} // namespace

class BoxCrashTest : public QObject
{
    Q_OBJECT

private slots:
    void everyKillLeavesAReadableBoxWithRealValues();
};

void BoxCrashTest::everyKillLeavesAReadableBoxWithRealValues()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo() << "kill moments from seed" << seed;
    QRandomGenerator random(seed);

    std::array<quint64, keyCount> floor{}; // no key may fall back below its value of the last run
    std::array<bool, keyCount> seen{};
    quint64 next = 0;
    int roundsWithLostTail = 0;

    for (int round = 0; round < 40; ++round) {
        QProcess writer;
        writer.start(crashWriterPath(), {dir.path(), QString::number(next)});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QVERIFY(writer.waitForReadyRead());
        QCOMPARE(writer.readLine(), QByteArray("open\n"));
        QTest::qWait(int(random.bounded(1, 60))); // the point: a kill at any moment of the writing
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());

        std::optional<quint64> durable;
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n')) {
            if (line.startsWith("durable "))
                durable = line.mid(8).toULongLong();
        }

        const QByteArray file = [&] {
            QFile box(dir.filePath(QStringLiteral("settings.box")));
            return box.open(QIODevice::ReadOnly) ? box.readAll() : QByteArray();
        }();
        if (readBox(file).validBytes < file.size())
            ++roundsWithLostTail;

        auto opened = Box::open(dir.path(), QStringLiteral("settings"));
        QCOMPARE(opened.status, Box::OpenStatus::Opened);
        const Box &box = *opened.box;
        const QVariant flag = box.get(QStringLiteral("flag"));
        QVERIFY(!flag.isValid() || flag.typeId() == QMetaType::Bool);

        for (int key = 0; key < keyCount; ++key) {
            const QVariant value = box.get(QStringLiteral("k%1").arg(key));
            const auto mustHave = durable ? lastWriteOfKey(key, next, *durable) : std::nullopt;
            if (!value.isValid()) {
                QVERIFY2(!seen[key] && !mustHave, qPrintable(QStringLiteral("k%1 lost").arg(key)));
                continue;
            }
            QCOMPARE(value.typeId(), QMetaType::QString);
            const quint64 n = value.toString().section(QLatin1Char('.'), 0, 0).toULongLong();
            QCOMPARE(value.toString(), writtenValue(n));
            QCOMPARE(n % keyCount, quint64(key));
            QVERIFY2(!seen[key] || n >= floor[key], "a key went back to an older value");
            if (mustHave)
                QVERIFY2(n >= *mustHave, "a write reported as durable was lost");
            floor[key] = n;
            seen[key] = true;
            next = std::max(next, n + 1);
        }
    }
    qInfo() << roundsWithLostTail << "of 40 kills left a torn frame behind";
}

QTEST_GUILESS_MAIN(BoxCrashTest)
#include "tst_box_crash.moc"
