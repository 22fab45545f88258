// A lesson's chapters from the Vimeo REST API against a scripted HTTPS server: how the reply is
// read, the address and headers asked with, and that every failure is one quiet line and no
// chapters, bounded in size and time and never carrying the token to another origin.
#include "core/network/network_access.h"
#include "log_capture.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "zantu.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

// ask() sends this value and checkQuiet() searches the log for it, so both have to use the same
// constant.
const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");

// "30 Title" per chapter, or "error".
QStringList describe(const VimeoChaptersReply::Result &result)
{
    // get_if gives null when the result holds the failure alternative. The reason for a failure is
    // not part of this text; checkQuiet() looks for it in the log.
    const auto *chapters = std::get_if<QList<VideoChapter>>(&result);
    if (!chapters)
        return {QStringLiteral("error")};
    QStringList lines;
    for (const VideoChapter &chapter : *chapters)
        lines << QString::number(chapter.timecode) + QLatin1Char(' ') + chapter.title;
    return lines;
}

// checkQuiet() appends the reason and looks for a log line equal to the whole, so this prefix must
// match to the last space.
const QString quietLine = QStringLiteral("quorvel.vimeo: no chapters from the API: ");

} // namespace

// Runs Zantu's chapter request over real HTTPS against a local server. The certificates are made
// once for the whole class, while each test, and each row of a table, gets a new server and so an
// empty queue and an empty list of requests.
class TestVimeoChapters : public QObject
{
    Q_OBJECT

private:
    // Declared before m_server so that it is destroyed after it: the server is given a pointer to
    // the trusted certificate.
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;

    // Points the client at the current server under the path /vimeo/, which shows up again in the
    // request's target. Only the wait for chapters can be varied; the other limit keeps its usual
    // value.
    Zantu zantu(std::chrono::milliseconds wait = Zantu::longestChaptersWait) const
    {
        return {m_server->origin().resolved(QUrl(QStringLiteral("/vimeo/"))),
                NetworkAccess::manager(), NetworkAccess::sslConfiguration(), Zantu::longestWait,
                wait};
    }

    VimeoChaptersReply::Result ask(const QString &id = QStringLiteral("824000171"))
    {
        // The temporary client lives until the end of this full expression, and waitFor() does not
        // return before the reply is there, so the client outlasts its own request.
        return QCoro::waitFor(zantu().getVideoChapters(
            id, {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}}));
    }

    // One diagnostic line, the given reason, nothing of the token.
    static void checkQuiet(const LogCapture &log, const QString &reason)
    {
        // The filter counts the lines that mention the category, so a second message from it fails
        // the test while lines of other categories do not matter. A failed check returns from this
        // helper alone, which is why callers make it their last step.
        const QStringList lines = log.lines();
        QCOMPARE(lines.filter(QStringLiteral("quorvel.vimeo")).size(), 1);
        QVERIFY2(lines.contains(quietLine + reason), qPrintable(log.text()));
        QVERIFY(!log.text().contains(QLatin1String("VIMEO API ERROR")));
        QVERIFY(!log.text().contains(token));
    }

private slots:
    // Runs once, before zantu() first asks NetworkAccess for its TLS configuration, so the test
    // authority is already in the config file by then.
    void initTestCase()
    {
        QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
        TestEnvironment::writeConfig(
            {{QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath}});
    }

    void init()
    {
        m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                    &m_certificates.trusted());
        QVERIFY(m_server->listen());
    }

    void readsTheReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");

        const QStringList error{QStringLiteral("error")};
        // The reply lists 60 before 0 and the result has them the other way round, so the order
        // comes from the timecodes and not from the reply.
        QTest::newRow("by timecode, other members ignored")
            << QByteArray("{\"total\": 2, \"data\": [{\"uri\": \"/videos/1/chapters/2\", "
                          "\"title\": \"Practice\", \"timecode\": 60}, {\"title\": \"Intro\", "
                          "\"timecode\": 0, \"thumbnails\": {}}]}")
            << QStringList{"0 Intro", "60 Practice"};
        // An empty list is a success without chapters, which callers can tell from a failure.
        QTest::newRow("none") << QByteArray("{\"total\": 0, \"data\": []}") << QStringList{};
        QTest::newRow("an empty title is kept")
            << QByteArray("{\"data\": [{\"title\": \"\", \"timecode\": 5}]}") << QStringList{"5 "};
        // The 300 characters have to stay above maximumTitleLength, or nothing would be cut. An
        // overlong title is shortened; it does not fail the reply.
        QTest::newRow("a long title is cut")
            << QByteArray("{\"data\": [{\"title\": \"" + QByteArray(300, 'x') +
                          "\", \"timecode\": 5}]}")
            << QStringList{"5 " + QString(VimeoChaptersReply::maximumTitleLength, u'x')};
        // From here on a malformed element makes the whole result an error; it is not skipped to
        // leave an empty list.
        QTest::newRow("a timecode as text fails")
            << QByteArray("{\"data\": [{\"title\": \"A\", \"timecode\": \"60\"}]}") << error;
        QTest::newRow("a negative timecode fails")
            << QByteArray("{\"data\": [{\"title\": \"A\", \"timecode\": -1}]}") << error;
        QTest::newRow("a fraction of a second fails")
            << QByteArray("{\"data\": [{\"title\": \"A\", \"timecode\": 1.5}]}") << error;
        // 1e300 is valid JSON and a whole number, so a check for fractions lets it pass. It needs
        // a range check before any conversion to an integer, which would be undefined for such a
        // value.
        QTest::newRow("a timecode too large fails")
            << QByteArray("{\"data\": [{\"title\": \"A\", \"timecode\": 1e300}]}") << error;
        QTest::newRow("no title fails") << QByteArray("{\"data\": [{\"timecode\": 1}]}") << error;
        QTest::newRow("an element that is not an object fails")
            << QByteArray("{\"data\": [3]}") << error;
        QTest::newRow("no data list") << QByteArray("{\"error\": \"x\"}") << error;
        QTest::newRow("a list at the top") << QByteArray("[]") << error;
        QTest::newRow("not JSON") << QByteArray("<html>") << error;
    }

    void readsTheReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(VimeoChaptersReply::parse(body)), expected);
    }

    void tooManyChaptersFail()
    {
        QByteArray many = "{\"data\": [";
        // The loop includes its bound and so writes maximumChapters + 1 entries, one too many.
        // Unlike a long title, a long list is refused and not cut.
        for (int i = 0; i <= VimeoChaptersReply::maximumChapters; ++i)
            many += (i ? "," : "") + QByteArray("{\"title\": \"c\", \"timecode\": 1}");
        QCOMPARE(describe(VimeoChaptersReply::parse(many + "]}")), QStringList{"error"});
    }

    void asksTheChaptersWithExactlyTheGivenHeaders()
    {
        m_server->enqueue(
            ScriptedServer::json(200, "{\"data\": [{\"title\": \"Intro\", \"timecode\": 0}]}"));
        QCOMPARE(describe(ask()), QStringList{"0 Intro"});
        // One request also means that nothing was asked twice.
        QCOMPARE(m_server->requests().size(), 1);
        const ScriptedServer::Request &request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/vimeo/videos/824000171/chapters"));
        // The count would catch a header that was added next to the given one instead of replacing
        // it.
        QCOMPARE(request.headerCount("Authorization"), 1);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    }

    void aFailureIsOneQuietLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");

        // The body is a valid empty list on purpose: if the status were not looked at, this would
        // pass as a lesson without chapters.
        QTest::newRow("not found")
            << 404 << QByteArray("{\"data\": []}") << QStringLiteral("HTTP status 404");
        QTest::newRow("unauthorised")
            << 401 << QByteArray("{\"error\": \"no\"}") << QStringLiteral("HTTP status 401");
        QTest::newRow("another shape") << 200 << QByteArray("{\"chapters\": []}")
                                       << QStringLiteral("the reply holds no \"data\" list");
        // Well-formed JSON with a proper "data" list, so its size is the one thing wrong with it.
        // The reason spells the bound out as a number, so this row has to follow any change of
        // that text.
        QTest::newRow("too large")
            << 200
            << QByteArray("{\"data\": [], \"pad\": \"" +
                          QByteArray(2 * Zantu::maxChaptersReplyBytes, 'x') + "\"}")
            << QStringLiteral("the reply is larger than 262144 bytes");
    }

    void aFailureIsOneQuietLine()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        m_server->enqueue(ScriptedServer::json(status, body));
        // Capturing has to start before the request, as the line is logged while ask() runs.
        LogCapture log;
        QCOMPARE(describe(ask()), QStringList{"error"});
        checkQuiet(log, reason);
    }

    void theTokenStaysWithItsOrigin()
    {
        ScriptedServer elsewhere(ScriptedServer::Transport::https, &m_certificates.trusted());
        QVERIFY(elsewhere.listen());
        // This server would answer with a valid list and uses the same trusted certificate, so if
        // the redirect were followed the result would be a success and not an error. The empty
        // request list then shows that nothing at all was sent there.
        elsewhere.setDefaultAnswer(ScriptedServer::json(200, "{\"data\": []}"));
        ScriptedServer::Answer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", elsewhere.origin().toEncoded() + "/vimeo/videos/1"}};
        m_server->enqueue(redirect);
        QCOMPARE(describe(ask()), QStringList{"error"});
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void aTricklingReplyFailsWhenTheWaitIsUp()
    {
        ScriptedServer::Answer trickle =
            ScriptedServer::withMode(ScriptedServer::Answer::Mode::trickle);
        // Far shorter than the wait of 1.5 s, so the limit has to cover the whole reply and not
        // just the silence between two pieces.
        trickle.delay = std::chrono::milliseconds(50);
        m_server->enqueue(trickle);
        // A named client, since the request goes on after the call that starts it. Its 1500 ms
        // come back as "1.5 s" in the expected reason.
        const Zantu slow = zantu(std::chrono::milliseconds(1500));
        LogCapture log;
        // Shared with the callback, so the place to write to still exists if the check below gives
        // up and leaves the function before the reply ends.
        const auto result = std::make_shared<std::optional<VimeoChaptersReply::Result>>();
        auto asking = slow.getVideoChapters(QStringLiteral("1"), {})
                          .then([result](const VimeoChaptersReply::Result &got) { *result = got; });
        // Runs the event loop meanwhile. A limit that never struck would fail here after 20 s,
        // where ask() would block for good.
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), 20000);
        QCOMPARE(describe(**result), QStringList{"error"});
        checkQuiet(log, QStringLiteral("no whole reply within 1.5 s"));
    }
};

QUORVEL_TEST_MAIN(TestVimeoChapters)
#include "tst_vimeo_chapters.moc"
