// The catalogue in the real window against the reference back-end: the tree walked down to a
// lesson list of 37 lessons scrolled to its end, the free lessons opened from the sign-in pane
// without signing in, an empty category, a failing first page with its retry, and screenshots
// of every screen in both appearances.
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "manual_timer.h"
#include "presentation/componants/app_fonts.h"
#include "presentation/screens/videos/cubit/video_cubit.h"
#include "presentation/screens/videos/posters/poster_network_factory.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QGuiApplication>
#include <QNetworkDiskCache>
#include <QQuickItem>
#include <QScreen>
#include <QTest>

#include <QWheelEvent>
#include <cmath>

namespace {

// The pages a lessons screen asks for, recorded from the moment the screen is pushed, before
// its grid can ask for the first one.
class PageRequests : public QObject
{
public:
    // Create it before the action that opens the lessons page: only stack changes from here on are
    // seen, and the first request may follow the push at once.
    explicit PageRequests(const UiFixture &ui) : m_ui(ui)
    {
        connect(Navigator::instance(), &Navigator::stackChanged, this, [this] { watchTop(); });
    }

    // Page numbers in the order they were asked for. A retry adds the same number again, so a
    // failed first page and one retry read {1, 1}.
    QList<int> keys;
    // Null until a lessons page has come to the top, and null again once that page's controller is
    // destroyed.
    QPointer<PagedListController> controller;

private:
    void watchTop()
    {
        const QQuickItem *stack = m_ui.find(QStringLiteral("routeHost"));
        auto *page = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
        if (!page || page->objectName() != QLatin1String("VideosScreen"))
            return;
        auto *cubit = page->property("cubit").value<VideoCubit *>();
        // The stack can change while the same lessons page stays on top. Starting over then would
        // drop the keys gathered so far and add a second listener, recording each request twice.
        if (!cubit || cubit->videoPages() == controller)
            return;
        keys.clear();
        controller = cubit->videoPages();
        controller->addPageRequestListener([this](int key) { keys.append(key); });
    }

    const UiFixture &m_ui;
};

// The texts of the visible text items below `item`.
QStringList visibleTexts(QQuickItem *item)
{
    QStringList texts;
    // An invisible item ends the walk, as its children are not shown either. Null is accepted too,
    // so a failed lookup gives an empty list and the caller's comparison fails instead of
    // crashing.
    if (!item || !item->isVisible())
        return texts;
    // An item without a text property gives an invalid variant, which the type check below leaves
    // out.
    const QVariant text = item->property("text");
    // Icons are pictures drawn from their names, not texts.
    const bool glyph = item->property("font").value<QFont>().family() == AppFonts().icons();
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty() && !glyph)
        texts.append(text.toString());
    // Depth first, in child order: an item's own text comes before those below it. The expected
    // lists, such as heading, message and button of the error view, depend on this order.
    for (QQuickItem *child : item->childItems())
        texts += visibleTexts(child);
    return texts;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

    UiFixture ui;
    Navigator *navigator = Navigator::instance();

    // Polls until the item exists, is visible and has a width, so a tile not yet laid out does not
    // count. The name is looked up again at each try, since the item may be created only while
    // waiting.
    QQuickItem *waitOnPage(const QString &objectName, int timeoutMs = 10000) const
    {
        QQuickItem *item = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                item = ui.onPage(objectName);
                return item && item->isVisible() && item->width() > 0;
            },
            timeoutMs);
        // After a timeout `item` may still point to something hidden or without a width, so it is
        // not handed out.
        return found ? item : nullptr;
    }

    QString appBarTitle() const
    {
        QQuickItem *title = ui.onPage(QStringLiteral("appBarTitle"));
        return title ? title->property("text").toString() : QString();
    }

    // Sends one turn of the wheel to the middle of the item. The angle of -360 is three usual
    // notches of 120 towards the end of the list.
    void wheelDown(QQuickItem *item)
    {
        const QPointF centre = UiFixture::centreOf(item);
        QWheelEvent wheel(centre, ui.window()->mapToGlobal(centre), QPoint(), QPoint(0, -360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The grid judges the speed of the wheel by the time between its events.
        wheelTime += 40;
        // The time is made up: 40 ms pass between two events however fast the test sends them, so
        // the scrolling speed does not depend on the machine.
        wheel.setTimestamp(wheelTime);
        QGuiApplication::sendEvent(ui.window(), &wheel);
    }
    // Kept for the whole run and never set back, so the timestamps go on rising from one test to
    // the next.
    quint64 wheelTime = 0;

    // Scrolls the lesson grid with the mouse wheel until its end is on screen and nothing is
    // loading any more.
    bool scrollToTheEnd(const PageRequests &requests)
    {
        QQuickItem *grid = ui.onPage(QStringLiteral("lessonGrid"));
        if (!grid)
            return false;
        // Each poll either finds the end reached or turns the wheel once more, also while a page
        // is loading.
        const bool done = QTest::qWaitFor(
            [&] {
                if (!requests.controller)
                    return false;
                const auto status = requests.controller->status();
                const bool loading = status == PagedListController::Status::LoadingFirstPage ||
                                     status == PagedListController::Status::LoadingNextPage;
                // Being at the end does not count while a page loads, as its lessons would make
                // the grid longer. A failed page is not told apart here, so callers also check the
                // count and the keys.
                if (!loading && grid->property("atYEnd").toBool())
                    return true;
                wheelDown(grid);
                return false;
            },
            20000);
        if (!done)
            qWarning() << "scrolling stopped at" << grid->property("contentY") << "of"
                       << grid->property("contentHeight") << "with"
                       << (requests.controller ? requests.controller->count() : -1) << "lessons";
        return done;
    }

    bool clickOnPage(const QString &objectName) const { return ui.click(waitOnPage(objectName)); }

    void signIn()
    {
        if (!Utils::instance()->authToken().isEmpty())
            return;
        QVERIFY(ReferenceAccounts::signInAsStudent());
    }

    // Replaces the whole stack, so the caller starts from the home page whatever the last test
    // left open. Tile numbers start at 0: waiting for number 3 means that four categories have
    // arrived.
    void showCatalogueTab()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        QVERIFY(ui.waitForPage(QStringLiteral("HomeLayout")));
        QVERIFY(waitOnPage(QStringLiteral("categoryTile3")));
    }

private slots:
    void initTestCase()
    {
        QUORVEL_SKIP_WITHOUT_REFERENCE_BACKEND();
        QVERIFY(ui.start());
        ui.resize(1100, 760);
    }

    void tryOurCourseListsTheFreeLessonsWithoutSigningIn()
    {
        PageRequests requests(ui);
        // The splash finds no token and opens the sign-in pane.
        QQuickItem *link = ui.waitFor(QStringLiteral("tryCourseLink"), 15000);
        QVERIFY(link);
        QVERIFY(Utils::instance()->authToken().isEmpty());
        QVERIFY(ui.click(link));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QCOMPARE(appBarTitle(), QStringLiteral("Try Our Course"));
        QVERIFY(scrollToTheEnd(requests));
        // Two free lessons of each of the nine categories that have lessons.
        QCOMPARE(requests.controller->count(), 18);
        QCOMPARE(requests.keys, QList<int>({1, 2}));
        QVERIFY(ui.onPage(QStringLiteral("lessonTile17")));
        ui.screenshot(QStringLiteral("catalogue-free-lessons"));
        navigator->pop();
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
    }

    void theTreeLeadsToAPagedLessonList()
    {
        signIn();
        showCatalogueTab();
        QCOMPARE(visibleTexts(ui.onPage(QStringLiteral("categoryTile0"))),
                 QStringList{QStringLiteral("Mathematics")});
        QVERIFY(clickOnPage(QStringLiteral("categoryTile0")));
        // Both category levels use the same tile names. Without waiting for this page, the lookups
        // below could find the tiles of the level above.
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QVERIFY(waitOnPage(QStringLiteral("categoryTile2")));
        QCOMPARE(appBarTitle(), QStringLiteral("Videos"));
        QCOMPARE(visibleTexts(ui.onPage(QStringLiteral("categoryTile0"))),
                 QStringList{QStringLiteral("Algebra")});

        PageRequests requests(ui);
        QVERIFY(clickOnPage(QStringLiteral("categoryTile0")));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QCOMPARE(appBarTitle(), QStringLiteral("Algebra"));
        QVERIFY(waitOnPage(QStringLiteral("lessonTile0")));
        QVERIFY(scrollToTheEnd(requests));
        QCOMPARE(requests.controller->count(), 37);
        QCOMPARE(requests.keys, QList<int>({1, 2, 3, 4}));
        QVERIFY(waitOnPage(QStringLiteral("lessonTile36")));
        QCOMPARE(visibleTexts(ui.onPage(QStringLiteral("lessonTile36"))),
                 QStringList{QStringLiteral("Algebra, lesson 37")});

        // Further scrolling at the end asks for nothing more.
        QQuickItem *grid = ui.onPage(QStringLiteral("lessonGrid"));
        for (int i = 0; i < 5; ++i) {
            wheelDown(grid);
            // Letting the grid come to rest after each turn gives every one of the five a chance
            // to ask for a page.
            QVERIFY(ui.waitUntilStill(grid));
        }
        QCOMPARE(requests.keys, QList<int>({1, 2, 3, 4}));
        QCOMPARE(requests.controller->status(), PagedListController::Status::Completed);
    }

    // The posters come over HTTPS from the back-end (its CA trusted through the settings),
    // decoded no wider than a tile can be drawn (a third of the screen), and are kept in the
    // disk cache for the next run.
    void postersLoadAndStayOnDisk()
    {
        // This tile is on screen from the end of the previous test, so this test cannot run on its
        // own.
        QQuickItem *tile = waitOnPage(QStringLiteral("lessonTile36"));
        QVERIFY(tile);
        QQuickItem *poster = UiFixture::findBelow(tile, QStringLiteral("lessonPoster"));
        QVERIFY(poster);
        QTRY_COMPARE_WITH_TIMEOUT(poster->property("status").toInt(), 1 /* Image.Ready */, 10000);
        const QSize decoded = poster->property("sourceSize").toSize();
        const QScreen *screen = ui.window()->screen();
        // On a screen 1366 wide with a pixel ratio of 1, a third is 455.33, rounded up to 456;
        // with 1920 and a ratio of 1.25 it is 2400 / 3 = 800.
        QCOMPARE(decoded.width(),
                 int(std::ceil(screen->size().width() * screen->devicePixelRatio() / 3)));
        const QUrl source = poster->property("source").toUrl();
        QCOMPARE(source.scheme(), QStringLiteral("https"));

        // A second cache object on the same directory reads what is on disk, independent of the
        // one the posters are loaded through.
        QNetworkDiskCache cache;
        cache.setCacheDirectory(PosterNetworkFactory::cacheDirectory());
        // Tried repeatedly, because the entry may reach the disk only after the image is ready. A
        // source that is not in the cache gives invalid metadata.
        QTRY_VERIFY(cache.metaData(source).isValid());
    }

    // Inside 8 pixels of padding: the poster over two thirds of the free height, a 10-pixel gap,
    // and the title in the remaining third, both as wide as the padding leaves; the tile slightly
    // taller than wide, with 10 pixels to the next one.
    void aLessonTileKeepsItsLayout()
    {
        QQuickItem *tile = waitOnPage(QStringLiteral("lessonTile36"));
        QVERIFY(tile);
        QVERIFY(ui.waitUntilStill(tile));
        QQuickItem *poster = UiFixture::findBelow(tile, QStringLiteral("lessonPoster"));
        QQuickItem *title = UiFixture::findBelow(tile, QStringLiteral("lessonTitle"));
        QVERIFY(poster && title);
        // The items' own boxes, not what they draw (a picture or text smaller than its item).
        const auto boxOf = [tile](QQuickItem *item) {
            return item->mapRectToItem(tile, QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF posterBox = boxOf(poster);
        const QRectF titleBox = boxOf(title);
        const qreal free = tile->height() - 2 * 8 - 10;
        QCOMPARE(posterBox, QRectF(8, 8, tile->width() - 16, free * 2 / 3));
        QCOMPARE(titleBox, QRectF(8, posterBox.bottom() + 10, tile->width() - 16, free / 3));
        const QQuickItem *grid = ui.onPage(QStringLiteral("lessonGrid"));
        QCOMPARE(grid->property("cellWidth").toReal(), tile->width() + 10);
        QCOMPARE(grid->property("cellHeight").toReal(), tile->height() + 10);
        QVERIFY(qAbs(tile->width() / tile->height() - 0.9) < 1e-9);
    }

    void anEmptyCategorySaysSo()
    {
        signIn();
        showCatalogueTab();
        QVERIFY(clickOnPage(QStringLiteral("categoryTile3"))); // Programming
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QCOMPARE(visibleTexts(waitOnPage(QStringLiteral("categoryTile2"))),
                 QStringList{QStringLiteral("Coming Soon")});
        PageRequests requests(ui);
        QVERIFY(clickOnPage(QStringLiteral("categoryTile2")));
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QQuickItem *empty = waitOnPage(QStringLiteral("noItemsFound"));
        QVERIFY(empty);
        QCOMPARE(visibleTexts(empty),
                 QStringList({QStringLiteral("No items found"),
                              QStringLiteral("The list is currently empty.")}));
        // An empty first page ends the list: no second page is asked for.
        QCOMPARE(requests.keys, QList<int>{1});
    }

    void aFailedFirstPageOffersARetry()
    {
        signIn();
        PageRequests requests(ui);
        // The route is pushed directly, which lets the test choose the category id. The back-end
        // is expected to give no lessons page for this one.
        navigator->pushNamed(QStringLiteral("videos"),
                             {{QStringLiteral("cateId"), 999999},
                              {QStringLiteral("title"), QStringLiteral("Gone")}});
        QQuickItem *failed = waitOnPage(QStringLiteral("firstPageError"));
        QVERIFY(failed);
        QCOMPARE(
            visibleTexts(failed),
            QStringList(
                {QStringLiteral("Something went wrong"),
                 QStringLiteral(
                     "The application has encountered an unknown error.\nPlease try again later."),
                 QStringLiteral("Try Again")}));
        // The failure alone causes no new request; the second one comes only from the button.
        QCOMPARE(requests.keys, QList<int>{1});
        QVERIFY(clickOnPage(QStringLiteral("tryAgainButton")));
        QTRY_COMPARE(requests.keys, QList<int>({1, 1}));
        // The retry asks for the same category, so it is expected to end in the error view as
        // well.
        QVERIFY(waitOnPage(QStringLiteral("firstPageError")));
    }

    void screenshots_data() { UiFixture::addBrightnessRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        signIn();
        // The messages shown from here on end when the test says so.
        ManualTimers timers;
        const QString mode = UiFixture::useBrightness(dark);
        showCatalogueTab();
        QVERIFY(ui.waitForSchemeColours());
        // The last test's failure message runs on a real timer of its own.
        QVERIFY(ui.waitUntilNoMessage());
        ui.screenshot(QStringLiteral("catalogue-categories-") + mode);

        QVERIFY(clickOnPage(QStringLiteral("categoryTile1"))); // Languages
        QVERIFY(ui.waitForPage(QStringLiteral("ChildCategory")));
        QVERIFY(waitOnPage(QStringLiteral("categoryTile1")));
        ui.screenshot(QStringLiteral("catalogue-sub-categories-") + mode);

        QVERIFY(clickOnPage(QStringLiteral("categoryTile1"))); // Arabic
        QVERIFY(ui.waitForPage(QStringLiteral("VideosScreen")));
        QQuickItem *tile = waitOnPage(QStringLiteral("lessonTile5"));
        QVERIFY(tile);
        QQuickItem *poster = UiFixture::findBelow(tile, QStringLiteral("lessonPoster"));
        QTRY_COMPARE_WITH_TIMEOUT(poster->property("status").toInt(), 1, 10000);
        ui.screenshot(QStringLiteral("catalogue-lessons-") + mode);

        navigator->pushNamed(QStringLiteral("videos"),
                             {{QStringLiteral("cateId"), 999999},
                              {QStringLiteral("title"), QStringLiteral("Algebra")}});
        QVERIFY(waitOnPage(QStringLiteral("firstPageError")));
        QTRY_VERIFY(Alerts::instance()->snackShown()); // the failure's message
        for (ManualTimer *timer : timers.made())
            timer->elapse();
        QVERIFY(ui.waitUntilNoMessage());
        // The page slides in while the failure arrives: picture it once it stands still.
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        ui.screenshot(QStringLiteral("catalogue-first-page-error-") + mode);
    }
};

QUORVEL_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
