/*
 * Feeds a table of poster values to posterSource and compares each answer with the QUrl that may
 * go on to be loaded. The first function fills the rows, and QtTest then runs the second one once
 * per row, fetching both columns by name. A refused value is expected to come back as an empty
 * QUrl, so a caller can tell it from an accepted one without a separate flag.
 */
#include "presentation/screens/videos/posters/poster_source.h"
#include "test_environment.h"

#include <QTest>

// Posters come from the back-end's answers: only web addresses may reach the image loader.
class TestPosterSource : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAddressesAreLoaded_data()
    {
        QTest::addColumn<std::optional<QString>>("poster");
        QTest::addColumn<QUrl>("loaded");
        // A default-constructed QUrl is empty; each row that expects a refusal compares with it.
        const QUrl none;
        QTest::newRow("https") << std::optional<QString>(
                                      QStringLiteral("https://cdn.example.org/p/1.jpg"))
                               << QUrl(QStringLiteral("https://cdn.example.org/p/1.jpg"));
        QTest::newRow("https with port")
            << std::optional<QString>(QStringLiteral("https://127.0.0.1:8443/media/poster-1.jpg"))
            << QUrl(QStringLiteral("https://127.0.0.1:8443/media/poster-1.jpg"));
        // Plain http could be read or swapped on the way.
        QTest::newRow("http") << std::optional<QString>(
                                     QStringLiteral("http://127.0.0.1:8443/media/poster-1.jpg"))
                              << none;
        QTest::newRow("credentials inside")
            << std::optional<QString>(QStringLiteral("https://user:pw@cdn.example.org/p.jpg"))
            << none;
        // The user name here is present but empty, so a check that only looks for a non-empty user
        // name would accept the address. The row expects a refusal.
        QTest::newRow("an empty user name")
            << std::optional<QString>(QStringLiteral("https://@cdn.example.org/p.jpg")) << none;
        // QUrl lower-cases the scheme when it parses, so the accepted address compares equal to
        // the lower-case form.
        QTest::newRow("upper-case scheme")
            << std::optional<QString>(QStringLiteral("HTTPS://cdn.example.org/a.png"))
            << QUrl(QStringLiteral("https://cdn.example.org/a.png"));
        // This row has no value at all, while the next one holds a null string; both must end as
        // the empty URL.
        QTest::newRow("absent") << std::optional<QString>() << none;
        QTest::newRow("empty") << std::optional<QString>(QString()) << none;
        QTest::newRow("local file")
            << std::optional<QString>(QStringLiteral("file:///etc/passwd")) << none;
        QTest::newRow("resource") << std::optional<QString>(
                                         QStringLiteral("qrc:/Quorvel/assets/json/error.json"))
                                  << none;
        QTest::newRow("data") << std::optional<QString>(
                                     QStringLiteral("data:image/png;base64,iVBORw0KGgo="))
                              << none;
        QTest::newRow("ftp") << std::optional<QString>(QStringLiteral("ftp://example.org/p.jpg"))
                             << none;
        QTest::newRow("relative path")
            << std::optional<QString>(QStringLiteral("/media/poster-1.jpg")) << none;
        // Three slashes leave the host empty, so the https scheme alone is not enough to pass.
        QTest::newRow("no host") << std::optional<QString>(QStringLiteral("https:///p.jpg"))
                                 << none;
        QTest::newRow("malformed")
            << std::optional<QString>(QStringLiteral("https://exa mple.org/p.jpg")) << none;
    }
    void onlyWebAddressesAreLoaded()
    {
        QFETCH(std::optional<QString>, poster);
        QFETCH(QUrl, loaded);
        QCOMPARE(posterSource(poster), loaded);
    }
};

QUORVEL_TEST_MAIN(TestPosterSource)
#include "tst_poster_source.moc"
