/*
 * Reads the client.ini and origin files in the fixture directory and checks that they agree with
 * each other and with the server now running. The first test follows the client's path: it takes
 * the origin, certificate, API base and token from the file, then uses them for real requests.
 * Nothing is started or written here, so the server must already be up.
 */
#include "backend_instance.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrl>

using namespace quorvel::backend::testing;

// The shared server that the start script brought up: its client.ini must be
// all the client needs. Read-only, as the client's tests use the same server.
class FixtureSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void clientSettingsPointAtTheRunningServer()
    {
        const QSettings client(fixtureDir() + "/client.ini", QSettings::IniFormat);
        const QUrl origin(client.value("backendOrigin").toString());
        QCOMPARE(origin.scheme(), QString("https"));
        QCOMPARE(origin.host(), QString("127.0.0.1"));
        // QUrl gives -1 when the address names no port, so this demands an explicit one. The
        // client below connects to it.
        QVERIFY(origin.port() > 0);
        QCOMPARE(client.value("updateFeedUrl").toString(), origin.toString() + "/appcast.xml");
        QCOMPARE(client.value("vimeoApiBase").toString(), origin.toString() + "/vimeo/");
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$")
                    .match(client.value("vimeoAccessToken").toString())
                    .hasMatch());
        QVERIFY(QUrl(client.value("makerPage").toString()).isValid());
        const QFileInfo ca(client.value("extraCaCertificates").toString());
        // An absolute path works whatever directory the client is started from.
        QVERIFY(ca.isAbsolute() && ca.isReadable());

        httplib::SSLClient http("127.0.0.1", origin.port());
        // The authority from the file and verification are both set before the first request, so
        // the handshake itself proves that the certificate matches this server.
        http.set_ca_cert_path(ca.filePath().toStdString().c_str());
        http.enable_server_certificate_verification(true);
        const auto feed = http.Get("/appcast.xml");
        // A failed connection or handshake leaves no response to read, so this check comes before
        // the status and reports the transport error.
        QVERIFY2(feed, httplib::to_string(feed.error()).c_str());
        QCOMPARE(feed->status, 200);

        // The first free lesson resolves through the stand-in with the token from the file.
        const auto lessons = jsonOf(http.Get("/api/v1/free-videos?page=1", bearer("")));
        const std::string url = lessons["data"][0]["url"];
        const std::string id = url.substr(url.rfind('/') + 1);
        // The base ends with a slash, so its path "/vimeo/" joins directly to "videos/" and the
        // id.
        const auto videoPath =
            QUrl(client.value("vimeoApiBase").toString()).path().toStdString() + "videos/" + id;
        const auto video = jsonOf(
            http.Get(videoPath, bearer(client.value("vimeoAccessToken").toString().toStdString())));
        QVERIFY(video["files"].is_array());
        QCOMPARE(video["files"].size(), std::size_t(4));
    }

    void originFileMatches()
    {
        QFile origin(fixtureDir() + "/origin");
        QVERIFY(origin.open(QIODevice::ReadOnly));
        const QSettings client(fixtureDir() + "/client.ini", QSettings::IniFormat);
        // Trimming drops a line end after the address in the file.
        QCOMPARE(QString::fromUtf8(origin.readAll().trimmed()),
                 client.value("backendOrigin").toString());
    }
};

QTEST_GUILESS_MAIN(FixtureSettingsTest)
#include "tst_fixture_settings.moc"
