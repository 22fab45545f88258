// The lesson page's state: the Vimeo id taken from the lesson's link, the one resolution it
// starts, and the Loading state that only a non-empty list of renditions ends.
#include "domain/models/vimeo_link.h"
#include "log_capture.h"
#include "presentation/screens/videos/player/playing_video_state.h"
#include "scripted_server.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

class TestPlayingVideoState : public QObject
{
    Q_OBJECT

private:
    // Declared before the server, which is given a pointer into it, so the certificates are
    // destroyed after the server.
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;

    // The lesson's other requests (its chapters) go beside the renditions request, in either
    // order, so every request gets the one answer a test gives, and counts look at one path.
    void answer(const ScriptedServer::Answer &answer) { m_server->setDefaultAnswer(answer); }
    // Counts by path, since the total also includes the chapter requests.
    qsizetype requestsFor(const QByteArray &path) const
    {
        return std::count_if(m_server->requests().cbegin(), m_server->requests().cend(),
                             [&](const ScriptedServer::Request &r) { return r.path() == path; });
    }

    // Does by hand what the QML engine does for a page. The link is set before
    // componentComplete(), so that it is known when the resolution starts.
    std::unique_ptr<PlayingVideoState> openPage(const QString &url)
    {
        auto state = std::make_unique<PlayingVideoState>();
        state->setUrl(url);
        state->classBegin();
        state->componentComplete();
        return state;
    }

private slots:
    void initTestCase() { QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error())); }

    void init()
    {
        // A new server for each test starts with no recorded requests. The configuration is
        // written after listen() because it contains this server's own origin, and it names the
        // test's certificate authority so that the HTTPS connection is accepted.
        m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                    &m_certificates.trusted());
        QVERIFY(m_server->listen());
        TestEnvironment::writeConfig(
            {{QStringLiteral("vimeoApiBase"),
              m_server->origin().toString() + QStringLiteral("/vimeo/")},
             {QStringLiteral("vimeoAccessToken"),
              QStringLiteral("0123456789abcdef0123456789abcdef")},
             {QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath}});
    }

    void vimeoIdFromUrl_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        QTest::newRow("plain") << "https://vimeo.com/824000101"
                               << "824000101";
        QTest::newRow("sub-domain, path and query after")
            << "https://www.vimeo.com/76979871/abc?x=1"
            << "76979871";
        QTest::newRow("no scheme") << "vimeo.com/5"
                                   << "5";
        // This id is larger than a signed 64-bit integer can hold, so ids have to be kept as text.
        QTest::newRow("all consecutive digits") << "https://vimeo.com/12345678901234567890x"
                                                << "12345678901234567890";
        QTest::newRow("the first match wins") << "https://vimeo.com/1 https://vimeo.com/2"
                                              << "1";
        // The dot must be matched literally; as a bare regular expression dot it would accept the
        // X.
        QTest::newRow("any dot is not enough") << "https://vimeoXcom/824000101"
                                               << "";
        QTest::newRow("letters compared exactly") << "https://Vimeo.com/824000101"
                                                  << "";
        // The digits must follow "vimeo.com/" directly, and here "video/" stands between.
        QTest::newRow("a word after the slash (player link)")
            << "https://player.vimeo.com/video/824000101"
            << "";
        QTest::newRow("other site") << "https://youtube.com/824000101"
                                    << "";
        // These are the Arabic-Indic digits one and two, which QChar::isDigit() would accept.
        QTest::newRow("non-ASCII digits are not digits") << "https://vimeo.com/\u0661\u0662"
                                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void vimeoIdFromUrl()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        // The leading :: picks the free function under test; without it the name would mean this
        // test method.
        QCOMPARE(::vimeoIdFromUrl(link), id);
    }

    void renditionsEndLoadingSortedLowestFirst()
    {
        // The reply lists 720, 1080 and 360 out of order. The expected 360, 720, 1080 is an order
        // by number; sorted as text, 1080 would come first.
        answer(ScriptedServer::json(
            200, "{\"files\": [ {\"rendition\": \"720p\", \"link\": \"https://c/720\"}, "
                 "{\"rendition\": \"1080p\", \"link\": \"https://c/1080\"}, {\"rendition\": "
                 "\"360p\", \"link\": \"https://c/360\"}]}"));
        LogCapture log;
        auto page = openPage(QStringLiteral("https://vimeo.com/824000101"));
        QVERIFY(page->loading());
        // The spy can be attached after the page is opened, because the reply is handled only when
        // wait() runs the event loop.
        QSignalSpy arrived(page.get(), &PlayingVideoState::qualityUrlsChanged);
        QVERIFY(arrived.wait());
        QVERIFY(!page->loading());
        QStringList order;
        for (const VideoQalityUrl &rendition : page->qualityUrls())
            order << QString::number(rendition.quality());
        QCOMPARE(order, (QStringList{"360", "720", "1080"}));
        // The list made for the view has to follow the same order, lowest first.
        QCOMPARE(page->qualityUrlsForView().first().toMap().value("url").toString(),
                 QStringLiteral("https://c/360"));
        QVERIFY(log.lines().contains(QStringLiteral("quorvel.lesson: 3")));
        const QByteArray renditions("/vimeo/videos/824000101");
        QCOMPARE(requestsFor(renditions), 1);
        // Made once: completing again asks nothing more.
        const qsizetype asked = m_server->requests().size();
        page->componentComplete();
        QCOMPARE(m_server->requests().size(), asked);
    }

    void failureAndEmptyListsStayLoading_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        // The "adaptive" entry has no link and does not count as a rendition, so a non-empty
        // "files" list still gives 0.
        QTest::newRow("an empty list")
            << "https://vimeo.com/1" << QByteArray("{\"files\": [{\"rendition\": \"adaptive\"}]}")
            << "quorvel.lesson: 0";
        // The answer is sent with status 200, so the failure is recognised by the missing "files"
        // list and not by the HTTP status.
        QTest::newRow("an error reply")
            << "https://vimeo.com/1" << QByteArray("{\"error\": \"not found\"}")
            << "quorvel.vimeo: ===== VIMEO API ERROR: the reply holds no \"files\" list ==========";
        // A link without an id still leads to a request, whose reply ends in the same error line.
        QTest::newRow("a link without an id")
            << "https://example.com/lesson" << QByteArray("{\"error\": \"no id\"}")
            << "quorvel.vimeo: ===== VIMEO API ERROR: the reply holds no \"files\" list ==========";
    }

    void failureAndEmptyListsStayLoading()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        answer(ScriptedServer::json(200, body));
        LogCapture log;
        auto page = openPage(link);
        // Nothing changes on the page in these cases, so the log line is the only sign that the
        // reply was handled. Without this wait the checks below would pass before it had even
        // arrived.
        QTRY_VERIFY(log.lines().contains(line));
        QVERIFY(page->loading());
        QVERIFY(page->qualityUrlsForView().isEmpty());
    }

    void aReplyForAClosedPageIsDropped()
    {
        ScriptedServer::Answer late = ScriptedServer::json(
            200, "{\"files\": [{\"rendition\": \"360p\", \"link\": \"https://c/360\"}]}");
        // The delay leaves time to close the page while its request is still under way.
        late.delay = 300ms;
        answer(late);
        LogCapture log;
        auto page = openPage(QStringLiteral("https://vimeo.com/7"));
        // Closing the page before the request has reached the server would test a page that never
        // asked.
        QVERIFY(m_server->waitForRequests(1));
        page.reset();
        // The count is still printed; nothing else happens.
        QTRY_VERIFY(log.lines().contains(QStringLiteral("quorvel.lesson: 1")));
    }
};

QUORVEL_TEST_MAIN(TestPlayingVideoState)
#include "tst_playing_video_state.moc"
