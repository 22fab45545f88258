// A lesson's text tracks from the video host against a scripted HTTPS server: how the reply is
// read, and that any failure of it costs only the tracks: the renditions asked for beside it
// arrive as ever, and one diagnostic line without the token says why.
#include "core/network/network_access.h"
#include "log_capture.h"
#include "presentation/screens/videos/player/captions/lesson_text_tracks.h"
#include "presentation/screens/videos/player/playing_video_state.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "zantu.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// Runs the text track calls of Zantu and the LessonTextTracks element against a local HTTPS server
// with scripted answers. The earlier tests queue one answer, await one call on a short-lived
// client and compare the result as plain strings. The last test builds the page's objects instead,
// which are given no server address and so depend on the config that init() writes. Each data row
// gets its own server, so queued answers and recorded requests do not carry over. The declaration
// here lets an answer be a column of a data table.
Q_DECLARE_METATYPE(ScriptedServer::Answer)

namespace {

// One constant serves the request header, the config and the search of the log, so the check that
// the token is not logged looks for the value really in use.
const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
// The number is the video id that the tests pass to getTextTracks and put in the page's URL, and
// "/vimeo" is the prefix set in zantu() and init(). Change them together.
const QByteArray tracksPath = "/vimeo/videos/824000101/texttracks";
const QByteArray filesPath = "/vimeo/videos/824000101";
// JSON written with single quotes, which read better inside C++ strings.
QByteArray quoted(const char *json)
{
    // Every single quote is replaced, so a value with an apostrophe in it would come out as broken
    // JSON.
    return QByteArray(json).replace('\'', '"');
}

const QByteArray renditions =
    quoted("{'files': [{'rendition': '360p', 'link': 'https://127.0.0.1:1/media/clip-360.mp4'}]}");

// "kind language name active link" per track, or "error".
QStringList describe(const VimeoTextTracksReply::Result &result)
{
    // get_if gives null when the result holds anything but tracks, so all failures read alike
    // here. The reasons are told apart only in the log test at the end.
    const auto *read = std::get_if<VimeoTextTracksReply::Tracks>(&result);
    if (!read)
        return {QStringLiteral("error")};
    QStringList lines;
    // Tracks are listed in the order they were read, so comparing the lists checks the order too.
    // An empty name still takes its place in the join, which is why some expected lines have two
    // spaces in a row.
    for (const VimeoTextTrack &track : read->tracks)
        lines << QStringList{track.kind, track.language, track.name,
                             track.active ? QStringLiteral("active") : QStringLiteral("-"),
                             track.link}
                     .join(u' ');
    return lines;
}

} // namespace

class TestLessonTextTracks : public QObject
{
    Q_OBJECT

private:
    // Declared before the server, which is handed a pointer into it: members are destroyed in
    // reverse order, so the certificates outlive the server.
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;

    // Returns a new client each time. Used as a temporary inside QCoro::waitFor, it lives to the
    // end of the whole expression, and so until the awaited call has finished.
    Zantu zantu(std::chrono::milliseconds wait = Zantu::longestWait) const
    {
        return {m_server->origin().resolved(QUrl(QStringLiteral("/vimeo/"))),
                NetworkAccess::manager(), NetworkAccess::sslConfiguration(), wait};
    }

    static Zantu::Headers headers()
    {
        return {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}};
    }

private slots:
    // A failure here makes Qt Test skip every test, so a certificate problem shows up once with
    // its reason and not as a row of failed connections.
    void initTestCase() { QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error())); }

    void init()
    {
        m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                    &m_certificates.trusted());
        QVERIFY(m_server->listen());
        // Written after listen(), so the origin stored is that of a server already listening. The
        // authority's path goes in as well, because the server's certificate comes from the test's
        // own authority.
        TestEnvironment::writeConfig(
            {{QStringLiteral("vimeoApiBase"),
              m_server->origin().toString() + QStringLiteral("/vimeo/")},
             {QStringLiteral("vimeoAccessToken"), token},
             {QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath}});
    }

    void readsTheReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("refusedLinks");

        const QStringList error{QStringLiteral("error")};
        QTest::newRow("both kinds, in the reply's order")
            << 200
            << quoted("{'data': [ {'type': 'subtitles', 'language': 'ar', 'name': 'Arabic', "
                      "'active': false, 'link': 'https://t.example/ar.vtt'}, {'type': 'captions', "
                      "'language': 'en-US', 'name': 'English CC', 'active': true, 'link': "
                      "'https://t.example/en.vtt'}]}")
            << QStringList{"subtitles ar Arabic - https://t.example/ar.vtt",
                           "captions en-US English CC active https://t.example/en.vtt"}
            << 0;
        // Metadata, chapters and an entry with no type are dropped, and one of four stays. They do
        // not count as refused links, hence the 0.
        QTest::newRow("other kinds are left out")
            << 200
            << quoted("{'data': [ {'type': 'metadata', 'language': 'en', 'link': "
                      "'https://t.example/m.vtt'}, {'type': 'chapters', 'language': 'en', 'link': "
                      "'https://t.example/c.vtt'}, {'language': 'en', 'link': "
                      "'https://t.example/none.vtt'}, {'type': 'captions', 'language': 'en', "
                      "'link': 'https://t.example/en.vtt'}]}")
            << QStringList{"captions en  - https://t.example/en.vtt"} << 0;
        // Of seven entries only "de" survives. An empty or numeric language counts as missing,
        // entries that are not objects are skipped, and none of this fails the reply or adds to
        // the refused links.
        QTest::newRow("a missing language or link leaves the track out; a name may be missing")
            << 200
            << quoted("{'data': [ {'type': 'captions', 'link': 'https://t.example/x.vtt'}, "
                      "{'type': 'captions', 'language': '', 'link': 'https://t.example/y.vtt'}, "
                      "{'type': 'captions', 'language': 'fr'}, {'type': 'captions', 'language': 7, "
                      "'link': 'https://t.example/z.vtt'}, {'type': 'captions', 'language': 'de', "
                      "'link': 'https://t.example/de.vtt'}, 'not an object', null]}")
            << QStringList{"captions de  - https://t.example/de.vtt"} << 0;
        // Five of six links are refused: http, file, relative, javascript, and an https link
        // without a host. The last shows that the right scheme alone is not enough.
        QTest::newRow("links that are not https are counted and left out")
            << 200
            << quoted("{'data': [ {'type': 'captions', 'language': 'en', 'link': "
                      "'http://t.example/en.vtt'}, {'type': 'captions', 'language': 'en', 'link': "
                      "'file:///etc/passwd'}, {'type': 'captions', 'language': 'en', 'link': "
                      "'/relative.vtt'}, {'type': 'captions', 'language': 'en', 'link': "
                      "'javascript:void(0)'}, {'type': 'captions', 'language': 'en', 'link': "
                      "'https:///no-host.vtt'}, {'type': 'captions', 'language': 'ar', 'link': "
                      "'https://t.example/ar.vtt'}]}")
            << QStringList{"captions ar  - https://t.example/ar.vtt"} << 5;
        // An empty list is a successful reply with no tracks, which differs from the single
        // "error" line of the rows below.
        QTest::newRow("an empty list") << 200 << quoted("{'data': []}") << QStringList{} << 0;
        // The body would be a valid empty list, so only the status can turn this into an error.
        QTest::newRow("not found") << 404 << quoted("{'data': []}") << error << 0;
        QTest::newRow("a server error") << 500 << QByteArray("{}") << error << 0;
        QTest::newRow("unauthorised") << 401 << quoted("{'error': 'no'}") << error << 0;
        QTest::newRow("no data list") << 200 << quoted("{'total': 0}") << error << 0;
        QTest::newRow("data that is not a list")
            << 200 << quoted("{'data': {'type': 'captions'}}") << error << 0;
        QTest::newRow("a list at the top") << 200 << quoted("[{'data': []}]") << error << 0;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << error << 0;
    }

    void readsTheReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QFETCH(int, refusedLinks);
        m_server->enqueue(ScriptedServer::json(status, body));
        const VimeoTextTracksReply::Result result =
            QCoro::waitFor(zantu().getTextTracks(QStringLiteral("824000101"), headers()));
        QCOMPARE(describe(result), expected);
        // The count exists only when tracks were read, so the 0 in the error rows is a filler that
        // is not compared.
        if (const auto *read = std::get_if<VimeoTextTracksReply::Tracks>(&result))
            QCOMPARE(read->refusedLinks, refusedLinks);
        // Exactly one request, also after a 401 or a 500: a failed call is not repeated.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().first().target, tracksPath);
        QCOMPARE(m_server->requests().first().header("Authorization"),
                 QByteArray("Bearer ") + token.toUtf8());
    }

    void aReplyTooSlowIsGivenUp()
    {
        m_server->enqueue(ScriptedServer::withMode(ScriptedServer::Answer::Mode::silent));
        const VimeoTextTracksReply::Result result =
            QCoro::waitFor(zantu(300ms).getTextTracks(QStringLiteral("1"), headers()));
        QCOMPARE(describe(result), QStringList{"error"});
    }

    void theTokenStaysAtItsOrigin()
    {
        // A redirect elsewhere is refused; a track's file is fetched without the token.
        ScriptedServer elsewhere(ScriptedServer::Transport::https, &m_certificates.trusted());
        // It uses the same certificates as the first server, so a refusal cannot be put down to an
        // untrusted certificate.
        QVERIFY(elsewhere.listen());
        ScriptedServer::Answer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", elsewhere.origin().toEncoded() + tracksPath}};
        m_server->enqueue(redirect);
        QCOMPARE(
            describe(QCoro::waitFor(zantu().getTextTracks(QStringLiteral("824000101"), headers()))),
            QStringList{"error"});
        // No request at all arrived, so the redirect was not even followed without the token.
        QCOMPARE(elsewhere.requests().size(), 0);

        elsewhere.enqueue(ScriptedServer::text(200, "WEBVTT\n", "text/vtt"));
        const Zantu::FileResult file = QCoro::waitFor(
            zantu().getTextTrackFile(elsewhere.origin().toString() + QStringLiteral("/a.vtt")));
        QCOMPARE(std::get<QByteArray>(file), QByteArray("WEBVTT\n"));
        QCOMPARE(elsewhere.requests().first().headerCount("Authorization"), 0);
    }

    void aTrackFileIsBounded_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("status");
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("read");
        // Qt Test calls this function before init() has made the row's server, so its address is
        // not known yet. An empty link stands for it, and the test fills it in.
        QTest::newRow("a file within the bound") << QString() << 200 << qsizetype(1024) << true;
        // A single byte over the limit is already enough for the file to be refused.
        QTest::newRow("a file over the bound")
            << QString() << 200 << qsizetype(Zantu::maxTextTrackFileBytes + 1) << false;
        QTest::newRow("not found") << QString() << 404 << qsizetype(10) << false;
        QTest::newRow("an http link is not asked")
            << QStringLiteral("http://127.0.0.1:1/a.vtt") << 200 << qsizetype(10) << false;
    }

    void aTrackFileIsBounded()
    {
        QFETCH(QString, link);
        QFETCH(int, status);
        QFETCH(qsizetype, bytes);
        QFETCH(bool, read);
        m_server->enqueue(ScriptedServer::text(status, QByteArray(bytes, 'a'), "text/vtt"));
        const QString asked =
            link.isEmpty() ? m_server->origin().toString() + QStringLiteral("/a.vtt") : link;
        const Zantu::FileResult file = QCoro::waitFor(zantu().getTextTrackFile(asked));
        QCOMPARE(std::holds_alternative<QByteArray>(file), read);
        if (!link.isEmpty())
            QCOMPARE(m_server->requests().size(), 0);
    }

    void aFailureCostsOnlyTheTracks_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("tracksAnswer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a status") << ScriptedServer::json(500, "{}")
                                  << QStringLiteral("not available: HTTP status 500");
        QTest::newRow("malformed") << ScriptedServer::json(200, "{\"data\": 3}")
                                   << QStringLiteral("not available: the reply holds no");
        QTest::newRow("the host hangs up")
            << ScriptedServer::withMode(ScriptedServer::Answer::Mode::hangUp)
            << QStringLiteral("not available:");
        // Here the reply itself is read, but its only track is dropped. The list ends up empty as
        // in the rows above, with a different line in the log.
        QTest::newRow("a link that is not https")
            << ScriptedServer::json(200, quoted("{'data': [{'type': 'captions', 'language': 'en', "
                                                "'link': 'http://t.example/en.vtt'}]}"))
            << QStringLiteral("left out 1 text tracks whose link is not https");
    }

    void aFailureCostsOnlyTheTracks()
    {
        QFETCH(ScriptedServer::Answer, tracksAnswer);
        QFETCH(QString, reason);
        // Answers are tied to paths and not queued, because the page and the tracks send their own
        // requests and the order of arrival must not matter.
        m_server->answerPath(tracksPath, tracksAnswer);
        m_server->answerPath(filesPath, ScriptedServer::json(200, renditions));
        m_server->answerPath(filesPath + "/chapters", ScriptedServer::json(200, "{\"data\": []}"));
        // Created before the page's objects, so that it catches whatever they log from the start.
        LogCapture log;

        PlayingVideoState page;
        LessonTextTracks tracks;
        // Follows the order of the QML engine: classBegin, then the properties, then
        // componentComplete. The list needs its explicit type because the two objects are of
        // different classes.
        for (auto *part : std::initializer_list<QQmlParserStatus *>{&page, &tracks})
            part->classBegin();
        page.setUrl(QStringLiteral("https://vimeo.com/824000101"));
        tracks.setUrl(page.url());
        page.componentComplete();
        tracks.componentComplete();

        // The two finish independently, so both waits are needed before the log lines are counted.
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(tracks.settled());
        QCOMPARE(page.qualityUrls().size(), 1);
        QVERIFY(tracks.tracks().isEmpty());
        const QStringList lines = log.lines().filter(QStringLiteral("quorvel.captions"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(reason), qPrintable(lines.first()));
        // Searches the whole captured log, not just the captions lines filtered above.
        QVERIFY(!log.text().contains(token));
        // The renditions' own lines are those of a lesson without tracks: no error line.
        QVERIFY(log.lines().filter(QStringLiteral("VIMEO API ERROR")).isEmpty());
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so the moc output must be included below
// it for the program to link.
QUORVEL_TEST_MAIN(TestLessonTextTracks)
#include "tst_lesson_text_tracks.moc"
