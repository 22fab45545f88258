// The private video link resolver against a scripted HTTPS server: the address it asks, the
// headers it sends, how it reads the files of a reply, and the diagnostics of a failure.
#include "core/network/network_access.h"
#include "log_capture.h"
#include "scripted_server.h"
#include "test_environment.h"
#include "zantu.h"

#include <QCoro/QCoroTask>
#include <QTest>

namespace {

// Shared by the requests and the checks, so that the log is searched for exactly the text that was
// sent.
const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");

// "360 <link>" per rendition, or "error" for a failed resolution.
QStringList describe(const VimeoFilesReply::Result &result)
{
    // get_if returns null when the result holds the other alternative, the failure. A successful
    // reply without usable files gives an empty list instead, so the two outcomes stay
    // distinguishable in the comparisons.
    const auto *renditions = std::get_if<QList<VideoQalityUrl>>(&result);
    if (!renditions)
        return {QStringLiteral("error")};
    QStringList lines;
    for (const VideoQalityUrl &rendition : *renditions)
        lines << QString::number(rendition.quality()) + QLatin1Char(' ') + rendition.url();
    return lines;
}

} // namespace

class TestZantu : public QObject
{
    Q_OBJECT

private:
    // Declared before the server, which is given a pointer into it. Members are destroyed in
    // reverse order, so the server goes first.
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;

    VimeoFilesReply::Result resolve(const QString &id, const Zantu::Headers &headers)
    {
        // Built anew for each call, because every row has a new server whose origin may differ
        // from the last.
        const Zantu zantu(m_server->origin().resolved(QUrl(QStringLiteral("/vimeo/"))),
                          NetworkAccess::manager(), NetworkAccess::sslConfiguration());
        // waitFor() runs the event loop until the coroutine is done, so the resolver, a local
        // object, outlives the work it started.
        return QCoro::waitFor(zantu.getPrivateVimeoVideoQualityUrls(id, headers));
    }

    VimeoFilesReply::Result resolveWithToken(const QString &id)
    {
        return resolve(id, {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
        // Written before any test touches NetworkAccess, so that its TLS configuration can accept
        // the certificates of the scripted servers.
        TestEnvironment::writeConfig(
            {{QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath}});
    }

    void init()
    {
        // A new server per row starts with an empty script and no recorded requests, which the
        // request counts below depend on.
        m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                    &m_certificates.trusted());
        QVERIFY(m_server->listen());
    }

    void readsTheFilesOfTheReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");

        const QStringList error{QStringLiteral("error")};
        QTest::newRow("the reply's order is kept")
            << QByteArray("{\"files\": [{\"rendition\": \"720p\", \"link\": \"https://c/720\"}, "
                          "{\"rendition\": \"1080p\", \"link\": \"https://c/1080\"}, "
                          "{\"rendition\": \"360p\", \"link\": \"https://c/360\"}]}")
            << 200 << QStringList{"720 https://c/720", "1080 https://c/1080", "360 https://c/360"};
        // The quality is the number in front of the first "p". In "adaptive" that leaves "ada", in
        // "p720" nothing and in "7x20p" the text "7x20", none of them a number. A zero is skipped
        // too, and a missing or null label is treated like an empty one. Only "540p" remains.
        QTest::newRow("labels without a number before the first p are skipped")
            << QByteArray(
                   "{\"files\": [{\"rendition\": \"adaptive\", \"link\": \"https://c/hls\"}, "
                   "{\"rendition\": \"\", \"link\": \"https://c/empty\"}, {\"link\": "
                   "\"https://c/missing\"}, {\"rendition\": null, \"link\": \"https://c/null\"}, "
                   "{\"rendition\": \"0p\", \"link\": \"https://c/zero\"}, {\"rendition\": "
                   "\"p720\", \"link\": \"https://c/p\"}, {\"rendition\": \"7x20p\", \"link\": "
                   "\"https://c/x\"}, {\"rendition\": \"540p\", \"link\": \"https://c/540\"}]}")
            << 200 << QStringList{"540 https://c/540"};
        QTest::newRow("a label without p is a number as a whole")
            << QByteArray("{\"files\": [{\"rendition\": \"480\", \"link\": \"https://c/480\"}]}")
            << 200 << QStringList{"480 https://c/480"};
        // The label is judged before the link is looked at, so an entry that is skipped anyway
        // cannot fail the call for lack of a link.
        QTest::newRow("skipped labels need no link")
            << QByteArray("{\"files\": [{\"rendition\": \"adaptive\"}, {\"rendition\": \"240p\", "
                          "\"link\": \"https://c/240\"}]}")
            << 200 << QStringList{"240 https://c/240"};
        QTest::newRow("equal labels are both kept")
            << QByteArray("{\"files\": [{\"rendition\": \"720p\", \"link\": \"https://c/a\"}, "
                          "{\"rendition\": \"720p\", \"link\": \"https://c/b\"}]}")
            << 200 << QStringList{"720 https://c/a", "720 https://c/b"};
        // The reply was read correctly, so this is an empty list and not a failure.
        QTest::newRow("only unusable labels give an empty list")
            << QByteArray(
                   "{\"files\": [{\"rendition\": \"adaptive\", \"link\": \"https://c/hls\"}]}")
            << 200 << QStringList{};
        // What counts is the body: with a readable list of files even a 404 gives a result.
        QTest::newRow("the status is not examined")
            << QByteArray("{\"files\": [{\"rendition\": \"360p\", \"link\": \"https://c/360\"}]}")
            << 404 << QStringList{"360 https://c/360"};
        // Unlike null, a number as the label is an error, and it discards the 360p entry read
        // before it as well.
        QTest::newRow("a numeric rendition fails the whole call")
            << QByteArray("{\"files\": [{\"rendition\": \"360p\", \"link\": \"https://c/360\"}, "
                          "{\"rendition\": 720, \"link\": \"https://c/720\"}]}")
            << 200 << error;
        QTest::newRow("a usable label without link fails the whole call")
            << QByteArray("{\"files\": [{\"rendition\": \"360p\", \"link\": \"https://c/360\"}, "
                          "{\"rendition\": \"720p\"}]}")
            << 200 << error;
        QTest::newRow("a link that is not text fails the whole call")
            << QByteArray("{\"files\": [{\"rendition\": \"720p\", \"link\": 7}]}") << 200 << error;
        QTest::newRow("an element that is not an object fails")
            << QByteArray("{\"files\": [3]}") << 200 << error;
        // Fails for want of a list of files and not because of the 401, in line with the row about
        // the status above.
        QTest::newRow("no files list (an error reply)")
            << QByteArray("{\"error\": \"Unauthorized\"}") << 401 << error;
        QTest::newRow("files that are not a list")
            << QByteArray("{\"files\": {\"rendition\": \"360p\"}}") << 200 << error;
        QTest::newRow("a list at the top") << QByteArray("[{\"files\": []}]") << 200 << error;
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << error;
    }

    void readsTheFilesOfTheReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        m_server->enqueue(ScriptedServer::json(status, body));
        QCOMPARE(describe(resolveWithToken(QStringLiteral("824000101"))), expected);
    }

    void asksTheVideoWithExactlyTheGivenHeaders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("an id") << QStringLiteral("824000101")
                               << QByteArray("/vimeo/videos/824000101");
        // The address then simply ends after "videos/", and the request is still sent.
        QTest::newRow("an empty id is not rejected") << QString() << QByteArray("/vimeo/videos/");
    }

    void asksTheVideoWithExactlyTheGivenHeaders()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, path);
        // An empty list is enough here, because only the request is examined.
        m_server->enqueue(ScriptedServer::json(200, "{\"files\": []}"));
        resolveWithToken(id);
        QCOMPARE(m_server->requests().size(), 1);
        const ScriptedServer::Request &request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, path);
        // Exactly one, so the header given by the caller is neither lost nor sent twice.
        QCOMPARE(request.headerCount("Authorization"), 1);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
        // Beside it only what HTTP itself needs.
        const QList<QByteArray> transport{
            "host",       "connection",   "accept-encoding", "accept-language",
            "user-agent", "authorization"};
        // HTTP header names are not case-sensitive, so they are lowered before the lookup. A
        // header outside the list fails the test and is named in the message.
        for (const auto &[name, value] : request.headers)
            QVERIFY2(transport.contains(name.toLower()), name.constData());
    }

    void aFailureWritesItsDiagnostics_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("errorLine");
        QTest::addColumn<bool>("corsLine");
        QTest::newRow("no files") << QByteArray("{}")
                                  << QStringLiteral("===== VIMEO API ERROR: the reply holds no "
                                                    "\"files\" list ==========")
                                  << false;
        // The label is usable, since 720 stands before its first "p", so the missing link fails
        // the call. The error text quotes the label and in this way comes to contain
        // "XMLHttpRequest", which is what brings out the additional CORS line.
        QTest::newRow("an error naming XMLHttpRequest")
            << QByteArray("{\"files\": [{\"rendition\": \"720pXMLHttpRequest\"}]}")
            << QStringLiteral("===== VIMEO API ERROR: the \"link\" of rendition "
                              "720pXMLHttpRequest is missing or not text ==========")
            << true;
    }

    void aFailureWritesItsDiagnostics()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, errorLine);
        QFETCH(bool, corsLine);
        m_server->enqueue(ScriptedServer::json(200, body));
        // Has to exist before the call, so that the lines written during it are captured.
        LogCapture log;
        QCOMPARE(describe(resolveWithToken(QStringLiteral("1"))), QStringList{"error"});
        const QString cors = QStringLiteral(
            "quorvel.vimeo: (INFO) To play vimeo video in WEB, Please enable CORS in your browser");
        const QStringList lines = log.lines();
        // The whole line is compared, including the category in front. A missing line gives -1,
        // and the captured log is then printed.
        const qsizetype error = lines.indexOf(QStringLiteral("quorvel.vimeo: ") + errorLine);
        QVERIFY2(error >= 0, qPrintable(log.text()));
        QCOMPARE(lines.indexOf(cors) >= 0, corsLine);
        // The hint about the browser comes before the error it belongs to.
        if (corsLine)
            QVERIFY(lines.indexOf(cors) < error);
        // The token went out with this request, but it must not appear anywhere in the log.
        QVERIFY(!log.text().contains(token));
    }

    void aRedirectToAnotherOriginIsNotFollowed()
    {
        // This server uses the same trusted certificates and has a valid answer ready. If the
        // redirect were followed, the result would be an empty list, so "error" cannot come from a
        // failed connection or an unreadable reply.
        ScriptedServer elsewhere(ScriptedServer::Transport::https, &m_certificates.trusted());
        QVERIFY(elsewhere.listen());
        elsewhere.setDefaultAnswer(ScriptedServer::json(200, "{\"files\": []}"));
        ScriptedServer::Answer redirect;
        redirect.status = 302;
        redirect.headers = {{"Location", elsewhere.origin().toEncoded() + "/vimeo/videos/1"}};
        m_server->enqueue(redirect);
        QCOMPARE(describe(resolveWithToken(QStringLiteral("1"))), QStringList{"error"});
        // The other server saw no request at all, so the token did not reach it either.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void aRedirectWithinTheOriginIsFollowed()
    {
        ScriptedServer::Answer redirect;
        redirect.status = 301;
        // A path without a host stays on the same server, so the second request goes to the next
        // answer in the same script.
        redirect.headers = {{"Location", "/vimeo/videos/2"}};
        m_server->enqueue(redirect);
        m_server->enqueue(ScriptedServer::json(
            200, "{\"files\": [{\"rendition\": \"360p\", \"link\": \"https://c/360\"}]}"));
        QCOMPARE(describe(resolveWithToken(QStringLiteral("1"))), QStringList{"360 https://c/360"});
        QCOMPARE(m_server->requests().size(), 2);
        // The token is sent again after the redirect, since the origin has not changed.
        QCOMPARE(m_server->requests().last().header("Authorization"),
                 QByteArray("Bearer ") + token.toUtf8());
    }

    void anOversizedReplyFails()
    {
        m_server->enqueue(ScriptedServer::json(200, "{\"files\": [], \"pad\": \"" +
                                                        QByteArray(2 * Zantu::maxReplyBytes, 'x') +
                                                        "\"}"));
        LogCapture log;
        QCOMPARE(describe(resolveWithToken(QStringLiteral("1"))), QStringList{"error"});
        QVERIFY2(log.lines().contains(QStringLiteral(
                     "quorvel.vimeo: ===== VIMEO API ERROR: the reply is larger than 4194304 "
                     "bytes ==========")),
                 qPrintable(log.text()));
    }

    // The wait is for the whole reply: one that keeps trickling in is cut off when it is up.
    void aTricklingReplyFailsWhenTheWaitIsUp()
    {
        ScriptedServer::Answer trickle =
            ScriptedServer::withMode(ScriptedServer::Answer::Mode::trickle);
        trickle.delay = std::chrono::milliseconds(50);
        m_server->enqueue(trickle);
        const Zantu zantu(m_server->origin().resolved(QUrl(QStringLiteral("/vimeo/"))),
                          NetworkAccess::manager(), NetworkAccess::sslConfiguration(),
                          std::chrono::milliseconds(1500));
        LogCapture log;
        const auto result = std::make_shared<std::optional<VimeoFilesReply::Result>>();
        auto resolving = zantu.getPrivateVimeoVideoQualityUrls(QStringLiteral("1"), {})
                             .then([result](const VimeoFilesReply::Result &got) { *result = got; });
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), 20000);
        QCOMPARE(describe(**result), QStringList{"error"});
        QVERIFY2(log.lines().contains(QStringLiteral(
                     "quorvel.vimeo: ===== VIMEO API ERROR: no whole reply within 1.5 s "
                     "==========")),
                 qPrintable(log.text()));
    }
};

QUORVEL_TEST_MAIN(TestZantu)
#include "tst_zantu.moc"
