/*
 * Drives one real window, started once in initTestCase and shared by the tests, through the
 * Navigator singleton, then reads the outcome from the page on top and the stack's depth. Qt Test
 * runs the slots in the order they are declared, and the first ones depend on it: the start-up
 * test needs the initial route "/" still in place, and the engine test needs a process that has
 * not yet opened the home layout. The route tests after them first reset the stack with
 * pushNamedAndRemoveAll, so they do not depend on where the previous one ended.
 */
#include "core/routes/navigator.h"
#include "core/update/update_checker.h"
#include "core/utils/utils.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>

// The root window as the program shows it: start-up order, the route table behind the real
// StackView, the sign-out stack, the responsive wrapper and the news of a newer release.
class TestShell : public QObject
{
    Q_OBJECT

    UiFixture ui;
    Navigator *navigator = Navigator::instance();

    // Read from the live routeHost item, so it counts the pages really stacked, where routeNames()
    // gives the navigator's own list. Needs the window from ui.start().
    int stackDepth() const { return ui.find("routeHost")->property("depth").toInt(); }

    // Looks for the library's name in the kernel's list of this process's mappings, so it sees a
    // load from whichever thread made it. A list that cannot be opened counts as not mapped.
    static bool engineMapped()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) &&
               maps.readAll().contains("libquorvel_mpv_engine.so");
    }

private slots:
    void initTestCase()
    {
        // The empty configuration has to be written before ui.start() brings the program up. If
        // the start fails here, Qt Test runs none of the tests below.
        TestEnvironment::writeConfig({});
        QVERIFY(ui.start());
    }

    void startUpRunsItsStepsInOrder()
    {
        const QStringList expected{"ui-binding",        "update-feed",  "update-check",
                                   "update-interval",   "media-engine", "localisation-logging-off",
                                   "preferences-store", "settings-box", "version"};
        QCOMPARE(ui.shell().startup().completedSteps(), expected);
        // value(0) gives an empty string for an empty list, so a missing first route fails the
        // comparison instead of reading out of range.
        QCOMPARE(navigator->routeNames().value(0), QString("/"));
        QCOMPARE(Utils::instance()->appVersion(), QString(QUORVEL_VERSION));
        // The logo fades in over a second; the picture is of it shown whole.
        QQuickItem *logo = ui.find("splashLogo");
        QVERIFY(logo);
        QTRY_COMPARE(logo->property("progress").toDouble(), 1.0);
        ui.screenshot("shell-splash");
    }

    // The engine's two hundred libraries would cost the start; they are mapped in the
    // background once the home layout has come in, before the first lesson is tapped.
    void theEngineWaitsForTheSettledHome()
    {
        // Holds only while no earlier test has opened the home layout: a later move of this slot
        // below the route table's home_layout row would break it.
        QVERIFY(!engineMapped());
        navigator->pushNamedAndRemoveAll("home_layout");
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        QTRY_VERIFY(engineMapped());
    }

    void eachRouteShowsItsPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("properties");

        QTest::newRow("/") << "/" << QVariantMap{} << "SplashScreen" << QVariantMap{};
        QTest::newRow("home_layout")
            << "home_layout" << QVariantMap{} << "HomeLayout" << QVariantMap{};
        QTest::newRow("auth") << "auth" << QVariantMap{} << "AuthScreen" << QVariantMap{};
        QTest::newRow("otp") << "otp" << QVariantMap{} << "OtpScreen" << QVariantMap{};
        QTest::newRow("videos") << "videos" << QVariantMap{{"cateId", 4}, {"title", "Physics"}}
                                << "VideosScreen"
                                << QVariantMap{{"screenTitle", "Physics"}, {"cateId", 4}};
        QTest::newRow("ChildCategory") << "ChildCategory" << QVariantMap{{"id", 9}}
                                       << "ChildCategory" << QVariantMap{{"categoryId", 9}};
        QTest::newRow("vidoeCategory")
            << "vidoeCategory" << QVariantMap{} << "VideoCategoryScreen" << QVariantMap{};
        QTest::newRow("playVideo")
            << "playVideo" << QVariantMap{{"url", "https://vimeo.com/76979871"}, {"name", "Intro"}}
            << "PlayingVideo"
            << QVariantMap{{"url", "https://vimeo.com/76979871"}, {"name", "Intro"}};
        // Two ways to the same fallback page: a name the table lacks, and a known name without the
        // argument it needs, here ChildCategory without its id.
        QTest::newRow("outside the table")
            << "settings" << QVariantMap{} << "undefinedRoutePage" << QVariantMap{};
        QTest::newRow("missing argument")
            << "ChildCategory" << QVariantMap{} << "undefinedRoutePage" << QVariantMap{};
    }

    void eachRouteShowsItsPage()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, page);
        QFETCH(QVariantMap, properties);

        // A known page goes underneath first, so the route under test is the second of two and the
        // depth below must come to 2. The fallback page is stacked like the others.
        navigator->pushNamedAndRemoveAll("vidoeCategory");
        navigator->pushNamed(name, arguments);
        // The page may not be there yet while the stack changes, hence the null check inside the
        // retried condition. Properties are compared as strings, so cateId 4 matches as "4"
        // whatever numeric type the page declares.
        QTRY_VERIFY(ui.currentPage() && ui.currentPage()->objectName() == page);
        for (auto it = properties.begin(); it != properties.end(); ++it)
            QCOMPARE(ui.currentPage()->property(qPrintable(it.key())).toString(),
                     it.value().toString());
        // The covered page stays alive underneath.
        QCOMPARE(stackDepth(), 2);
    }

    void undefinedRoutePage()
    {
        navigator->pushNamedAndRemoveAll("settings");
        QVERIFY(ui.waitForPage(QStringLiteral("undefinedRoutePage")));
        ui.screenshot("shell-undefined-route");
    }

    void signOutLeavesOnlyTheSignInPage()
    {
        navigator->pushNamedAndRemoveAll("vidoeCategory");
        navigator->pushNamed("videos", {{"title", "Try Our Course"}});
        navigator->pushNamed("settings");
        // Three routes are stacked at this point, and removing the token is the only step taken:
        // the move to the sign-in page has to follow from it, leaving depth 1 and "auth" as the
        // sole name.
        Utils::removeToken();
        QTRY_COMPARE(ui.currentPage()->objectName(), QString("AuthScreen"));
        QCOMPARE(stackDepth(), 1);
        QCOMPARE(navigator->routeNames(), QStringList{"auth"});
    }

    // The checker's news (its feed reading is the unit test's) reaches the student as a dialog
    // that offers the link only when there is one, and goes away for good when closed.
    void newerReleaseIsTold_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::newRow("with a download link") << QUrl("https://example.com/quorvel-9.9.0.exe");
        QTest::newRow("without a link") << QUrl();
    }

    void newerReleaseIsTold()
    {
        QFETCH(QUrl, link);
        QQuickItem *root = ui.window()->contentItem();
        QCOMPARE(root->findChild<QObject *>("updateAvailableDialog"), nullptr);

        // The dialog is looked up right after the emit, without waiting, so it must be created
        // while the signal is being delivered. Only its opening is waited for.
        emit UpdateChecker::instance()->updateAvailable("9.9.0", link);
        QObject *dialog = root->findChild<QObject *>("updateAvailableDialog");
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QString("Quorvel 9.9.0 is available"));
        QQuickItem *download = UiFixture::findBelow(root, "updateDownloadButton");
        QVERIFY(download);
        // The button exists in both rows and only its visibility differs. isVisible() also depends
        // on the item's parents, so this is checked once the dialog is open.
        QCOMPARE(download->isVisible(), !link.isEmpty());

        QMetaObject::invokeMethod(dialog, "close");
        // Closing must destroy the dialog, not just hide it. The next row starts by checking that
        // none is left, and the dialog pointer must not be used from here on.
        QTRY_COMPARE(root->findChild<QObject *>("updateAvailableDialog"), nullptr);
    }

    // Below 450 the page keeps a width of 450 and is scaled down to fit; from 450 up it takes the
    // window's width at scale 1.
    void responsiveWrapper_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<double>("scale");
        QTest::newRow("below 450") << 400 << 450.0 << 400.0 / 450.0;
        QTest::newRow("at 450") << 450 << 450.0 << 1.0;
        QTest::newRow("above 450") << 800 << 800.0 << 1.0;
    }

    void responsiveWrapper()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, pageWidth);
        QFETCH(double, scale);

        ui.resize(windowWidth, 700);
        QQuickItem *page = ui.find("responsivePage");
        QTRY_COMPARE(page->width(), pageWidth);
        QCOMPARE(page->scale(), scale);
        // The scaled page still covers the whole window.
        QCOMPARE(page->height() * page->scale(), double(ui.window()->height()));
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code is included after
// it.
QUORVEL_TEST_MAIN(TestShell)
#include "tst_shell.moc"
