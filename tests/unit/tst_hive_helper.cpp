// Opening the settings box at start-up: the documents folder, a second running instance, a box
// that cannot be opened, and stored values of an unexpected kind.

#include "data/sources/local/hive_helper.h"

#include "box.h"
#include "box_frame.h"
#include "box_reader.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A box named "settings" is stored as "settings.box" in its folder; the cases below replace and
// read this file directly.
QString boxFile()
{
    return documents() + QStringLiteral("/settings.box");
}

// init() is a coroutine; waitFor() runs an event loop until it finishes and hands back its result.
HiveHelper::OpenResult openSettings()
{
    return QCoro::waitFor(HiveHelper::init());
}

} // namespace

// The helper opens its box once per run, so the cases run in this order: the refusals first.
class HiveHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tellsThatQuorvelIsAlreadyRunning();
    void tellsWhyTheSettingsCannotBeOpened();
    void opensTheSettingsBoxInTheDocumentsFolder();
    void ignoresStoredValuesOfAnotherKind();
    void persistsWritesBeforeFlushReturns();
};

void HiveHelperTest::initTestCase()
{
    // The cases below delete and create files in this folder, so it must be the one under the
    // test's own home. If it is not, no case runs.
    QCOMPARE(documents(), TestEnvironment::homePath() + QStringLiteral("/Documents"));
}

void HiveHelperTest::tellsThatQuorvelIsAlreadyRunning()
{
    // Stands in for the other instance. The result has to stay alive to the end of the case,
    // because it holds the box open while the helper tries.
    const auto running = Box::open(documents(), QStringLiteral("settings"));
    QCOMPARE(running.status, Box::OpenStatus::Opened);

    const HiveHelper::OpenResult result = openSettings();
    QCOMPARE(result.status, HiveHelper::OpenStatus::AlreadyRunning);
    QCOMPARE(result.message, QStringLiteral("Quorvel is already running"));
    // A refusal leaves no box behind, which is what allows a later case to open it in the same
    // run.
    QVERIFY(!HiveHelper::settingBox());
}

void HiveHelperTest::tellsWhyTheSettingsCannotBeOpened()
{
    // The file exists because the previous case opened a box there, so this check depends on the
    // order of the cases.
    QVERIFY(QFile::remove(boxFile()));
    // A directory under the file's name cannot be opened for writing, whatever the user's
    // permissions are.
    QVERIFY(QDir(documents()).mkdir(QStringLiteral("settings.box")));

    const HiveHelper::OpenResult result = openSettings();
    QCOMPARE(result.status, HiveHelper::OpenStatus::Failed);
    // Only the beginning and the path are compared; the rest of the text is left open.
    QVERIFY2(
        result.message.startsWith(QStringLiteral("The settings cannot be opened: Cannot open ")) &&
            result.message.contains(boxFile()),
        qPrintable(result.message));
    QVERIFY(!HiveHelper::settingBox());

    // The next case writes a file under this name, which the directory would block.
    QVERIFY(QDir(documents()).rmdir(QStringLiteral("settings.box")));
}

void HiveHelperTest::opensTheSettingsBoxInTheDocumentsFolder()
{
    // Left by an earlier run: one value of each kind the settings do not expect.
    QFile file(boxFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A box file can be built by joining encoded frames. The settings expect yes/no for "isDark"
    // and text for "color", so both values are of the wrong kind.
    file.write(BoxFrame::encode(BoxKey(QStringLiteral("isDark")), BoxValue(BoxNone{})) +
               BoxFrame::encode(BoxKey(QStringLiteral("color")), BoxValue(true)));
    // Closing writes out the buffered bytes before the helper reads the file.
    file.close();

    const HiveHelper::OpenResult result = openSettings();
    QCOMPARE(result.status, HiveHelper::OpenStatus::Opened);
    QVERIFY(result.message.isEmpty());
    Box *box = HiveHelper::settingBox();
    QVERIFY(box);
    // Opening keeps both entries; their kind matters only when they are read.
    QCOMPARE(box->size(), 2);

    // Opening again must not collide with the helper's own box: it reports success and keeps the
    // same object.
    QCOMPARE(openSettings().status, HiveHelper::OpenStatus::Opened);
    QCOMPARE(HiveHelper::settingBox(), box);
}

void HiveHelperTest::ignoresStoredValuesOfAnotherKind()
{
    // Has to precede the read that warns. An expected message that never arrives fails the case,
    // so this also checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, "ignoring the stored \"isDark\" value: it is none "
                                       "instead of yes/no");
    QCOMPARE(HiveHelper::readBool(QStringLiteral("isDark")), std::nullopt);
    QTest::ignoreMessage(QtWarningMsg, "ignoring the stored \"color\" value: it is yes/no "
                                       "instead of text");
    QCOMPARE(HiveHelper::readText(QStringLiteral("color")), std::nullopt);

    Box *box = HiveHelper::settingBox();
    box->put(QStringLiteral("isDark"), false);
    box->put(QStringLiteral("color"), QStringLiteral("ff0d4adb"));
    QCOMPARE(HiveHelper::readBool(QStringLiteral("isDark")), std::optional(false));
    QCOMPARE(HiveHelper::readText(QStringLiteral("color")),
             std::optional(QStringLiteral("ff0d4adb")));
    // Absent keys are no reason for a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The answer is the same as for a value of the wrong kind; only the warning differs.
    QCOMPARE(HiveHelper::readBool(QStringLiteral("absent")), std::nullopt);
}

void HiveHelperTest::persistsWritesBeforeFlushReturns()
{
    Box *box = HiveHelper::settingBox();
    // All writes go to one key, the last with n = 199, which padded to six digits gives
    // "ff000199".
    for (int n = 0; n < 200; ++n)
        box->put(QStringLiteral("color"), QStringLiteral("ff%1").arg(n, 6, 10, QLatin1Char('0')));
    box->put(QStringLiteral("isDark"), true);
    HiveHelper::flush();

    // The box is still open, so the file shows what flush() achieved and not what closing might
    // add.
    QFile file(boxFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const BoxContents onDisk = readBox(file.readAll());
    QVERIFY(onDisk.entries.value(QStringLiteral("color")) == BoxValue(QStringLiteral("ff000199")));
    QVERIFY(onDisk.entries.value(QStringLiteral("isDark")) == BoxValue(true));
}

QUORVEL_TEST_MAIN(HiveHelperTest)
#include "tst_hive_helper.moc"
