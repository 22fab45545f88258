/*
 * Checks how RouteGenerator::getRoute turns a route name and a map of arguments into a page to
 * load. One table lists accepted calls with the page and the exact properties it should receive;
 * the other lists calls that must be refused. A refused call still returns a source, the
 * undefined-route page, and is told apart by its defined flag. Most of the argument rows are about
 * ids, which have to reach the page as the same whole number whatever numeric type they arrive in.
 */
#include "core/routes/route_generator.h"
#include "test_environment.h"

#include <QTest>

class TestRouteGenerator : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("properties");

        // Serves both as empty arguments and as the empty set of expected properties.
        const QVariantMap none;
        QTest::newRow("splash") << "/" << none << "screens/splash/SplashScreen.qml" << none;
        QTest::newRow("home") << "home_layout" << none << "layout/HomeLayout.qml" << none;
        QTest::newRow("auth") << "auth" << none << "screens/auth/AuthScreen.qml" << none;
        QTest::newRow("otp") << "otp" << none << "screens/auth/OtpScreen.qml" << none;
        // This spelling is the route's key; undefined_data() expects the corrected one to be
        // refused.
        QTest::newRow("category list")
            << "vidoeCategory" << none << "screens/videos/VideoCategoryScreen.qml" << none;
        // The category id may be left out. Its property is still set, to a null QVariant, and the
        // title reaches the page as screenTitle.
        QTest::newRow("free videos")
            << "videos" << QVariantMap{{"title", "Try Our Course"}}
            << "screens/videos/VideosScreen.qml"
            << QVariantMap{{"cateId", QVariant()}, {"screenTitle", "Try Our Course"}};
        QTest::newRow("videos, empty map")
            << "videos" << none << "screens/videos/VideosScreen.qml"
            << QVariantMap{{"cateId", QVariant()}, {"screenTitle", QVariant()}};
        // Arguments the route does not read, such as "ignored" here, are not passed on to the
        // page.
        QTest::newRow("category videos")
            << "videos" << QVariantMap{{"cateId", 7}, {"title", "Algebra"}, {"ignored", true}}
            << "screens/videos/VideosScreen.qml"
            << QVariantMap{{"cateId", qint64(7)}, {"screenTitle", "Algebra"}};
        QTest::newRow("child category")
            << "ChildCategory" << QVariantMap{{"id", 12}} << "screens/videos/ChildCategory.qml"
            << QVariantMap{{"categoryId", qint64(12)}};
        // Numbers in QML are doubles, so a whole value such as 12.0 has to be accepted and turned
        // into the integer 12.
        QTest::newRow("child category, id through QML as a double")
            << "ChildCategory" << QVariantMap{{"id", 12.0}} << "screens/videos/ChildCategory.qml"
            << QVariantMap{{"categoryId", qint64(12)}};
        // The id is 2^31 + 5. Squeezed into a signed 32-bit integer it would become -2147483643,
        // so the whole path has to be 64 bits wide.
        QTest::newRow("child category, id above 2^31")
            << "ChildCategory" << QVariantMap{{"id", qint64(2147483653)}}
            << "screens/videos/ChildCategory.qml"
            << QVariantMap{{"categoryId", qint64(2147483653)}};
        // 2^53 itself is still accepted; undefined_data() refuses the next whole number.
        QTest::newRow("child category, id 2^53 through QML as a double")
            << "ChildCategory" << QVariantMap{{"id", 9007199254740992.0}}
            << "screens/videos/ChildCategory.qml"
            << QVariantMap{{"categoryId", qint64(9007199254740992)}};
        // The id is 2^32 + 1, whose low 32 bits are just 1: a narrower type would quietly open
        // category 1.
        QTest::newRow("category videos, id above 2^31")
            << "videos" << QVariantMap{{"cateId", qint64(4294967297)}, {"title", "Big"}}
            << "screens/videos/VideosScreen.qml"
            << QVariantMap{{"cateId", qint64(4294967297)}, {"screenTitle", "Big"}};
        // Without a position the page gets no startPosition property at all, unlike cateId above,
        // which is passed as null.
        QTest::newRow("play video")
            << "playVideo" << QVariantMap{{"url", "https://vimeo.com/1"}, {"name", "Intro"}}
            << "screens/videos/PlayingVideo.qml"
            << QVariantMap{{"url", "https://vimeo.com/1"}, {"name", "Intro"}};
        // The position is renamed startPosition, and the double 83.0 becomes the integer 83.
        QTest::newRow("play from a position")
            << "playVideo"
            << QVariantMap{{"url", "https://vimeo.com/1"}, {"name", "Intro"}, {"position", 83.0}}
            << "screens/videos/PlayingVideo.qml"
            << QVariantMap{
                   {"url", "https://vimeo.com/1"}, {"name", "Intro"}, {"startPosition", 83LL}};
    }

    void pages()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, page);
        QFETCH(QVariantMap, properties);

        const RoutePage route = RouteGenerator::getRoute(name, arguments);
        QVERIFY(route.defined);
        QCOMPARE(route.source, QUrl("qrc:/Quorvel/qml/" + page));
        // The whole map is compared, so an extra property fails the row just as a missing one
        // does.
        QCOMPARE(route.properties, properties);
    }

    // Names are matched exactly: no case folding, no prefixes, no trimming; and a route that
    // reads arguments refuses missing or mistyped ones instead of building a broken page.
    void undefined_data()
    {
        // No column for the result is needed, since each row here expects the same one.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("arguments");

        QTest::newRow("outside the table") << "settings" << QVariantMap{};
        QTest::newRow("corrected spelling") << "videoCategory" << QVariantMap{};
        QTest::newRow("other case") << "VidoeCategory" << QVariantMap{};
        QTest::newRow("other case 2") << "Auth" << QVariantMap{};
        // This is the beginning of home_layout, an existing route.
        QTest::newRow("prefix") << "home" << QVariantMap{};
        QTest::newRow("longer") << "auth/" << QVariantMap{};
        QTest::newRow("padded") << " otp" << QVariantMap{};
        QTest::newRow("empty") << "" << QVariantMap{};
        QTest::newRow("child without id") << "ChildCategory" << QVariantMap{};
        // QVariant could convert this text to 12, so the route has to look at the type of the
        // value and not only at whether it converts.
        QTest::newRow("child with text id") << "ChildCategory" << QVariantMap{{"id", "12"}};
        QTest::newRow("child with fractional id") << "ChildCategory" << QVariantMap{{"id", 1.5}};
        // Beyond 2^53 a double no longer holds every whole number: the page would get another id.
        QTest::newRow("child with id beyond 2^53")
            << "ChildCategory" << QVariantMap{{"id", qint64(9007199254740993)}};
        // This is the largest quint64; cast to qint64 it would turn into -1, so unsigned values
        // need a range check of their own.
        QTest::newRow("child with unsigned id beyond 2^53")
            << "ChildCategory" << QVariantMap{{"id", quint64(18446744073709551615ULL)}};
        // 1e300 is a whole number but far outside qint64, and C++ leaves the conversion of such a
        // double undefined. The range has to be checked before the cast.
        QTest::newRow("child with huge double id") << "ChildCategory" << QVariantMap{{"id", 1e300}};
        // The limit holds on the negative side as well: this is -(2^53 + 1).
        QTest::newRow("videos with id beyond 2^53")
            << "videos" << QVariantMap{{"cateId", qint64(-9007199254740993)}};
        QTest::newRow("play without name") << "playVideo" << QVariantMap{{"url", "u"}};
        // A key that is present but null counts as missing for a required argument.
        QTest::newRow("play with null url")
            << "playVideo" << QVariantMap{{"url", QVariant()}, {"name", "n"}};
        // The position may be left out, but when it is given it must be a number; text is refused,
        // not ignored.
        QTest::newRow("play from a text position")
            << "playVideo" << QVariantMap{{"url", "u"}, {"name", "n"}, {"position", "83"}};
        // In the same way, cateId may be absent but not of the wrong type.
        QTest::newRow("videos with text id") << "videos" << QVariantMap{{"cateId", "7"}};
    }

    void undefined()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, arguments);

        const RoutePage route = RouteGenerator::getRoute(name, arguments);
        QVERIFY(!route.defined);
        // Even a refused call names a page, so the caller has something to load in both cases.
        QCOMPARE(route.source, QUrl("qrc:/Quorvel/qml/routes/UndefinedRoutePage.qml"));
    }
};

QUORVEL_TEST_MAIN(TestRouteGenerator)
#include "tst_route_generator.moc"
