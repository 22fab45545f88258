/*
 * Gives DownloadTransfer::linkExpired links with and without a time in their query, and passes the
 * current time as an argument, so the results don't depend on the clock.
 */
#include "presentation/downloads/download_transfer.h"

#include <QTest>

// A link that says in its query when it stops working is not tried past that time: the
// lesson's renditions are asked again first.
class DownloadLinkExpiryTest : public QObject
{
    Q_OBJECT

private slots:
    void linkExpired_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("expired");
        // The same number is passed to linkExpired() in the test below; changing only one of them
        // would shift the rows around the limit.
        const qint64 now = 1'800'000'000;
        QTest::newRow("expires passed")
            << QStringLiteral("https://h/v.mp4?expires=%1&signature=ab").arg(now - 1) << true;
        // The limit itself counts as expired.
        QTest::newRow("expires now")
            << QStringLiteral("https://h/v.mp4?expires=%1").arg(now) << true;
        QTest::newRow("expires ahead")
            << QStringLiteral("https://h/v.mp4?expires=%1").arg(now + 60) << false;
        QTest::newRow("exp passed")
            << QStringLiteral("https://h/v.mp4?s=x&exp=%1").arg(now - 60) << true;
        // Without a readable time, the link counts as still good.
        QTest::newRow("no time") << QStringLiteral("https://h/media/signed/1/ab/v.mp4") << false;
        QTest::newRow("not a number") << QStringLiteral("https://h/v.mp4?expires=soon") << false;
    }
    void linkExpired()
    {
        QFETCH(QString, link);
        QFETCH(bool, expired);
        QCOMPARE(DownloadTransfer::linkExpired(link, 1'800'000'000), expired);
    }
};

QTEST_GUILESS_MAIN(DownloadLinkExpiryTest)
#include "tst_download_link_expiry.moc"
