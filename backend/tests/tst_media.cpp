/*
 * Checks the video replies, media files, update feed and HTTPS-only access of a private server.
 * initTestCase() starts the server and takes a video id from the free list, which needs no
 * sign-in; the later tests share that id and the client. Tests of video replies send the fixed
 * Vimeo token and then follow the links they get, with localPath() turning each into a path for
 * the client. Range tests compare the served bytes with the fixture's own copy, read from disk by
 * mediaFile().
 */
#include "backend_instance.h"

#include <QFile>
#include <QTest>

using namespace quorvel::backend::testing;
using nlohmann::json;

// The Vimeo stand-in, the media files its links point at (with byte ranges,
// which players need to seek), the update feed, and HTTPS being the only road.
class MediaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    std::unique_ptr<httplib::SSLClient> m_http;
    std::string m_videoId;

    // The link must begin with the server's origin, which is cut off by length alone. Tests that
    // need to be sure of this check the prefix first.
    std::string localPath(const std::string &link) const
    {
        return link.substr(m_server->origin().size());
    }

    // A file that cannot be opened reads as empty; rangeRequests() turns that into a failure
    // through its size check.
    QByteArray mediaFile(const char *name) const
    {
        QFile file(fixtureDir() + "/media/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>();
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_http = m_server->client();
        const std::string url = jsonOf(m_http->Get("/api/v1/free-videos?page=1"))["data"][0]["url"];
        // For a url ending in "/824000101" this keeps "824000101", the form in which the video
        // paths take the id.
        m_videoId = url.substr(url.rfind('/') + 1);
    }

    void vimeoAnswersRenditions()
    {
        const auto result = m_http->Get("/vimeo/videos/" + m_videoId, bearer(vimeoToken));
        QCOMPARE(result->status, 200);
        const json files = jsonOf(result)["files"];
        QVERIFY(files.is_array());
        QStringList labels;
        for (const auto &file : files) {
            labels << QString::fromStdString(file["rendition"].get<std::string>());
            const std::string link = file["link"];
            QVERIFY(link.rfind(m_server->origin() + "/media/", 0) == 0);
            // HEAD is enough to show that the link works and has the right type, without
            // transferring the video.
            const auto head = m_http->Head(localPath(link));
            QCOMPARE(head->status, 200);
            QCOMPARE(head->get_header_value("Content-Type"), std::string("video/mp4"));
        }
        // Makes the check independent of the order in the reply. The sort is by text, which is why
        // "1080p" stands before "360p" below.
        labels.sort();
        QCOMPARE(labels, (QStringList{"1080p", "360p", "720p", "adaptive"}));
    }

    // One lesson (the first of Physics) has chapters: in its reply and in the files its
    // renditions point at; any other lesson's list is empty.
    void vimeoAnswersChapters_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("chapters");
        QTest::newRow("the chaptered lesson")
            << "824000171"
            << QStringList{"0 Introduction", "30 Worked example", "60 Practice", "90 Summary"};
        // The placeholder stands for m_videoId, which is known only once the server has answered,
        // and is filled in by the test.
        QTest::newRow("another lesson") << "{id}" << QStringList{};
    }
    void vimeoAnswersChapters()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, chapters);
        const std::string video =
            QString(id).replace("{id}", QString::fromStdString(m_videoId)).toStdString();
        const auto result = m_http->Get("/vimeo/videos/" + video + "/chapters", bearer(vimeoToken));
        QCOMPARE(result->status, 200);
        const json reply = jsonOf(result);
        QStringList listed;
        // Time and title are joined into one string, so a chapter at 30 titled "Worked example"
        // becomes "30 Worked example" and a single list comparison covers both and the order.
        for (const auto &chapter : reply["data"])
            listed << QString::number(chapter["timecode"].get<int>()) + " " +
                          QString::fromStdString(chapter["title"].get<std::string>());
        QCOMPARE(listed, chapters);
        const json files =
            jsonOf(m_http->Get("/vimeo/videos/" + video, bearer(vimeoToken)))["files"];
        for (const auto &file : files) {
            const std::string link = file["link"];
            // Checks both directions: each file of the chaptered lesson must carry the suffix, and
            // no file of the other lesson may.
            QCOMPARE(link.find("-chapters.mp4") != std::string::npos, !chapters.isEmpty());
            QCOMPARE(m_http->Head(localPath(link))->status, 200);
        }
    }

    void vimeoAnswersTextTracks_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("two") << "824000101" << QStringList{"en", "ar"};
        QTest::newRow("one") << "824000102" << QStringList{"en"};
        QTest::newRow("none") << "824000103" << QStringList{};
    }
    void vimeoAnswersTextTracks()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, languages);
        const auto result =
            m_http->Get("/vimeo/videos/" + id.toStdString() + "/texttracks", bearer(vimeoToken));
        QCOMPARE(result->status, 200);
        QStringList found;
        const json reply = jsonOf(result);
        for (const auto &track : reply["data"]) {
            found << QString::fromStdString(track["language"].get<std::string>());
            const std::string link = track["link"];
            QVERIFY(link.rfind(m_server->origin() + "/texttracks/", 0) == 0);
            // The file needs no token, as the host's own do not.
            const auto file = m_http->Get(localPath(link));
            QCOMPARE(file->status, 200);
            // A WebVTT file opens with this line, and the arrow looked for next separates the
            // start and end times of a cue.
            QVERIFY(file->body.rfind("WEBVTT\n", 0) == 0);
            QVERIFY(file->body.find(" --> ") != std::string::npos);
        }
        QCOMPARE(found, languages);
        // The list of tracks does need the token, unlike the files it links to.
        QCOMPARE(m_http->Get("/vimeo/videos/" + id.toStdString() + "/texttracks")->status, 401);
        // None of the three videos has a French track, so the name is well formed but must not be
        // found.
        QCOMPARE(m_http->Get("/texttracks/" + id.toStdString() + "-fr.vtt")->status, 404);
    }

    void vimeoRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<int>("status");
        // An empty authorization means that the test sends no such header at all, not one with an
        // empty value.
        QTest::newRow("no token") << "/vimeo/videos/{id}"
                                  << "" << 401;
        QTest::newRow("wrong token") << "/vimeo/videos/{id}"
                                     << "Bearer ffffffffffffffffffffffffffffffff" << 401;
        // The first half of the valid token, which catches a comparison that stops at the end of
        // the shorter string.
        QTest::newRow("token prefix") << "/vimeo/videos/{id}"
                                      << "Bearer 0123456789abcdef" << 401;
        // The token itself is right here, so the refusal has to come from the scheme.
        QTest::newRow("not bearer")
            << "/vimeo/videos/{id}" << QString("Basic ") + vimeoToken << 401;
        // The token must be valid in this row, or the answer would be 401 before the video's
        // absence could show.
        QTest::newRow("unknown video")
            << "/vimeo/videos/1" << QString("Bearer ") + vimeoToken << 404;
        QTest::newRow("empty id") << "/vimeo/videos/" << QString("Bearer ") + vimeoToken << 404;
        QTest::newRow("chapters without a token") << "/vimeo/videos/{id}/chapters"
                                                  << "" << 401;
        QTest::newRow("chapters of an unknown video")
            << "/vimeo/videos/1/chapters" << QString("Bearer ") + vimeoToken << 404;
    }
    void vimeoRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, authorization);
        QFETCH(int, status);
        httplib::Headers headers;
        if (!authorization.isEmpty())
            headers.emplace("Authorization", authorization.toStdString());
        const auto result = m_http->Get(
            QString(path).replace("{id}", QString::fromStdString(m_videoId)).toStdString(),
            headers);
        QCOMPARE(result->status, status);
        QVERIFY(!jsonOf(result).contains("files"));
    }

    void rangeRequests_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("first");
        // A negative value counts back from the end of the file, as the suffix row needs.
        QTest::addColumn<int>("length"); // -1: to the end
        QTest::newRow("start") << "bytes=0-99" << 0 << 100;
        QTest::newRow("all, as players ask first") << "bytes=0-" << 0 << -1;
        QTest::newRow("middle") << "bytes=1000-1999" << 1000 << 1000;
        QTest::newRow("open end") << "bytes=4096-" << 4096 << -1;
        QTest::newRow("suffix") << "bytes=-500" << -500 << 500;
    }
    void rangeRequests()
    {
        QFETCH(QString, range);
        QFETCH(int, first);
        QFETCH(int, length);
        const QByteArray whole = mediaFile("clip-360.mp4");
        // Keeps every row inside the file: the furthest start is 4096, so each range has bytes to
        // return.
        QVERIFY(whole.size() > 8192);
        // For a file of 10000 bytes, the suffix row gives start 9500 and count 500, and the
        // open-ended row from 4096 gives a count of 5904.
        const qsizetype start = first < 0 ? whole.size() + first : first;
        const qsizetype count = length < 0 ? whole.size() - start : length;
        const auto result = m_http->Get("/media/clip-360.mp4", {{"Range", range.toStdString()}});
        QCOMPARE(result->status, 206);
        QCOMPARE(QByteArray::fromStdString(result->body), whole.mid(start, count));
        // The last position in the header is inclusive, hence the minus one: 100 bytes from 0 are
        // reported as 0-99.
        QCOMPARE(QString::fromStdString(result->get_header_value("Content-Range")),
                 QString("bytes %1-%2/%3").arg(start).arg(start + count - 1).arg(whole.size()));
    }

    void wholeFileAndUnsatisfiableRange()
    {
        const QByteArray whole = mediaFile("clip-720.mp4");
        const auto full = m_http->Get("/media/clip-720.mp4");
        QCOMPARE(full->status, 200);
        QCOMPARE(full->get_header_value("Accept-Ranges"), std::string("bytes"));
        QCOMPARE(QByteArray::fromStdString(full->body), whole);
        // The start lies 10 bytes past the file's size, so no byte can match and the server must
        // answer 416 and not an empty 206.
        const auto beyond = m_http->Get(
            "/media/clip-720.mp4", {{"Range", "bytes=" + std::to_string(whole.size() + 10) + "-"}});
        QCOMPARE(beyond->status, 416);
    }

    void mediaOutsideTheFolderIsNotServed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("parent") << "/media/../backend.ini";
        QTest::newRow("encoded parent") << "/media/%2e%2e/backend.ini";
        QTest::newRow("missing") << "/media/clip-4k.mp4";
    }
    void mediaOutsideTheFolderIsNotServed()
    {
        QFETCH(QString, path);
        const auto result = m_http->Get(path.toStdString());
        // A result without a reply is empty, and reading its status would be invalid, so this
        // check has to come first.
        QVERIFY(result);
        QCOMPARE(result->status, 404);
        // The status alone would not show a 404 whose body still carried text from the settings.
        QVERIFY(result->body.find("access_token") == std::string::npos);
    }

    void appcastHasOneItemWithTheConfiguredVersion()
    {
        const auto result = m_http->Get("/appcast.xml");
        QCOMPARE(result->status, 200);
        const QString feed = QString::fromStdString(result->body);
        QVERIFY(feed.startsWith("<?xml"));
        QCOMPARE(feed.count("<item>"), 1);
        QVERIFY(feed.contains("<sparkle:version>2.3.4</sparkle:version>"));
        // The download address has to use this instance's own origin, whose port is known only at
        // run time.
        QVERIFY(feed.contains(QString("<enclosure url=\"%1/downloads/")
                                  .arg(QString::fromStdString(m_server->origin()))));
    }

    void plainHttpIsRefused()
    {
        httplib::Client plain("127.0.0.1", m_server->port());
        // The server may wait for a TLS handshake that this client never starts; the limits keep
        // the test from hanging.
        plain.set_connection_timeout(5);
        plain.set_read_timeout(5);
        const auto result = plain.Get("/api/v1/free-videos?page=1");
        // Both a broken connection and an error reply count as a refusal. The order matters, as
        // the status exists only when there is a result.
        QVERIFY(!result || result->status != 200);
    }
};

// Runs the tests with a core application only, so no display is needed. The moc include below
// supplies the code for the Q_OBJECT class declared in this source.
QTEST_GUILESS_MAIN(MediaTest)
#include "tst_media.moc"
