// The settings box file store on real files in a temporary folder, and on a disk that fills up.

#include "box.h"
#include "box_frame.h"
#include "box_reader.h"
#include "constrained_disk.h"
#include "log_capture.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

// The bytes one entry takes up in a box file. Tests join such frames to state the exact content
// they expect in a file, or to lay out a file before it is opened.
QByteArray frame(const QString &key, const BoxValue &value)
{
    return BoxFrame::encode(BoxKey(key), value);
}

// The helper program that holds a box open in another process. With the variable unset the path
// would start at the root folder, so the test has to run with the build tree's location in its
// environment.
QString crashWriterPath()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR") +
           QStringLiteral("/tests/support/box_crash_writer");
}

} // namespace

// Runs Box against real files, with a fresh folder for each run. Most tests open the box through
// openSettings(), change it with put(), and call flush() before they look at the file, because
// put() answers from memory first. What is on disk is then compared with frames built by frame(),
// or parsed with readBox(). A box holds its lock for as long as it lives, so tests that reopen one
// end the first box's scope or reset it beforehand.
class BoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees another's files.
    void init();

    void keepsValuesAcrossReopening();
    void refusesValuesItCannotStore_data();
    void refusesValuesItCannotStore();
    void cutsADamagedTailAndWritesOnFromThere_data();
    void cutsADamagedTailAndWritesOnFromThere();
    void compactsExactlyPastTheThreshold_data();
    void compactsExactlyPastTheThreshold();
    void writesAfterACompactionLandInTheNewFile();
    void settlesAnInterruptedCompaction_data();
    void settlesAnInterruptedCompaction();
    void refusesASecondOpenerInThisProcess();
    void refusesASecondOpenerInAnotherProcess();
    void reportsWhatCannotBeOpened_data();
    void reportsWhatCannotBeOpened();
    void keepsTheChoicesInMemoryOnAFullDisk();

private:
    // Opens a box in this run's folder. The caller owns the box in the result, and dropping that
    // result closes it.
    Box::OpenResult openSettings(const QString &name = QStringLiteral("settings"))
    {
        return Box::open(m_dir->path(), name);
    }
    QString path(const QString &file) const { return m_dir->filePath(file); }

    // Held by pointer so that init() can replace it; a QTemporaryDir removes its folder when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void BoxTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void BoxTest::keepsValuesAcrossReopening()
{
    {
        // Opened as "Settings" here and as "SETTINGS" below: both must lead to the same lower-case
        // files.
        auto opened = openSettings(QStringLiteral("Settings"));
        QCOMPARE(opened.status, Box::OpenStatus::Opened);
        QVERIFY(opened.box->put(QStringLiteral("isDark"), false));
        QVERIFY(opened.box->put(QStringLiteral("color"), QStringLiteral("ff0d4adb")));
        QVERIFY(opened.box->put(QStringLiteral("color"), QStringLiteral("ff123456")));
        // Memory answers at once, before anything is on disk.
        QCOMPARE(opened.box->get(QStringLiteral("color")), QVariant(QStringLiteral("ff123456")));
        // An unknown key gives an invalid QVariant, which tells it apart from a stored false.
        QVERIFY(!opened.box->get(QStringLiteral("missing")).isValid());
        QVERIFY(opened.box->flush());
    }
    // The listing is sorted by name and must match completely, so any extra file left in the
    // folder fails the test too.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
             QStringList({QStringLiteral("settings.box"), QStringLiteral("settings.lock")}));
    QCOMPARE(QFileInfo(path(QStringLiteral("settings.lock"))).size(), 0);

    auto reopened = openSettings(QStringLiteral("SETTINGS"));
    QCOMPARE(reopened.status, Box::OpenStatus::Opened);
    // Three puts but two keys: the second colour replaces the first when the file is read back.
    QCOMPARE(reopened.box->size(), 2);
    QCOMPARE(reopened.box->get(QStringLiteral("isDark")), QVariant(false));
    QCOMPARE(reopened.box->get(QStringLiteral("color")), QVariant(QStringLiteral("ff123456")));
}

void BoxTest::refusesValuesItCannotStore_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    // The same digits as the text stored in the test, but as an unsigned int: the type alone must
    // get it refused.
    QTest::newRow("whole number") << QStringLiteral("color") << QVariant(0xff907955u);
    QTest::newRow("nothing") << QStringLiteral("color") << QVariant();
    // The value could be stored, so only the key's length can be the reason for the refusal.
    QTest::newRow("key of 256 bytes") << QString(256, QLatin1Char('k')) << QVariant(true);
}

void BoxTest::refusesValuesItCannotStore()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    auto opened = openSettings();
    QVERIFY(opened.box->put(QStringLiteral("color"), QStringLiteral("ff907955")));
    // Has to be set up before the put. It also makes the warning compulsory: the test fails if no
    // matching message comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing"));
    QVERIFY(!opened.box->put(key, value));
    QVERIFY(opened.box->flush());

    QCOMPARE(opened.box->get(QStringLiteral("color")), QVariant(QStringLiteral("ff907955")));
    // The file holds the first frame and nothing else, so the refused put left no trace on disk
    // either.
    QCOMPARE(TestFiles::read(path(QStringLiteral("settings.box"))),
             frame(QStringLiteral("color"), QStringLiteral("ff907955")));
}

void BoxTest::cutsADamagedTailAndWritesOnFromThere_data()
{
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QByteArray>("tail");

    const QByteArray good = frame(QStringLiteral("isDark"), false) +
                            frame(QStringLiteral("color"), QStringLiteral("ff0d4adb"));
    const QByteArray lost = frame(QStringLiteral("isDark"), true);
    QByteArray badCheck = lost;
    // Flips one bit in the last byte of the frame, so its length still fits and only the check
    // fails.
    badCheck.back() = char(badCheck.back() ^ 0x80);
    QByteArray notes;
    // The line is 56 bytes long: ten rounds give 560 bytes, which are then cut to 540.
    while (notes.size() < 540)
        notes += "Tuesday: revise lesson 4, ask about the receipt upload.\n";
    notes.truncate(540);

    QTest::newRow("frame shorter than 8 bytes") << good << QByteArray::fromHex("0600000001");
    QTest::newRow("length past the end of the file") << good << lost.first(lost.size() - 3);
    // A whole frame follows the damaged one. It is expected in the cut-off part as well: reading
    // stops at the first bad frame and does not look for good ones after it.
    QTest::newRow("bad check value")
        << good << badCheck + frame(QStringLiteral("color"), QStringLiteral("lost"));
    // Nothing at the start reads as a frame, so the cut is at 0 and the whole text must end up in
    // the kept file.
    QTest::newRow("a user's own text file in the box's place") << QByteArray() << notes;
}

void BoxTest::cutsADamagedTailAndWritesOnFromThere()
{
    QFETCH(QByteArray, good);
    QFETCH(QByteArray, tail);

    QVERIFY(TestFiles::write(path(QStringLiteral("settings.box")), good + tail));

    // The warning must name the offset of the cut, which is the length of the good frames.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("cutting .* at %1 of .* kept in").arg(good.size())));
    auto opened = openSettings();
    QCOMPARE(opened.status, Box::OpenStatus::Opened);
    // The file is already shortened by opening it, before anything is put.
    QCOMPARE(QFileInfo(path(QStringLiteral("settings.box"))).size(), good.size());
    // What was cut off is kept, byte for byte, beside the box.
    const QStringList kept =
        QDir(m_dir->path()).entryList({QStringLiteral("settings.box.cut-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(kept.first().contains(QRegularExpression(QStringLiteral("^settings\\.box\\.cut-"
                                                                     "\\d{8}-\\d{6}$"))),
             qPrintable(kept.first()));
    QCOMPARE(TestFiles::read(path(kept.first())), tail);

    QVERIFY(opened.box->put(QStringLiteral("color"), QStringLiteral("ff00ff00")));
    QVERIFY(opened.box->flush());
    // The new frame follows the last good one directly, with no gap or leftover bytes. Hex keeps a
    // failed comparison readable.
    QCOMPARE(TestFiles::read(path(QStringLiteral("settings.box"))).toHex(),
             (good + frame(QStringLiteral("color"), QStringLiteral("ff00ff00"))).toHex());
}

void BoxTest::compactsExactlyPastTheThreshold_data()
{
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("rewrites");
    QTest::addColumn<bool>("compacted");

    // More than 60 superseded frames...
    QTest::newRow("1 key, 60 superseded") << 1 << 60 << false;
    QTest::newRow("1 key, 61 superseded") << 1 << 61 << true;
    // 15 % of 400 is 60, so 61 is the first count past both limits at once.
    QTest::newRow("400 keys, 61 superseded") << 400 << 61 << true;
    // ...that are also more than 15 % of the live entries.
    QTest::newRow("500 keys, 75 superseded (15 %)") << 500 << 75 << false;
    QTest::newRow("500 keys, 76 superseded") << 500 << 76 << true;
    // 150 is well over 60 but exactly 15 % of 1000, not more, so both conditions have to hold.
    QTest::newRow("1000 keys, 150 superseded (15 %)") << 1000 << 150 << false;
    QTest::newRow("1000 keys, 151 superseded") << 1000 << 151 << true;
}

void BoxTest::compactsExactlyPastTheThreshold()
{
    QFETCH(int, live);
    QFETCH(int, rewrites);
    QFETCH(bool, compacted);

    auto opened = openSettings();
    for (int key = 0; key < live; ++key)
        opened.box->put(QStringLiteral("k%1").arg(key), QStringLiteral("first"));
    // Each round supersedes exactly one frame. With one key they all hit k0; with 500 keys, 75
    // rounds touch k0 to k74 once each.
    for (int write = 0; write < rewrites; ++write)
        opened.box->put(QStringLiteral("k%1").arg(write % live), QStringLiteral("w%1").arg(write));
    QVERIFY(opened.box->flush());

    const BoxContents onDisk = readBox(TestFiles::read(path(QStringLiteral("settings.box"))));
    // A compacted file has one frame per key. For 500 keys, 75 rewrites leave 575 frames, while
    // the 76th brings the file down to 500.
    QCOMPARE(onDisk.frameCount, compacted ? live : live + rewrites);
    QCOMPARE(onDisk.entries.size(), live);
    for (int key = 0; key < live; ++key) {
        const QString name = QStringLiteral("k%1").arg(key);
        QVERIFY(onDisk.entries.value(name) == BoxValue(opened.box->get(name).toString()));
    }
    QVERIFY(!QFile::exists(path(QStringLiteral("settings.boxcopy"))));
}

void BoxTest::writesAfterACompactionLandInTheNewFile()
{
    {
        auto opened = openSettings();
        // Runs from c0 to c61, which is 62 writes and 61 superseded frames: the last one passes
        // the threshold.
        for (int write = 0; write <= 61; ++write)
            opened.box->put(QStringLiteral("color"), QStringLiteral("c%1").arg(write));
        opened.box->put(QStringLiteral("isDark"), true);
        QVERIFY(opened.box->flush());
    }
    // The compacted colour comes first and the later entry right behind it. A write that still
    // went to the replaced file would be missing here.
    QCOMPARE(TestFiles::read(path(QStringLiteral("settings.box"))).toHex(),
             (frame(QStringLiteral("color"), QStringLiteral("c61")) +
              frame(QStringLiteral("isDark"), true))
                 .toHex());
    auto reopened = openSettings();
    QCOMPARE(reopened.box->get(QStringLiteral("color")), QVariant(QStringLiteral("c61")));
    QCOMPARE(reopened.box->get(QStringLiteral("isDark")), QVariant(true));
}

void BoxTest::settlesAnInterruptedCompaction_data()
{
    QTest::addColumn<bool>("boxFileLeft");

    // Stopped while the copy was being written: the box file is whole, the copy is not.
    QTest::newRow("copy beside the box file") << true;
    // Nothing left but the copy.
    QTest::newRow("copy without a box file") << false;
}

void BoxTest::settlesAnInterruptedCompaction()
{
    QFETCH(bool, boxFileLeft);

    // Two frames for one key, so the test also shows that the later one wins.
    const QByteArray box = frame(QStringLiteral("color"), QStringLiteral("from the box")) +
                           frame(QStringLiteral("color"), QStringLiteral("from the box, later"));
    const QByteArray copy = frame(QStringLiteral("color"), QStringLiteral("from the copy"));
    if (boxFileLeft)
        QVERIFY(TestFiles::write(path(QStringLiteral("settings.box")), box));
    // Beside a box file the copy is cut to nine bytes, as if writing it had been interrupted;
    // alone, it is whole.
    QVERIFY(TestFiles::write(path(QStringLiteral("settings.boxcopy")),
                             boxFileLeft ? copy.first(9) : copy));

    auto opened = openSettings();
    QCOMPARE(opened.status, Box::OpenStatus::Opened);
    QCOMPARE(opened.box->get(QStringLiteral("color")),
             QVariant(boxFileLeft ? QStringLiteral("from the box, later")
                                  : QStringLiteral("from the copy")));
    QVERIFY(!QFile::exists(path(QStringLiteral("settings.boxcopy"))));
    // A box file that was there stays byte for byte as it was, superseded frame included;
    // otherwise the copy's content becomes the box file.
    QCOMPARE(TestFiles::read(path(QStringLiteral("settings.box"))), boxFileLeft ? box : copy);
}

void BoxTest::refusesASecondOpenerInThisProcess()
{
    auto first = openSettings();
    QCOMPARE(first.status, Box::OpenStatus::Opened);
    // Not flushed on purpose: the third opener reads this value back, so closing the box has to
    // write what is pending.
    first.box->put(QStringLiteral("isDark"), false);

    // Names are compared in lower case: this is the same box.
    auto second = openSettings(QStringLiteral("Settings"));
    QCOMPARE(second.status, Box::OpenStatus::Locked);
    QVERIFY(!second.box);
    QVERIFY(second.error.contains(QStringLiteral("settings.box")));

    first.box.reset();
    auto third = openSettings();
    QCOMPARE(third.status, Box::OpenStatus::Opened);
    QCOMPARE(third.box->get(QStringLiteral("isDark")), QVariant(false));
}

void BoxTest::refusesASecondOpenerInAnotherProcess()
{
    QProcess writer;
    writer.start(crashWriterPath(), {m_dir->path(), QStringLiteral("0")});
    QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
    // The helper's line shows that it has the box open. Trying sooner could win the lock before
    // the helper does.
    QVERIFY(writer.waitForReadyRead());
    QCOMPARE(writer.readLine(), QByteArray("open\n"));

    QCOMPARE(openSettings().status, Box::OpenStatus::Locked);

    // The killed helper gets no chance to close its box. The wait ensures the process is gone;
    // after that, whatever it left behind must not keep the box locked.
    writer.kill();
    QVERIFY(writer.waitForFinished());
    QCOMPARE(openSettings().status, Box::OpenStatus::Opened);
}

void BoxTest::reportsWhatCannotBeOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inTheWay"); // what is made at the place of a file
    QTest::addColumn<TestFiles::Obstacle>("obstacle");
    QTest::addColumn<QString>("message");

    using Obstacle = TestFiles::Obstacle;
    QTest::newRow("box file is a folder")
        << QStringLiteral("settings") << QStringLiteral("settings.box") << Obstacle::folder
        << QStringLiteral("Cannot open .*settings.box: ");
    // Opening must report this without reading from the FIFO, or the test would hang.
    QTest::newRow("box file is a FIFO")
        << QStringLiteral("settings") << QStringLiteral("settings.box") << Obstacle::fifo
        << QStringLiteral("Cannot use .*settings.box as the settings box: not a regular file");
    // 3221225472 is 3 × 1024 × 1024 × 1024. The size has to be refused before the content is read
    // into memory.
    QTest::newRow("box file of 3 GB")
        << QStringLiteral("settings") << QStringLiteral("settings.box") << Obstacle::sparse3GB
        << QStringLiteral("Cannot use .*settings.box as the settings box: 3221225472 bytes, "
                          "more than a settings box may hold");
    QTest::newRow("lock file is a folder")
        << QStringLiteral("settings") << QStringLiteral("settings.lock") << Obstacle::folder
        << QStringLiteral("Cannot lock .*settings.lock: ");
    // Nothing is made in the way when the second column is empty; the obstacle only fills its
    // column.
    QTest::newRow("name with a path")
        << QStringLiteral("../settings") << QString() << Obstacle::folder
        << QStringLiteral("not a usable box name");
    QTest::newRow("empty name") << QString() << QString() << Obstacle::folder
                                << QStringLiteral("not a usable box name");
}

void BoxTest::reportsWhatCannotBeOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, inTheWay);
    QFETCH(TestFiles::Obstacle, obstacle);
    QFETCH(QString, message);

    if (!inTheWay.isEmpty())
        QVERIFY(TestFiles::makeObstacle(path(inTheWay), obstacle));
    const auto opened = openSettings(name);
    QCOMPARE(opened.status, Box::OpenStatus::Failed);
    QVERIFY(!opened.box);
    // The message is a pattern that may match anywhere in the error, since the temporary folder's
    // path differs on each run.
    QVERIFY2(opened.error.contains(QRegularExpression(message)), qPrintable(opened.error));
}

// Memory stays what the program reads and the file a box that reads whole; the failure is
// announced once and logged once, and the first write that finds room again writes all that
// memory holds.
void BoxTest::keepsTheChoicesInMemoryOnAFullDisk()
{
    ConstrainedDisk disk(path(QStringLiteral("disk")));
    QVERIFY2(disk.isValid(), qPrintable(disk.error()));
    const QString file = disk.folder() + QStringLiteral("/settings.box");
    // Declared outside the block so that it outlives the box whose handler refers to it; atomic,
    // so the handler may run on another thread.
    std::atomic<int> failures = 0;
    {
        auto opened = Box::open(disk.folder(), QStringLiteral("settings"));
        QCOMPARE(opened.status, Box::OpenStatus::Opened);
        Box &box = *opened.box;
        box.setWriteFailureHandler([&failures] { ++failures; });
        QVERIFY(box.put(QStringLiteral("isDark"), true));
        // Puts a good entry on disk while there is still room, so the failed writes have something
        // they could damage.
        QVERIFY(box.flush());
        QVERIFY(disk.fill());

        LogCapture log;
        // A colour dragged across the picker is stored at every step: far more than what is left
        // of the file's last block on the full disk.
        for (int step = 0; step < 400; ++step) {
            // put() keeps succeeding on the full disk because memory takes the value. The step is
            // padded to six hex digits: step 399 gives ff00018f.
            QVERIFY(box.put(QStringLiteral("color"),
                            QStringLiteral("ff%1").arg(step, 6, 16, QLatin1Char('0'))));
        }
        QVERIFY(box.put(QStringLiteral("isDark"), false));
        // Here the failure shows: flush() tells whether the entries reached the disk, which put()
        // does not.
        QVERIFY(!box.flush());
        QVERIFY(box.put(QStringLiteral("color"), QStringLiteral("ff0d4adb")));
        box.flush();

        QCOMPARE(box.get(QStringLiteral("isDark")), QVariant(false));
        QCOMPARE(box.get(QStringLiteral("color")), QVariant(QStringLiteral("ff0d4adb")));
        const QByteArray stored = TestFiles::read(file);
        // Every stored byte belongs to a valid frame, so a write that ran out of room left no
        // partial frame at the end.
        QCOMPARE(readBox(stored).validBytes, stored.size());
        QCOMPARE(failures.load(), 1);
        QCOMPARE(log.lines().filter(QStringLiteral("quorvel.box")).size(), 1);

        QVERIFY(disk.makeRoom());
        // Only the colour is put again. The isDark value set on the full disk must reach the file
        // with it, which the reopening below checks.
        QVERIFY(box.put(QStringLiteral("color"), QStringLiteral("ff123456")));
        QVERIFY(box.flush());
        QCOMPARE(failures.load(), 1);
    }
    auto nextStart = Box::open(disk.folder(), QStringLiteral("settings"));
    QCOMPARE(nextStart.status, Box::OpenStatus::Opened);
    QCOMPARE(nextStart.box->get(QStringLiteral("isDark")), QVariant(false));
    QCOMPARE(nextStart.box->get(QStringLiteral("color")), QVariant(QStringLiteral("ff123456")));
}

// Runs with a QCoreApplication and so needs no display.
QTEST_GUILESS_MAIN(BoxTest)
#include "tst_box.moc"
