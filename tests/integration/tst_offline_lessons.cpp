#include "constrained_disk.h"
#include "core/config/app_config.h"
#include "core/network/network_access.h"
#include "core/sealed/sealed_reader.h"
#include "core/sealed/sealed_writer.h"
#include "data/sources/local/downloads/download_folder.h"
#include "data/sources/local/downloads/offline_keys.h"
#include "player_stage.h"
#include "presentation/downloads/download_queue.h"
#include "presentation/downloads/download_transfer.h"
#include "presentation/downloads/lesson_opening.h"
#include "private_backend.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QProcess>

#include <QDateTime>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

namespace {

constexpr qint64 second = 1'000'000;
constexpr int transferMs = 60000;
const QString lessonUrl = QStringLiteral("https://vimeo.com/824000101");

QByteArray clipBytes(int height)
{
    QFile file(TestEnvironment::referenceBackendDir() +
               QStringLiteral("/media/clip-%1.mp4").arg(height));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray plainOf(const QString &path, const QByteArray &key)
{
    auto reader = SealedReader::open(path, key);
    if (!reader)
        return {};
    QByteArray plain(reader->size(), '\0');
    qint64 at = 0;
    while (at < plain.size()) {
        const qint64 read = reader->read(at, plain.data() + at, plain.size() - at);
        if (read <= 0)
            return {};
        at += read;
    }
    return plain;
}

} // namespace

// Lessons kept for watching without a network, against a reference back-end of the test's own
// over HTTPS (which the test stops, kills and starts again), played by the real engine.
class TestOfflineLessons : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateBackend> m_backend;
    DownloadQueue &queue() { return *DownloadQueue::instance(); }

    QString link(qint64 quality)
    {
        // The renditions as the lesson page gets them: over the Vimeo stand-in.
        QNetworkRequest request(QUrl(AppConfig::instance().vimeoApiBase.toString() +
                                     QStringLiteral("videos/824000101")));
        request.setSslConfiguration(NetworkAccess::sslConfiguration());
        request.setRawHeader("Authorization",
                             "Bearer " + AppConfig::instance().vimeoAccessToken().toLatin1());
        QNetworkReply *reply = NetworkAccess::manager()->get(request);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000))
            return {};
        reply->deleteLater();
        for (const QJsonValue &file : QJsonDocument::fromJson(reply->readAll())["files"].toArray())
            if (file[QStringLiteral("rendition")].toString() == QString::number(quality) + u'p')
                return file[QStringLiteral("link")].toString();
        return {};
    }

    QString idOf(qint64 quality) { return QStringLiteral("824000101-%1").arg(quality); }
    QString sealedPath(qint64 quality)
    {
        return queue().folder() + u'/' + idOf(quality) + QStringLiteral(".sealed");
    }
    QString stateOf(const QString &id)
    {
        for (int row = 0; row < queue().rowCount(); ++row)
            if (queue().data(queue().index(row), DownloadQueue::IdRole) == id)
                return queue().data(queue().index(row), DownloadQueue::StateRole).toString();
        return {};
    }
    qint64 doneOf(const QString &id)
    {
        for (int row = 0; row < queue().rowCount(); ++row)
            if (queue().data(queue().index(row), DownloadQueue::IdRole) == id)
                return queue().data(queue().index(row), DownloadQueue::DoneRole).toLongLong();
        return -1;
    }
    QString messageOf(const QString &id)
    {
        for (int row = 0; row < queue().rowCount(); ++row)
            if (queue().data(queue().index(row), DownloadQueue::IdRole) == id)
                return queue().data(queue().index(row), DownloadQueue::MessageRole).toString();
        return {};
    }
    int countOf(const QString &line) { return int(m_backend->logLines().filter(line).size()); }

    bool useStudent(const QString &student)
    {
        QCoro::waitFor(queue().setStudent(student));
        return queue().available() && queue().student() == student;
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        m_backend = std::make_unique<PrivateBackend>("[media]\nlink_seconds=600\n");
        QVERIFY(m_backend->start());
        QVERIFY2(useStudent(QStringLiteral("student-a")), "no secret store for the downloads' key");
    }

    void cleanupTestCase()
    {
        if (queue().available())
            QCoro::waitFor(queue().forgetStudent(queue().student()));
    }

    // The whole file, sealed as it came, plays with the back-end gone; nothing of the clip is
    // left in the clear in the download folder or the temporary folders.
    void aWholeDownloadPlaysWithTheBackendStopped()
    {
        const QString first = link(360);
        QVERIFY(!first.isEmpty());
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"),
                         m_backend->origin() + QStringLiteral("/media/poster-1.jpg"), 360, first);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(idOf(360)), QStringLiteral("done"), transferMs);
        const QByteArray original = clipBytes(360);
        QVERIFY(original.contains("ftyp") && original.contains("moov"));
        QCOMPARE(plainOf(sealedPath(360), OfflineKeys::knownKey(queue().student()).value()),
                 original);
        QVERIFY(countOf(QStringLiteral("GET /media/clip-360.mp4 206")) >= 1);

        const QDateTime testStart = QDateTime::currentDateTime().addSecs(-120);
        for (const QString &folder :
             {queue().folder(), QStandardPaths::writableLocation(QStandardPaths::TempLocation),
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)}) {
            QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                // What this test made or changed: the temporary folder is the machine's.
                if (QFileInfo(file).lastModified() < testStart || !file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray bytes = file.readAll();
                QVERIFY2(!bytes.contains("ftypisom") && !bytes.contains("moov"),
                         qPrintable(file.fileName()));
                // Nor a signed link, which would fetch the lesson from anywhere until it expires.
                QVERIFY2(!bytes.contains("/media/signed/"), qPrintable(file.fileName()));
            }
        }

        m_backend->kill();
        const QString offline = queue().offlineLinkFor(lessonUrl);
        QCOMPARE(offline, QStringLiteral("quorvel-download:824000101-360"));
        PlayerStage stage;
        QVERIFY(stage.show());
        QSignalSpy damaged(&stage.player(), &MediaPlayer::sourceDamaged);
        QVERIFY(QCoro::waitFor(LessonOpening::openAndWait(&stage.player(), offline)));
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().position() > second, 20000);
        QVERIFY(stage.player().duration() > 100 * second);
        // Seeking reads the chunks far into the file alone.
        QVERIFY(QCoro::waitFor(stage.player().seekAndWait(90 * second)));
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().position() > 90 * second + second / 2, 20000);
        QCOMPARE(damaged.count(), 0);
        // The https-only rule of every other link stands: the program's own protocol is not
        // one of them.
        QVERIFY(!QCoro::waitFor(stage.player().openAndWait(QStringLiteral("quorvel-sealed://0"))));
        QVERIFY(m_backend->start());
    }

    // Killing the server mid-way leaves the chunks that arrived; after the restart the old
    // link is refused (a new key signs links), a new one is asked for, and the transfer goes
    // on with a range from where the disk stopped.
    void aTransferCutMidWayCarriesOnWithARange()
    {
        const QString id = idOf(1080);
        bool killed = false;
        const auto connection = connect(&queue(), &DownloadQueue::dataChanged, this, [&] {
            const qint64 done = doneOf(id);
            if (!killed && done > 0 && done < clipBytes(1080).size() / 2) {
                killed = true;
                m_backend->kill();
            }
        });
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"), {}, 1080, link(1080));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), QStringLiteral("paused"), transferMs);
        disconnect(connection);
        QVERIFY(killed);
        const qint64 kept = doneOf(id);
        QVERIFY(kept > 0);
        const int linksBefore = countOf(QStringLiteral("GET /vimeo/videos/824000101 200"));
        QVERIFY(m_backend->start());
        queue().resume(id);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), QStringLiteral("done"), transferMs);
        QCOMPARE(countOf(QStringLiteral("GET /media/clip-1080.mp4 403")), 1);
        QVERIFY(countOf(QStringLiteral("GET /vimeo/videos/824000101 200")) > linksBefore);
        QCOMPARE(plainOf(sealedPath(1080), OfflineKeys::knownKey(queue().student()).value()),
                 clipBytes(1080));
        queue().remove(id);
        QVERIFY(!QFile::exists(sealedPath(1080)));
    }

    // A link past its time is refused by the host (410): the renditions are asked again and
    // the same quality picked by its label.
    void anExpiredLinkIsRefreshed()
    {
        m_backend->kill();
        // Three seconds: the host counts whole seconds, so the new link has two at least.
        PrivateBackend shortLived("[media]\nlink_seconds=3\n");
        QVERIFY(shortLived.start());
        const QString old = link(720);
        QVERIFY(!old.isEmpty());
        const qint64 handedOut = QDateTime::currentSecsSinceEpoch();
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentSecsSinceEpoch() > handedOut + 3, 8000);
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"), {}, 720, old);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(idOf(720)), QStringLiteral("done"), transferMs);
        const QStringList lines = shortLived.logLines();
        QCOMPARE(lines.filter(QStringLiteral("GET /vimeo/videos/824000101 200")).size(), 2);
        QCOMPARE(lines.filter(QStringLiteral("GET /media/clip-720.mp4 410")).size(), 1);
        QCOMPARE(plainOf(sealedPath(720), OfflineKeys::knownKey(queue().student()).value()),
                 clipBytes(720));
        shortLived.kill();
        QVERIFY(m_backend->start());
        queue().remove(idOf(720));
    }

    // A changed byte is never played as if the file were whole: the player is told, once.
    void aFlippedByteIsRefusedAndTold()
    {
        QCOMPARE(stateOf(idOf(360)), QStringLiteral("done"));
        const QString copy = sealedPath(360) + QStringLiteral(".good");
        QFile::remove(copy);
        QVERIFY(QFile::copy(sealedPath(360), copy));
        {
            QFile file(sealedPath(360));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Inside what a seek to 50 s of the 110 s clip reads next.
            const qint64 at = file.size() * 47 / 100;
            QVERIFY(file.seek(at));
            char byte = 0;
            QVERIFY(file.getChar(&byte));
            QVERIFY(file.seek(at));
            QVERIFY(file.putChar(char(byte ^ 0x10)));
        }
        PlayerStage stage;
        QVERIFY(stage.show());
        QSignalSpy damaged(&stage.player(), &MediaPlayer::sourceDamaged);
        QCoro::waitFor(
            LessonOpening::openAndWait(&stage.player(), queue().offlineLinkFor(lessonUrl)));
        stage.player().seek(50 * second);
        QTRY_COMPARE_WITH_TIMEOUT(damaged.count(), 1, 20000);
        // The engine stops where the bytes did, short of the end; reading there again tells
        // nothing new.
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().endedEarly() || !stage.player().playing(), 20000);
        QVERIFY(stage.player().position() < 60 * second);
        stage.player().seek(48 * second);
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().endedEarly() || !stage.player().playing(), 20000);
        QCOMPARE(damaged.count(), 1);
        // The download is listed as failed, to be downloaded again, and its file is gone.
        QCOMPARE(stateOf(idOf(360)), QStringLiteral("failed"));
        QVERIFY(!QFile::exists(sealedPath(360)));
        QCOMPARE(queue().offlineLinkFor(lessonUrl), QString());
        // Put back as it was, for the cases after this one.
        QVERIFY(QFile::rename(copy, sealedPath(360)));
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"), {}, 360, link(360));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(idOf(360)), QStringLiteral("done"), transferMs);
    }

    // SIGKILL at twenty moments of a download, each run carrying on from what the one before
    // left: the file that comes out matches the original byte for byte and plays to its end.
    void aDownloadKilledTwentyTimesCarriesOnToAWholeFile()
    {
        const QString student = QStringLiteral("student-k");
        // The key is made here; the child processes read it from the secret store.
        QVERIFY(useStudent(student));
        const QString folder = queue().folder();
        QCoro::waitFor(queue().setStudent(QString()));
        const QString path = folder + QStringLiteral("/824000101-1080.sealed");
        const QString runner = qEnvironmentVariable("QUORVEL_BINARY_DIR") +
                               QStringLiteral("/tests/support/download_crash_runner");
        const QStringList arguments = {QCoreApplication::applicationName(), student, lessonUrl,
                                       QStringLiteral("1080"), link(1080)};
        for (int run = 0; run < 20; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(runner, arguments);
            QVERIFY(child.waitForStarted());
            const qint64 before = QFileInfo(path).size();
            const qint64 step = (run + 1) * 37 * 1024;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return QFileInfo(path).size() > before + step ||
                                    child.state() == QProcess::NotRunning;
                         },
                         30000),
                     qPrintable(QStringLiteral("run %1 wrote nothing").arg(run)));
            QVERIFY2(child.state() == QProcess::Running,
                     qPrintable(QStringLiteral("run %1 ended: %2")
                                    .arg(run)
                                    .arg(QString::fromLocal8Bit(child.readAllStandardOutput()))));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());
        }
        // Every kill landed before the end: the last run still has work to do.
        QVERIFY(QFileInfo(path).size() < clipBytes(1080).size());
        QProcess last;
        last.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        last.start(runner, arguments);
        QVERIFY(last.waitForFinished(transferMs));
        QCOMPARE(QString::fromLocal8Bit(last.readAllStandardOutput()).trimmed(),
                 QStringLiteral("done"));
        QCOMPARE(last.exitCode(), 0);

        QVERIFY(useStudent(student));
        QCOMPARE(plainOf(path, OfflineKeys::knownKey(student).value()), clipBytes(1080));
        PlayerStage stage;
        QVERIFY(stage.show());
        QVERIFY(QCoro::waitFor(
            LessonOpening::openAndWait(&stage.player(), queue().offlineLinkFor(lessonUrl))));
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().duration() > 100 * second, 20000);
        stage.player().seek(stage.player().duration() - 2 * second);
        QTRY_VERIFY_WITH_TIMEOUT(stage.player().completed(), 20000);
        QVERIFY(!stage.player().endedEarly());
        QCoro::waitFor(queue().forgetStudent(student));
        QVERIFY(useStudent(QStringLiteral("student-a")));
    }

    // Another student signed in lists none of the first one's downloads and cannot read them;
    // the first one finds them again.
    void anotherStudentCannotOpenTheFirstOnesLesson()
    {
        const QString path = sealedPath(360);
        QVERIFY(useStudent(QStringLiteral("student-b")));
        QCOMPARE(queue().rowCount(), 0);
        QCOMPARE(queue().offlineLinkFor(lessonUrl), QString());
        const QByteArray otherKey = OfflineKeys::knownKey(QStringLiteral("student-b")).value();
        SealedReader::Problem problem = SealedReader::Problem::None;
        QVERIFY(!SealedReader::open(path, otherKey, &problem));
        QCOMPARE(problem, SealedReader::Problem::Unreadable);
        QCoro::waitFor(queue().forgetStudent(QStringLiteral("student-b")));
        QVERIFY(useStudent(QStringLiteral("student-a")));
        QCOMPARE(queue().offlineLinkFor(lessonUrl),
                 QStringLiteral("quorvel-download:824000101-360"));
    }

    // Deleting the account deletes the downloads and their key.
    void forgettingTheStudentRemovesFilesAndKey()
    {
        const QString folder = queue().folder();
        QVERIFY(QFile::exists(sealedPath(360)));
        QCoro::waitFor(queue().forgetStudent(QStringLiteral("student-a")));
        QVERIFY(!QDir(folder).exists());
        QVERIFY(!queue().available());
        QVERIFY(!QCoro::waitFor(OfflineKeys::keyFor(QStringLiteral("student-a"), false)));
    }

    // A download is refused up front when the disk would keep less than the margin free.
    void aDownloadLeavingTooLittleRoomIsRefused()
    {
        QVERIFY(useStudent(QStringLiteral("student-c")));
        queue().setDiskMargin(qint64(1) << 60);
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"), {}, 360, link(360));
        QCOMPARE(queue().rowCount(), 0);
        queue().setDiskMargin(DownloadQueue::defaultDiskMargin);
    }

    // A disk that fills up mid-way pauses the download with a message; what is on disk is
    // whole chunks that carry on.
    void aFullDiskPausesTheDownload()
    {
        ConstrainedDisk disk(DownloadFolder::root());
        QVERIFY2(disk.isValid(), qPrintable(disk.error()));
        // The small disk could never hold the lesson: the check up front is left out here,
        // so that the disk fills up on the way.
        queue().setDiskMargin(-(qint64(1) << 40));
        QVERIFY(useStudent(QStringLiteral("student-d")));
        const QString id = idOf(360);
        bool filled = false;
        const auto connection = connect(&queue(), &DownloadQueue::dataChanged, this, [&] {
            if (!filled && doneOf(id) > 0)
                filled = disk.fill();
        });
        queue().download(lessonUrl, QStringLiteral("Algebra, lesson 1"), {}, 360, link(360));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(id), QStringLiteral("paused"), transferMs);
        disconnect(connection);
        QCOMPARE(messageOf(id), QStringLiteral("The disk is full; the download is paused."));
        const qint64 kept = doneOf(id);
        QVERIFY(kept > 0);
        QVERIFY(kept < clipBytes(360).size());
        const QByteArray key = OfflineKeys::knownKey(queue().student()).value();
        const QString path = sealedPath(360);
        QCoro::waitFor(queue().setStudent(QString()));
        QVERIFY(disk.makeRoom());
        {
            auto writer = SealedWriter::open(path, key, clipBytes(360).size());
            QVERIFY(writer);
            QCOMPARE(writer->plainOnDisk(), kept);
        }
        QCoro::waitFor(queue().forgetStudent(QStringLiteral("student-d")));
        QCoro::waitFor(queue().forgetStudent(QStringLiteral("student-c")));
        queue().setDiskMargin(DownloadQueue::defaultDiskMargin);
    }
};

QUORVEL_TEST_MAIN(TestOfflineLessons)
#include "tst_offline_lessons.moc"
