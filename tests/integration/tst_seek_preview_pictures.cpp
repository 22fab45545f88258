#include "core/media/player/seek_preview.h"
#include "log_capture.h"
#include "player_stage.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr qint64 second = 1'000'000;
constexpr qint64 clipLength = 110 * second;
constexpr int loadMs = 20000;

// How far apart two pictures are: the mean difference of their pixels' channels.
double difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// The seek bar's pictures made by their own engine from the reference back-end's clips over
// HTTPS: the moment asked for, at the box's size, the neighbours made while the pointer rests,
// and links that may not be read.
class TestSeekPreviewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(TestEnvironment::useReferenceBackend());
    }

    void thePictureOfEachMomentAndItsNeighbours()
    {
        SeekPreview preview;
        preview.setLink(PlayerStage::clip(360).toString());
        QVERIFY(preview.available());
        preview.point(27 * second, clipLength);
        QTRY_VERIFY_WITH_TIMEOUT(preview.ready(), loadMs);
        const QImage early = preview.picture();
        QCOMPARE(early.size(), QSize(160, 90));
        // Resting there, the points either side follow (three each way), and no more.
        QTRY_COMPARE_WITH_TIMEOUT(preview.decodedCount(), 7, loadMs);

        preview.point(83 * second, clipLength);
        QTRY_VERIFY_WITH_TIMEOUT(preview.ready(), loadMs);
        const QImage late = preview.picture();
        // The clips' clock runs: two moments a minute apart are different pictures.
        QVERIFY2(difference(early, late) > 0.5,
                 qPrintable(QString::number(difference(early, late))));

        // A moment already seen is there at once, unchanged.
        preview.point(26 * second, clipLength);
        QVERIFY(preview.ready());
        QCOMPARE(preview.picture().cacheKey(), early.cacheKey());

        preview.leave();
        QVERIFY(!preview.ready());
    }

    void linksThatMayNotBeRead_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1/media/clip-360.mp4");
        QTest::newRow("a file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("no scheme") << QStringLiteral("/media/clip-360.mp4");
    }

    void linksThatMayNotBeRead()
    {
        QFETCH(QString, link);
        LogCapture log;
        SeekPreview preview;
        preview.setLink(link);
        QVERIFY(!preview.available());
        preview.point(10 * second, clipLength);
        QVERIFY(!preview.ready());
        QVERIFY(log.text().contains(QStringLiteral("no previews of a link that is not https")));
    }

    void aMediaThatCannotBeReadEndsThePictures()
    {
        SeekPreview preview;
        QSignalSpy available(&preview, &SeekPreview::availableChanged);
        preview.setLink(
            PlayerStage::clip(360).resolved(QUrl(QStringLiteral("/media/none.mp4"))).toString());
        preview.point(10 * second, clipLength);
        QTRY_VERIFY_WITH_TIMEOUT(!preview.available(), loadMs);
        QVERIFY(!preview.ready());
    }
};

QUORVEL_TEST_MAIN(TestSeekPreviewPictures)
#include "tst_seek_preview_pictures.moc"
