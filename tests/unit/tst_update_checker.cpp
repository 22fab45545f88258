/*
 * Checks the update check from both ends: AppcastParser turning feed bytes into versions and
 * download links, and UpdateChecker fetching a feed and announcing a newer version. The parser
 * tests work on documents built in memory, while the network tests set a feed URL, start a check
 * and wait for checkFinished, whose first argument tells success from failure. All checker tests
 * share the one UpdateChecker::instance(), so its feed URL, running version, hold state and memory
 * of announced versions carry over from one test to the next.
 */
#include "core/update/appcast/appcast_parser.h"
#include "core/update/update_checker.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Builds a feed with one item per version, in the order given, so a test can address items by
// index. The version stands in the enclosure's attribute and again in its URL, which ties each
// link to its version.
QByteArray feed(const QStringList &versions)
{
    QByteArray items;
    for (const QString &version : versions) {
        items += "<item><title>Quorvel " + version.toUtf8() +
                 "</title><enclosure url=\"https://downloads.example/quorvel-" + version.toUtf8() +
                 ".tar.gz\" sparkle:version=\"" + version.toUtf8() +
                 "\" length=\"1\" type=\"application/octet-stream\"/></item>";
    }
    return "<?xml version=\"1.0\"?><rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel>"
           "<title>Quorvel</title>" +
           items + "</channel></rss>";
}

} // namespace

class TestUpdateChecker : public QObject
{
    Q_OBJECT

private slots:
    void parsesVersionsAndLinks()
    {
        const auto items = AppcastParser::parse(feed({"1.2.0", "0.9"}));
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QCOMPARE(items->at(0).version, QVersionNumber(1, 2, 0));
        QCOMPARE(items->at(0).downloadUrl, QUrl("https://downloads.example/quorvel-1.2.0.tar.gz"));
    }

    void versionInItsOwnElement()
    {
        // Here the version and the link are elements of their own and there is no enclosure. The
        // sparkle prefix is bound to another namespace URI than in feed(), and the version must be
        // read all the same.
        const auto items = AppcastParser::parse(
            "<rss xmlns:sparkle=\"s\"><channel><item><sparkle:version>2.0.1</sparkle:version>"
            "<link>https://example.com/get</link></item></channel></rss>");
        QVERIFY(items);
        QCOMPARE(items->size(), 1);
        QCOMPARE(items->at(0).version, QVersionNumber(2, 0, 1));
        QCOMPARE(items->at(0).downloadUrl, QUrl("https://example.com/get"));
    }

    void rejectsWhatIsNotAFeed_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("empty") << QByteArray();
        // Well-formed XML, so it must be refused for not being a feed, unlike the next row, which
        // is refused because its elements are never closed.
        QTest::newRow("html") << QByteArray("<html><body>502</body></html>");
        QTest::newRow("broken xml") << QByteArray("<rss><channel><item>");
        QTest::newRow("json") << QByteArray("{\"version\": \"9\"}");
    }

    void rejectsWhatIsNotAFeed()
    {
        QFETCH(QByteArray, document);
        QVERIFY(!AppcastParser::parse(document));
    }

    // The download link is handed to the browser: https only.
    void onlyHttpsDownloadLinksAreKept_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("kept");
        // The spaces around the link are part of the case: they must be trimmed before the URL is
        // judged and kept.
        QTest::newRow("https") << QStringLiteral(" https://example.com/get?v=3 ")
                               << QUrl(QStringLiteral("https://example.com/get?v=3"));
        QTest::newRow("plain http") << QStringLiteral("http://example.com/get") << QUrl();
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << QUrl();
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QUrl();
        QTest::newRow("no host") << QStringLiteral("https:///get") << QUrl();
        QTest::newRow("relative") << QStringLiteral("/get") << QUrl();
        QTest::newRow("credentials inside") << QStringLiteral("https://u:p@example.com/") << QUrl();
    }
    void onlyHttpsDownloadLinksAreKept()
    {
        QFETCH(QString, link);
        QFETCH(QUrl, kept);
        // Each link is tried in both places a feed can carry it, the enclosure's url attribute and
        // the link element, so the https rule cannot hold for one and be missed in the other.
        for (const QString &item :
             {QStringLiteral("<enclosure url=\"%1\" sparkle:version=\"3\"/>"),
              QStringLiteral("<sparkle:version>3</sparkle:version><link>%1</link>")}) {
            const QString document =
                QStringLiteral("<rss xmlns:sparkle=\"s\"><channel><item>%1</item></channel></rss>")
                    .arg(item.arg(link.toHtmlEscaped()));
            const auto items = AppcastParser::parse(document.toUtf8());
            QVERIFY(items);
            // A refused link does not drop its item: the version is still reported, with an empty
            // downloadUrl.
            QCOMPARE(items->size(), 1);
            QCOMPARE(items->at(0).downloadUrl, kept);
        }
    }

    // The feed lives at the back-end's origin; a redirect elsewhere fails the check before
    // anything reaches the other server.
    void aFeedRedirectToAnotherOriginFails()
    {
        ScriptedBackend backend;
        QString why;
        QVERIFY2(backend.start(&why), qPrintable(why));
        // The second server speaks https with the trusted certificate, so a connection to it would
        // succeed. That leaves the change of origin as the reason for the failure.
        ScriptedServer elsewhere(ScriptedServer::Transport::https,
                                 &backend.certificates().trusted());
        QVERIFY(elsewhere.listen());
        QUrl target = elsewhere.origin();
        target.setPath(QStringLiteral("/appcast.xml"));
        ScriptedServer::Answer redirect = ScriptedServer::text(302, "");
        redirect.headers.append({"Location", target.toEncoded()});
        backend.server().enqueue(redirect);

        UpdateChecker *checker = UpdateChecker::instance();
        QUrl feed = backend.server().origin();
        feed.setPath(QStringLiteral("/appcast.xml"));
        checker->setFeedUrl(feed);
        // The spy is connected before the check starts, so an early signal is not lost.
        QSignalSpy finished(checker, &UpdateChecker::checkFinished);
        checker->checkInBackground();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(backend.server().requests().size(), 1);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void newerThanComparesNumerically()
    {
        const auto items = *AppcastParser::parse(feed({"1.10.0", "1.9.9", "1.0.0", "0.9"}));
        // Compared as text, 1.10.0 would sort below 1.2 and be missed. By number, 10 and 9 are
        // both above 2, so 1.10.0 and 1.9.9 are returned.
        const auto newer = AppcastParser::newerThan(items, QVersionNumber(1, 2));
        QCOMPARE(newer.size(), 2);
        QCOMPARE(newer.at(0).version, QVersionNumber(1, 10, 0));
        // QVersionNumber's own comparison ranks 1.10.0 above 1.10 because it has one more segment.
        // The empty result requires that trailing zeros do not count as an update.
        QVERIFY(AppcastParser::newerThan(items, QVersionNumber(1, 10)).isEmpty());
    }

    // A real request against a loopback server that is not HTTPS: the check fails, only logs,
    // and tells the user nothing.
    void aFailedCheckIsOnlyLogged()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, &server, [&server] {
            QTcpSocket *socket = server.nextPendingConnection();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        });
        UpdateChecker *checker = UpdateChecker::instance();
        // The port is the free one the system gave to listen(). The https scheme makes the client
        // open a TLS handshake, which the plain HTTP answer breaks.
        checker->setFeedUrl(
            QUrl(QStringLiteral("https://127.0.0.1:%1/appcast.xml").arg(server.serverPort())));
        QSignalSpy told(checker, &UpdateChecker::updateAvailable);
        QSignalSpy finished(checker, &UpdateChecker::checkFinished);
        checker->checkInBackground();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(told.size(), 0);
    }

    // A check asked for while held goes out once, on release, and none is made up when none
    // was asked for. (A feed that is not https fails the check at once, without a request.)
    void aHeldCheckWaitsForTheRelease()
    {
        UpdateChecker *checker = UpdateChecker::instance();
        checker->setFeedUrl(QUrl("http://plain.example/appcast.xml"));
        QSignalSpy finished(checker, &UpdateChecker::checkFinished);
        checker->holdChecks();
        checker->checkInBackground();
        checker->checkInBackground();
        QCOMPARE(finished.size(), 0);
        // Both requests made during the hold collapse into one check. Its result is counted
        // without running the event loop, so a refused feed URL has to be reported inside the
        // call. This release also leaves the shared checker free for the tests that follow.
        checker->releaseChecks();
        QCOMPARE(finished.size(), 1);
        checker->releaseChecks();
        QCOMPARE(finished.size(), 1);
        checker->checkInBackground();
        QCOMPARE(finished.size(), 2);
    }

    void scheduledEveryHour()
    {
        UpdateChecker *checker = UpdateChecker::instance();
        checker->setFeedUrl(QUrl("http://plain.example/appcast.xml"));
        checker->setCheckInterval(std::chrono::seconds(3600));
        // The timer counts in milliseconds, so 3600 s becomes 3,600,000. Only its settings are
        // read; the test does not wait for it to fire.
        QCOMPARE(checker->scheduleTimer().interval(), 3600 * 1000);
        QVERIFY(checker->scheduleTimer().isActive());
    }

    void toldOncePerNewerVersion()
    {
        UpdateChecker *checker = UpdateChecker::instance();
        checker->setRunningVersion(QVersionNumber(1, 0, 0));
        QSignalSpy told(checker, &UpdateChecker::updateAvailable);

        // Feeds are handed over directly, without a request. The running version 1.0.0 is not
        // newer than itself, the first 1.1.0 is announced, and the repeated one is not. A later
        // 1.2.0 is announced again, so the checker remembers which version it told, not merely
        // that it told one.
        checker->handleFeed(feed({"1.0.0"}));
        checker->handleFeed(feed({"1.1.0", "1.0.0"}));
        checker->handleFeed(feed({"1.1.0", "1.0.0"}));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toString(), QString("1.1.0"));
        QCOMPARE(told.at(0).at(1).toUrl(), QUrl("https://downloads.example/quorvel-1.1.0.tar.gz"));

        checker->handleFeed(feed({"1.2.0", "1.1.0"}));
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.at(1).at(0).toString(), QString("1.2.0"));
    }
};

QUORVEL_TEST_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
