/*
 * Checks a ThumbnailGrid without a player: times are mapped to numbered points, nextToFill names
 * the next point to make, and store and take put pictures in and hand them out. The tests play the
 * worker's part by storing small one-colour images themselves. ThumbnailWorker::pictureFrom is
 * tested apart from the grid, on raw frames built byte by byte. A grid needs its duration first,
 * because without one there are no points to map a time to.
 */
#include "core/media/player/thumbnail_grid.h"
#include "core/media/player/thumbnail_worker.h"

#include <QTest>

// The seek bar's pictures: the grid they are kept on, the order they are made in around the
// pointer, the bound on how many are kept, and the engine's raw frames made into pictures.
class TestThumbnailGrid : public QObject
{
    Q_OBJECT

    static constexpr qint64 second = 1'000'000;

    // One flat colour per picture lets a single pixel tell which one came back.
    static QImage pictureOf(QRgb colour)
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    }

    // Makes every point the grid asks for around `pointer`, in its order.
    static QList<int> fillOrder(ThumbnailGrid &grid, int pointer)
    {
        QList<int> order;
        // The loop tests whether there is a value, not what it is, so point 0 does not end it.
        // Storing each point is what makes the grid move on to the next and finally return
        // nothing.
        while (const std::optional<int> next = grid.nextToFill(pointer)) {
            order.append(*next);
            grid.store(*next, pictureOf(qRgb(1, 2, 3)));
        }
        return order;
    }

private slots:
    void pointsOfTheGrid_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<int>("point");
        QTest::addColumn<qint64>("shown");

        QTest::newRow("length unknown") << qint64(0) << 10 * second << -1 << qint64(0);
        QTest::newRow("the start") << 110 * second << qint64(0) << 0 << qint64(0);
        // Points are 5 s apart and the nearest one wins: 27 / 5 = 5.4 gives point 5, at 25 s.
        QTest::newRow("nearest below") << 110 * second << 27 * second << 5 << 25 * second;
        QTest::newRow("half way rounds up") << 110 * second << 27'500'000LL << 6 << 30 * second;
        QTest::newRow("nearest above") << 110 * second << 83 * second << 17 << 85 * second;
        QTest::newRow("before the start") << 110 * second << -second << 0 << qint64(0);
        // Point 22 would fall on the very end, 22 * 5 = 110 s, so its time is drawn back by the
        // end margin.
        QTest::newRow("past the end held on the last")
            << 110 * second << 500 * second << 22 << 110 * second - ThumbnailGrid::endMarginUs;
        // 112 / 5 = 22.4, so the last point is 22 and its 110 s already lies clear of the end.
        QTest::newRow("a last point short of a step")
            << 112 * second << 112 * second << 22 << 110 * second;
        QTest::newRow("shorter than a step") << 2 * second << 2 * second << 0 << qint64(0);
    }

    void pointsOfTheGrid()
    {
        QFETCH(qint64, duration);
        QFETCH(qint64, time);
        QFETCH(int, point);
        QFETCH(qint64, shown);
        ThumbnailGrid grid;
        grid.setDuration(duration);
        QCOMPARE(grid.pointAt(time), point);
        if (point >= 0)
            QCOMPARE(grid.timeOf(point), shown);
    }

    void fillsOutwardsFromThePointer_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QList<int>>("order");

        // The pointer's own point comes first, then the neighbours in pairs with the later one
        // ahead, up to three steps away. At either end the missing side is left out.
        QTest::newRow("in the middle")
            << 23 << 10 << QList<int>() << QList<int>{10, 11, 9, 12, 8, 13, 7};
        QTest::newRow("at the start") << 23 << 0 << QList<int>() << QList<int>{0, 1, 2, 3};
        QTest::newRow("at the end") << 23 << 22 << QList<int>() << QList<int>{22, 21, 20, 19};
        QTest::newRow("kept ones skipped")
            << 23 << 10 << QList<int>{10, 9} << QList<int>{11, 12, 8, 13, 7};
        QTest::newRow("all kept") << 23 << 10 << QList<int>{7, 8, 9, 10, 11, 12, 13}
                                  << QList<int>();
        QTest::newRow("pointer off the grid") << 23 << 40 << QList<int>() << QList<int>();
    }

    void fillsOutwardsFromThePointer()
    {
        QFETCH(int, points);
        QFETCH(int, pointer);
        QFETCH(QList<int>, kept);
        QFETCH(QList<int>, order);
        ThumbnailGrid grid;
        // The points include both ends, so 23 of them span 22 steps, or 110 s.
        grid.setDuration(qint64(points - 1) * ThumbnailGrid::defaultStepUs);
        for (const int point : kept)
            grid.store(point, pictureOf(qRgb(9, 9, 9)));
        QCOMPARE(fillOrder(grid, pointer), order);
    }

    void aPointBeingDecodedIsNotAskedForTwice()
    {
        ThumbnailGrid grid;
        grid.setDuration(100 * second);
        grid.setDecoding(4, true);
        QCOMPARE(grid.nextToFill(4), 5);
        // Ending the decoding without storing a picture makes the point available again.
        grid.setDecoding(4, false);
        QCOMPARE(grid.nextToFill(4), 4);
    }

    void aPointWithoutAPictureIsNotAskedForAgain()
    {
        ThumbnailGrid grid;
        grid.setDuration(100 * second);
        // A null image records that this point has no picture: has() is true, take() gives the
        // null image back, and the filling passes on to point 5.
        grid.store(4, QImage());
        QVERIFY(grid.has(4));
        QVERIFY(grid.take(4).isNull());
        QCOMPARE(grid.nextToFill(4), 5);
    }

    // The pointer sweeping a long lesson keeps no more than the bound; what was used most
    // recently stays, so moving back shows it at once.
    void boundedKeepingTheMostRecentlyUsed()
    {
        // The second argument is the bound on kept pictures, here 3.
        ThumbnailGrid grid(ThumbnailGrid::defaultStepUs, 3, 0);
        grid.setDuration(3600 * second);
        grid.store(0, pictureOf(qRgb(10, 0, 0)));
        grid.store(1, pictureOf(qRgb(20, 0, 0)));
        grid.store(2, pictureOf(qRgb(30, 0, 0)));
        // 0 is used again: 1 is now the one used longest ago.
        QCOMPARE(grid.take(0).pixel(0, 0), qRgb(10, 0, 0));
        // Taking a picture counts as using it, so the fourth one pushes out 1 and not 0, although
        // 0 was stored first.
        grid.store(3, pictureOf(qRgb(40, 0, 0)));
        QCOMPARE(grid.size(), 3);
        QVERIFY(grid.has(0));
        QVERIFY(!grid.has(1));
        QVERIFY(grid.has(2));
        QVERIFY(grid.has(3));
        for (int point = 4; point < 700; ++point)
            grid.store(point, pictureOf(qRgb(50, 0, 0)));
        QCOMPARE(grid.size(), 3);
    }

    // Equal cache keys mean that the images share the same pixel data and no copy was made. Taking
    // a picture also leaves it in the grid, as the second take shows.
    void aReusedEntryIsTheSamePicture()
    {
        ThumbnailGrid grid;
        grid.setDuration(100 * second);
        const QImage picture = pictureOf(qRgb(1, 200, 3));
        grid.store(6, picture);
        const QImage first = grid.take(6);
        const QImage again = grid.take(6);
        QCOMPARE(first.cacheKey(), picture.cacheKey());
        QCOMPARE(again.cacheKey(), picture.cacheKey());
        // A longer length that arrives later keeps what is there.
        grid.setDuration(200 * second);
        QCOMPARE(grid.take(6).cacheKey(), picture.cacheKey());
        QCOMPARE(grid.nextToFill(6), 7);
    }

    void rawFramesBecomePictures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QSize>("size");

        QTest::newRow("640 x 360 to the box")
            << "bgr0" << 640 << 360 << 2560 << 2560 * 360 << QSize(160, 90);
        // The picture must fit a box of 160 by 90, and here the height decides: 640 * 90 / 480 =
        // 120.
        QTest::newRow("4:3 kept in shape")
            << "bgr0" << 640 << 480 << 2560 << 2560 * 480 << QSize(120, 90);
        // A row holds 320 * 4 = 1280 bytes of pixels and 64 of padding, which must not end up in
        // the picture.
        QTest::newRow("padded rows")
            << "bgr0" << 320 << 180 << 1344 << 1344 * 180 << QSize(160, 90);
        QTest::newRow("small ones not enlarged")
            << "bgr0" << 80 << 45 << 320 << 320 * 45 << QSize(80, 45);
        QTest::newRow("rgb0") << "rgb0" << 320 << 180 << 1280 << 1280 * 180 << QSize(160, 90);
        QTest::newRow("too few bytes") << "bgr0" << 640 << 360 << 2560 << 2560 * 359 << QSize(0, 0);
        // There are bytes enough for the whole frame, so the refusal has to come from the stride:
        // 640 pixels need 2560 bytes a row.
        QTest::newRow("rows narrower than a pixel each")
            << "bgr0" << 640 << 360 << 2000 << 2560 * 360 << QSize(0, 0);
        QTest::newRow("an unknown format")
            << "yuv420p" << 64 << 36 << 256 << 256 * 36 << QSize(0, 0);
        QTest::newRow("no size") << "bgr0" << 0 << 0 << 0 << 0 << QSize(0, 0);
        QTest::newRow("a huge size") << "bgr0" << 100000 << 1 << 400000 << 400000 << QSize(0, 0);
    }

    void rawFramesBecomePictures()
    {
        QFETCH(QString, format);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, stride);
        QFETCH(int, bytes);
        QFETCH(QSize, size);
        // Every pixel the engine's blue-green-red with a zero fourth byte: (10, 20, 200).
        QByteArray data(bytes, '\0');
        // Red and blue change places between the two formats, so both describe the same colour.
        // The condition keeps the last group of four inside the data.
        for (int i = 0; i + 3 < bytes; i += 4) {
            data[i] = char(format == QLatin1String("rgb0") ? 10 : 200);
            data[i + 1] = char(20);
            data[i + 2] = char(format == QLatin1String("rgb0") ? 200 : 10);
        }
        const QVariantMap raw{{"w", qint64(width)},
                              {"h", qint64(height)},
                              {"stride", qint64(stride)},
                              {"format", format},
                              {"data", data}};
        const QImage picture = ThumbnailWorker::pictureFrom(raw, ThumbnailWorker::pictureBox);
        QCOMPARE(picture.size(), size);
        // A refused frame comes back as a null image, whose size is 0 by 0 and which has no pixel
        // to read. For the others, qRgb carries full alpha, so the frame's zero fourth byte must
        // not be taken for transparency.
        if (size.isEmpty())
            return;
        // Opaque, in the frame's colours.
        QCOMPARE(picture.pixel(size.width() / 2, size.height() / 2), qRgb(10, 20, 200));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailGrid)
#include "tst_thumbnail_grid.moc"
