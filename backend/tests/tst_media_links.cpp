#include "backend_instance.h"

#include <QFile>
#include <QTest>

using namespace quorvel::backend::testing;
using nlohmann::json;

// The video host's file links work for a while only, as the real host's do: a link past its
// time is gone (410), a link changed in any part is refused (403), and a valid one serves byte
// ranges like the file itself.
class MediaLinksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    std::unique_ptr<httplib::SSLClient> m_http;
    std::string m_videoId;

    std::string linkPath(const char *label) const
    {
        const auto reply = m_http->Get("/vimeo/videos/" + m_videoId, bearer(vimeoToken));
        const json files = jsonOf(reply)["files"];
        for (const auto &file : files) {
            if (file["rendition"].get<std::string>() == label)
                return file["link"].get<std::string>().substr(m_server->origin().size());
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>("[media]\nlink_seconds=2\n");
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_http = m_server->client();
        const std::string url = jsonOf(m_http->Get("/api/v1/free-videos?page=1"))["data"][0]["url"];
        m_videoId = url.substr(url.rfind('/') + 1);
    }

    int headStatus(const std::string &path) const
    {
        const auto result = m_http->Head(path);
        return result ? result->status : -1;
    }

    void aValidLinkServesRanges()
    {
        const std::string path = linkPath("360p");
        QVERIFY(path.starts_with("/media/signed/"));
        // The file's name stays last, as in the host's own links.
        QVERIFY(path.ends_with("/clip-360.mp4"));
        QFile file(fixtureDir() + "/media/clip-360.mp4");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        const auto part = m_http->Get(path, {{"Range", "bytes=100-199"}});
        QVERIFY(part);
        QCOMPARE(part->status, 206);
        QCOMPARE(QByteArray::fromStdString(part->body), whole.mid(100, 100));
    }

    // A link changed in any of its parts: /media/signed/TIME/SIGNATURE/FILE.
    void changedLinksAreRefused_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("to");
        QTest::newRow("another file") << 5 << "clip-720.mp4";
        QTest::newRow("a later time") << 3 << "{later}";
        QTest::newRow("another signature") << 4 << "{flipped}";
        QTest::newRow("no signature") << 4 << "";
    }
    void changedLinksAreRefused()
    {
        QFETCH(int, part);
        QFETCH(QString, to);
        QStringList parts = QString::fromStdString(linkPath("360p")).split('/');
        QCOMPARE(parts.size(), 6);
        if (to == "{later}")
            to = QString::number(parts[3].toLongLong() + 1000);
        if (to == "{flipped}")
            to = (parts[4].startsWith('0') ? "1" : "0") + parts[4].mid(1);
        parts[part] = to;
        // Also with a range past the refusal's short body, as a transfer carrying on asks.
        const auto result =
            m_http->Get(parts.join('/').toStdString(), {{"Range", "bytes=5000000-"}});
        QVERIFY(result);
        QCOMPARE(result->status, 403);
        QVERIFY(result->body.find("not valid") != std::string::npos);
    }

    void aLinkPastItsTimeIsGone()
    {
        const std::string path = linkPath("720p");
        QCOMPARE(headStatus(path), 200);
        QTRY_COMPARE_WITH_TIMEOUT(headStatus(path), 410, 5000);
        // Also for a range past the refusal's short body, as a transfer carrying on asks.
        for (const char *range : {"bytes=0-99", "bytes=5000000-"}) {
            const auto result = m_http->Get(path, {{"Range", range}});
            QVERIFY(result);
            QCOMPARE(result->status, 410);
        }
        // A link asked for anew works again.
        QCOMPARE(headStatus(linkPath("720p")), 200);
    }

    // Posters and tools that read the files straight are served as ever.
    void unsignedPathsAreServed()
    {
        QCOMPARE(headStatus("/media/clip-360.mp4"), 200);
        QCOMPARE(headStatus("/media/poster-1.jpg"), 200);
    }
};

QTEST_GUILESS_MAIN(MediaLinksTest)
#include "tst_media_links.moc"
