// quorvel-box, the settings box inspector, run as support staff would run it.

#include "box_frame.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString toolPath()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR") + QStringLiteral("/tools/quorvel-box/quorvel-box");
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

    const QByteArray frames = frame(QStringLiteral("isDark"), true)
                            + frame(QStringLiteral("color"), QStringLiteral("ff0d4adb"))
                            + frame(quint32(7), BoxNone{})
                            + frame(QStringLiteral("isDark"), false)
                            + frame(QStringLiteral("gone"), QStringLiteral("x"))
                            + BoxFrame::encodeDeletion(QStringLiteral("gone"));

    QTest::newRow("empty file") << QByteArray()
                                << QByteArray(R"({"entries":{},"fileBytes":0,"validBytes":0})");
    QTest::newRow("every kind, a deletion, keys written twice")
        << frames
        << QByteArray(R"({"entries":{"7":null,"color":"ff0d4adb","isDark":false},)")
               + R"("fileBytes":)" + QByteArray::number(frames.size())
               + R"(,"validBytes":)" + QByteArray::number(frames.size()) + "}";
    QTest::newRow("damaged tail")
        << frames + QByteArray::fromHex("40000000aa")
        << QByteArray(R"({"entries":{"7":null,"color":"ff0d4adb","isDark":false},)")
               + R"("fileBytes":)" + QByteArray::number(frames.size() + 5)
               + R"(,"validBytes":)" + QByteArray::number(frames.size()) + "}";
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
    box.close();

    QProcess tool;
    tool.start(toolPath(), {QStringLiteral("dump"), path});
    QVERIFY2(tool.waitForFinished(), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    QCOMPARE(tool.readAllStandardOutput(), expected + '\n');

    // Only read: a damaged tail stays for the program to cut.
    QVERIFY(box.open(QIODevice::ReadOnly));
    QCOMPARE(box.readAll(), file);
}

void QuorvelBoxTest::failsOnAFileItCannotRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QStringLiteral("missing.box")
                                  << QStringLiteral("No such file or directory");
    QTest::newRow("a folder") << QStringLiteral(".") << QStringLiteral("Is a directory");
}

void QuorvelBoxTest::failsOnAFileItCannotRead()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QProcess tool;
    tool.start(toolPath(), {QStringLiteral("dump"), path});
    QVERIFY2(tool.waitForFinished(), qPrintable(tool.errorString()));
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromLocal8Bit(tool.readAllStandardError()),
             QStringLiteral("quorvel-box: cannot read %1: %2\n").arg(path, reason));
}

QTEST_GUILESS_MAIN(QuorvelBoxTest)
#include "tst_quorvel_box.moc"
