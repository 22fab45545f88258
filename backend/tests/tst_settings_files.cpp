/*
 * Checks parseSettings() on INI text held in memory, and clientSettingsText() by writing its
 * result to a temporary file and reading that with QSettings. Everything starts from one valid
 * text: the first test parses it as it is, the refusal rows append an override, and the last test
 * replaces the CA path after parsing. Each slot ending in _data fills a table, and the slot of the
 * same name runs once per row.
 */
#include "client_settings_file.h"
#include "settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel::backend;

namespace {

// Must stay valid by itself, or the refusal rows would report some other key. The final newline
// matters too, because the rows append a section header directly after it.
const char *goodSettings = "[server]\nport=8443\ndata_dir=data\n"
                           "[vimeo]\naccess_token=0123456789abcdef0123456789abcdef\n"
                           "[accounts]\nstudent_email=s@example.com\nstudent_password=secret1\n"
                           "admin_email=a@example.com\nadmin_password=secret2\n";

} // namespace

// The server's own settings file, and the client's settings file it writes.
class SettingsFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void relativePathsFollowTheSettingsFile()
    {
        std::string error;
        const auto settings = parseSettings(goodSettings, "/srv/quorvel", error);
        // An empty result carries its reason in error; QFAIL returns, so settings is not
        // dereferenced below.
        if (!settings)
            QFAIL(error.c_str());
        QCOMPARE(settings->port, 8443);
        // data_dir=data is joined to the directory given as second argument, and the CA path
        // follows from the data directory without a key of its own.
        QCOMPARE(settings->dataDir.string(), std::string("/srv/quorvel/data"));
        QCOMPARE(settings->caCertificate.string(), std::string("/srv/quorvel/data/tls/ca.pem"));
        QCOMPARE(settings->student.password, std::string("secret1"));
        QVERIFY(settings->admin.email == "a@example.com");
    }

    // Each row holds the INI text to append and the key that the error must begin with.
    void refusedSettings_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("key");
        QTest::newRow("public host") << "[server]\nhost=0.0.0.0\n"
                                     << "server.host";
        // 70000 is above 65535, the highest TCP port.
        QTest::newRow("port out of range") << "[server]\nport=70000\n"
                                           << "server.port";
        // The same 32 digits as the good token, so only the letter case can cause the refusal.
        QTest::newRow("token in capitals")
            << "[vimeo]\naccess_token=0123456789ABCDEF0123456789ABCDEF\n"
            << "vimeo.access_token";
        QTest::newRow("token too short") << "[vimeo]\naccess_token=abc\n"
                                         << "vimeo.access_token";
        // An empty later value counts as an override; it does not fall back to secret1.
        QTest::newRow("no student password") << "[accounts]\nstudent_password=\n"
                                             << "accounts.student_password";
        QTest::newRow("short admin password") << "[accounts]\nadmin_password=abc\n"
                                              << "accounts.admin_password";
        QTest::newRow("version with markup") << "[appcast]\nversion=1<script>\n"
                                             << "appcast.version";
        // Two images of 100000 bytes need 200000, more than the 150000 allowed for the request.
        QTest::newRow("request limit below two images")
            << "[limits]\nmax_image_bytes=100000\nmax_request_bytes=150000\n"
            << "limits.max_request_bytes";
    }
    void refusedSettings()
    {
        QFETCH(QString, change);
        QFETCH(QString, key);
        std::string error;
        // Later lines win, so appending a section overrides the good value.
        const auto settings =
            parseSettings(std::string(goodSettings) + change.toStdString(), "/srv", error);
        QVERIFY(!settings);
        // Checking the key shows that the row was refused for its own fault; the wording after the
        // key is left open.
        QVERIFY2(QString::fromStdString(error).startsWith(key), error.c_str());
    }

    // Qt must read back exactly what was meant, also for paths that INI
    // syntax would otherwise split or cut.
    void clientSettingsReadBackByQt_data()
    {
        QTest::addColumn<QString>("caPath");
        QTest::newRow("plain") << "/home/u/.local/share/quorvel-backend/tls/ca.pem";
        // QSettings splits an unquoted value at commas into a list, and toString() on a list of
        // two gives an empty string.
        QTest::newRow("comma") << "/tmp/a,b/ca.pem";
        QTest::newRow("space and semicolon") << "/tmp/my data; x/ca.pem";
        // The raw string holds real quotes and one backslash, both of which have a meaning in INI
        // values and need escaping.
        QTest::newRow("quote and backslash") << R"(/tmp/"q"\/ca.pem)";
        QTest::newRow("equals and hash") << "/tmp/a=b#c/ca.pem";
    }
    void clientSettingsReadBackByQt()
    {
        QFETCH(QString, caPath);
        std::string error;
        auto settings = parseSettings(goodSettings, "/srv", error);
        if (!settings)
            QFAIL(error.c_str());
        // Set directly on the parsed settings, so the awkward path is tested in the writer and not
        // in parseSettings().
        settings->caCertificate = caPath.toStdString();
        const QTemporaryDir dir;
        QFile file(dir.filePath("client.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QByteArray::fromStdString(clientSettingsText(*settings, "https://127.0.0.1:4433")));
        // Closing flushes the buffered text to disk before QSettings opens the file by name.
        file.close();

        const QSettings read(file.fileName(), QSettings::IniFormat);
        // The keys are read without a group, so the client's file must hold them outside any named
        // section.
        QCOMPARE(read.value("backendOrigin").toString(), QString("https://127.0.0.1:4433"));
        QCOMPARE(read.value("updateFeedUrl").toString(),
                 QString("https://127.0.0.1:4433/appcast.xml"));
        // The origin is passed without a trailing slash, while this base must end in one.
        QCOMPARE(read.value("vimeoApiBase").toString(), QString("https://127.0.0.1:4433/vimeo/"));
        QCOMPARE(read.value("vimeoAccessToken").toString(),
                 QString("0123456789abcdef0123456789abcdef"));
        // Neither the good text nor the origin mentions this page, so the value is a default.
        QCOMPARE(read.value("makerPage").toString(), QString("https://veldra.example/"));
        QCOMPARE(read.value("extraCaCertificates").toString(), caPath);
    }
};

QTEST_GUILESS_MAIN(SettingsFilesTest)
#include "tst_settings_files.moc"
