// quorvel-box, the settings box inspector, run as support staff would run it.

#include "box_frame.h"
#include "test_files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build folder comes from the environment. If the variable is unset the path begins at /tools,
// and the tool does not start unless one happens to be there.
QString toolPath()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR") +
           QStringLiteral("/tools/quorvel-box/quorvel-box");
}

QByteArray frame(const BoxKey &key, const BoxValue &value)
{
    return BoxFrame::encode(key, value);
}

} // namespace

class QuorvelBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void dumpsTheLiveEntries_data();
    void dumpsTheLiveEntries();
    void failsOnAFileItCannotRead_data();
    void failsOnAFileItCannotRead();
};

void QuorvelBoxTest::dumpsTheLiveEntries_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");

    // The frames form a log in which later ones win: isDark is written true and then false, so
    // false is expected, and the deletion removes gone altogether. The number key 7 holds no value
    // and shows as null.
    const QByteArray frames = frame(QStringLiteral("isDark"), true) +
                              frame(QStringLiteral("color"), QStringLiteral("ff0d4adb")) +
                              frame(quint32(7), BoxNone{}) +
                              frame(QStringLiteral("isDark"), false) +
                              frame(QStringLiteral("gone"), QStringLiteral("x")) +
                              BoxFrame::encodeDeletion(QStringLiteral("gone"));

    // The expected keys are in alphabetical order, not in the order written: color comes before
    // isDark although isDark has the first frame.
    const QByteArray entries = R"("entries":{"color":"ff0d4adb","isDark":false},"fileBytes":)";
    // A file of zero bytes is a valid box without entries, not an error.
    QTest::newRow("empty file")
        << QByteArray()
        << QByteArray(R"({"entries":{},"fileBytes":0,"numberEntries":{},"validBytes":0})");
    QTest::newRow("every kind, a deletion, keys written twice")
        << frames
        << "{" + entries + QByteArray::number(frames.size()) + R"(,"numberEntries":{"7":null},)" +
               R"("validBytes":)" + QByteArray::number(frames.size()) + "}";
    // The five extra bytes count in fileBytes but not in validBytes, which ends at the last whole
    // frame. The entries before them are still printed.
    QTest::newRow("damaged tail") << frames + QByteArray::fromHex("40000000aa")
                                  << "{" + entries + QByteArray::number(frames.size() + 5) +
                                         R"(,"numberEntries":{"7":null},"validBytes":)" +
                                         QByteArray::number(frames.size()) + "}";
    // Number and text keys are separate even when their digits match; a shared map would let one
    // of these two entries overwrite the other.
    const QByteArray sameDigits = frame(quint32(7), QStringLiteral("number")) +
                                  frame(QStringLiteral("7"), QStringLiteral("text"));
    QTest::newRow("number key 7 and text key \"7\"")
        << sameDigits
        << R"({"entries":{"7":"text"},"fileBytes":)" + QByteArray::number(sameDigits.size()) +
               R"(,"numberEntries":{"7":"number"},"validBytes":)" +
               QByteArray::number(sameDigits.size()) + "}";
}

void QuorvelBoxTest::dumpsTheLiveEntries()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.box"));
    QFile box(path);
    QVERIFY(box.open(QIODevice::WriteOnly));
    box.write(file);
    // Closing writes out the buffered bytes before the tool, a separate process, opens the file.
    box.close();

    QProcess tool;
    tool.start(toolPath(), {QStringLiteral("dump"), path});
    // Also false when the tool could not be started, in which case errorString gives the reason.
    QVERIFY2(tool.waitForFinished(), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 0);
    // QProcess keeps the two output channels apart by default, so this shows that even the damaged
    // tail brings no message on the error channel.
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.readAllStandardOutput(), expected + '\n');

    // Only read: a damaged tail stays for the program to cut.
    QVERIFY(box.open(QIODevice::ReadOnly));
    QCOMPARE(box.readAll(), file);
}

void QuorvelBoxTest::failsOnAFileItCannotRead_data()
{
    QTest::addColumn<QString>("file");
    // Without an obstacle nothing is created at the path, which is how the missing file row works.
    QTest::addColumn<std::optional<TestFiles::Obstacle>>("obstacle");
    QTest::addColumn<QString>("reason");

    using Obstacle = TestFiles::Obstacle;
    QTest::newRow("missing file") << QStringLiteral("missing.box") << std::optional<Obstacle>()
                                  << QStringLiteral("No such file or directory");
    QTest::newRow("a folder") << QStringLiteral("settings.box")
                              << std::optional<Obstacle>(Obstacle::folder)
                              << QStringLiteral("Is a directory");
    QTest::newRow("a FIFO") << QStringLiteral("settings.box")
                            << std::optional<Obstacle>(Obstacle::fifo)
                            << QStringLiteral("not a regular file");
    // The size is 3 x 1024 x 1024 x 1024 = 3221225472 bytes, and the limit in the message is 16 x
    // 1024 x 1024 = 16777216. Being sparse, the file reports this length without taking up that
    // much disk.
    QTest::newRow("a 3 GB sparse file")
        << QStringLiteral("settings.box") << std::optional<Obstacle>(Obstacle::sparse3GB)
        << QStringLiteral("3221225472 bytes, more than a settings box may hold (16777216)");
}

void QuorvelBoxTest::failsOnAFileItCannotRead()
{
    QFETCH(QString, file);
    QFETCH(std::optional<TestFiles::Obstacle>, obstacle);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (obstacle)
        QVERIFY(TestFiles::makeObstacle(path, *obstacle));
    QProcess tool;
    tool.start(toolPath(), {QStringLiteral("dump"), path});
    QVERIFY2(tool.waitForFinished(), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 1);
    // On failure standard output stays empty, so a reader of the dump gets no partial JSON.
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    // Passing path and reason in one arg call fills both places in a single pass, so a percent
    // sign in the path is not taken for a placeholder.
    QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardError()),
             QStringLiteral("quorvel-box: cannot read %1: %2\n").arg(path, reason));
}

// No window system is needed; the core application this macro creates is enough for QProcess.
QTEST_GUILESS_MAIN(QuorvelBoxTest)
#include "tst_quorvel_box.moc"
