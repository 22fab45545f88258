// The catalogue holder against a scripted HTTPS back-end: the states of the two category
// requests, the paging of lessons as a grid drives it, and answers that come too late.
#include "core/network/network_access.h"
#include "core/routes/navigator.h"
#include "lesson_pages.h"
#include "presentation/screens/videos/cubit/video_cubit.h"
#include "scripted_backend.h"
#include "test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using Answer = ScriptedServer::Answer;
using State = VideoCubit::State;
using Status = PagedListController::Status;

namespace {

using LessonPages::page;

// The text in the body is not what the holder passes on: the paging test below expects the
// controller to report plain "Error" after this answer, not "Server Error".
Answer failure()
{
    return ScriptedServer::json(500, R"({"message": "Server Error"})");
}

// The answer is taken by value, so the delay is set on a copy and a call can wrap a temporary
// directly inside enqueue().
Answer delayed(Answer answer, std::chrono::milliseconds delay)
{
    answer.delay = delay;
    return answer;
}

// Stands in for a grid in a window tall enough to show every lesson: it reports its first
// build, and after every change it builds all loaded lessons.
class TallGrid
{
public:
    // The signal is connected before gridBuilt() is called, because that call asks for the first
    // page and a change it sets off must already find the handler in place.
    explicit TallGrid(PagedListController *controller) : m_controller(controller)
    {
        // The controller is both sender and context, and the lambda captures the controller rather
        // than the grid. The connection therefore ends with the controller and does not depend on
        // how long the TallGrid object lives.
        QObject::connect(controller, &PagedListController::valueChanged, controller, [controller] {
            // Reporting every index includes the last ones, and reaching the end of the loaded
            // lessons is what makes the controller ask for the next page. Each page that arrives
            // thus triggers the request for the one after it, with no further help from the test.
            for (int index = 0; index < controller->count(); ++index)
                controller->itemBuilt(index);
        });
        controller->gridBuilt();
    }

    // Waits until the controller has no page on its way: the end of the list or a failure.
    bool settle()
    {
        // The wait runs the event loop and gives up with false after the default timeout, so
        // callers wrap it in QVERIFY. A true result only says that nothing is loading; whether
        // that means a complete list, an empty one or an error has to be read from status().
        return QTest::qWaitFor([this] {
            const Status status = m_controller->status();
            return status != Status::LoadingFirstPage && status != Status::LoadingNextPage;
        });
    }

private:
    PagedListController *m_controller;
};

// The numbers come in the order in which the server recorded the requests. A request without a
// page number, or with one that is not a number, counts as 0 and so fails the comparison with the
// expected list.
QList<int> requestedPages(const ScriptedServer &server)
{
    QList<int> pages;
    for (const ScriptedServer::Request &request : server.requests())
        pages.append(request.query().queryItemValue(QStringLiteral("page")).toInt());
    return pages;
}

// The states a holder emits, in order.
void recordStates(VideoCubit &cubit, QList<State> &states)
{
    // The state is read while the signal is being handled. Two changes in quick succession
    // therefore leave two entries, where reading the state later would only find the last one.
    QObject::connect(&cubit, &VideoCubit::stateChanged, &cubit,
                     [&cubit, &states] { states.append(cubit.state()); });
}

} // namespace

// A test first queues its answers and then lets a cubit send requests, because answers are handed
// out in the order they were queued. Each test builds its own cubits, while the back-end is shared
// by all of them.
class TestVideoCubit : public QObject
{
    Q_OBJECT

private slots:
    // The back-end is started once for the whole class. If this check fails, Qt Test runs none of
    // the test functions, and the message says why.
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_backend.start(&why), qPrintable(why));
    }
    // Runs before every test function and every data row. The tests compare the complete list of
    // recorded requests, so nothing recorded or queued by an earlier row may remain.
    void init() { m_backend.reset(); }

    // A page with fewer than ten lessons is the last one. Nine lessons end the list after one
    // request, exactly ten need a second request to find out that nothing follows, and twelve
    // count as a full page as well. Only an empty first page gives NoItemsFound; an empty later
    // page completes the list.
    void pagesEndAtTheFirstShortPage_data()
    {
        QTest::addColumn<QList<int>>("served"); // lessons in each answer, page 1 first
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<Status>("status");
        QTest::newRow("exactly 10, then nothing")
            << QList<int>{10, 0} << QList<int>{1, 2} << Status::Completed;
        QTest::newRow("9 on the first page") << QList<int>{9} << QList<int>{1} << Status::Completed;
        QTest::newRow("37 lessons")
            << QList<int>{10, 10, 10, 7} << QList<int>{1, 2, 3, 4} << Status::Completed;
        QTest::newRow("a page larger than 10")
            << QList<int>{12, 3} << QList<int>{1, 2} << Status::Completed;
        QTest::newRow("no lessons") << QList<int>{0} << QList<int>{1} << Status::NoItemsFound;
    }
    void pagesEndAtTheFirstShortPage()
    {
        QFETCH(QList<int>, served);
        QFETCH(QList<int>, asked);
        QFETCH(Status, status);
        int total = 0;
        for (int count : served) {
            // The second argument is the id of the page's first lesson, so ids run on across
            // pages. For 37 lessons the pages start at 1, 11, 21 and 31, and the id check at the
            // end then finds any page that was lost, repeated or put in the wrong place.
            m_backend.server().enqueue(page(count, total + 1));
            total += count;
        }
        // Anything asked beyond the script would get a full page and show up below.
        m_backend.server().setDefaultAnswer(page(10, 1000));

        VideoCubit cubit;
        cubit.addPageLisner(7);
        TallGrid grid(cubit.videoPages());
        // Waits for the expected status itself, so a row that ends in another status fails here by
        // timeout, before any of the detailed comparisons.
        QVERIFY(QTest::qWaitFor([&] { return cubit.videoPages()->status() == status; }));
        QTest::qWait(100); // a short chance for a page asked beyond the last to arrive

        QCOMPARE(requestedPages(m_backend.server()), asked);
        // The category has to go along with each page request, not only with the first.
        for (const ScriptedServer::Request &request : m_backend.server().requests()) {
            QCOMPARE(request.path(), QByteArray("/api/v1/videos"));
            QCOMPARE(request.query().queryItemValue(QStringLiteral("category")),
                     QStringLiteral("7"));
        }
        const QList<Video> &lessons = cubit.videoPages()->itemList();
        QCOMPARE(lessons.size(), total);
        for (int i = 0; i < total; ++i)
            QCOMPARE(lessons.at(i).id, i + 1);
        // Paging is reported through the controller alone; the cubit's own state stays at its
        // initial value however many pages were loaded.
        QCOMPARE(cubit.state(), State::VideosInitial);
    }

    void withoutACategoryTheFreeLessonsAreListed()
    {
        m_backend.server().enqueue(page(3));
        VideoCubit cubit;
        // A null QVariant means that no category was chosen, which selects a different address.
        cubit.addPageLisner(QVariant());
        TallGrid grid(cubit.videoPages());
        QVERIFY(grid.settle());
        QCOMPARE(m_backend.server().requests().size(), 1);
        const ScriptedServer::Request &request = m_backend.server().requests().first();
        QCOMPARE(request.path(), QByteArray("/api/v1/free-videos"));
        // The whole query is compared, so even an empty category parameter would fail here. Three
        // lessons are a short page, which is why one request is all there is.
        QCOMPARE(request.query().toString(), QStringLiteral("page=1"));
        QCOMPARE(cubit.videoPages()->count(), 3);
    }

    // A back-end that ignores the page number: the same ten lessons again and again.
    void aBackendIgnoringThePageRepeatsItsLessons()
    {
        // Every answer is a full page, so this list has no end. That is why the test waits for a
        // count and does not call settle(), which looks for a pause that need not come.
        m_backend.server().setDefaultAnswer(page(10));
        VideoCubit cubit;
        cubit.addPageLisner(7);
        TallGrid grid(cubit.videoPages());
        QVERIFY(QTest::qWaitFor([&] { return cubit.videoPages()->count() >= 30; }));
        const QList<Video> &lessons = cubit.videoPages()->itemList();
        // Lessons 20 to 29 equal lessons 0 to 9: the controller appends what it gets and does not
        // drop ids it already holds.
        QCOMPARE(lessons.mid(20, 10), lessons.mid(0, 10));
        // Only the first three requests are compared, since page 4 may already have been asked for
        // when the thirtieth lesson is seen.
        QCOMPARE(requestedPages(m_backend.server()).mid(0, 3), QList<int>({1, 2, 3}));
    }

    void aFailedPageKeepsTheLessonsAndIsAskedAgain()
    {
        ScriptedServer &server = m_backend.server();
        // Two full pages, a failure for page 3, and then the short page that the retry is to
        // receive. Its ids start at 21, directly after the twenty lessons already loaded.
        server.enqueue(page(10, 1));
        server.enqueue(page(10, 11));
        server.enqueue(failure());
        server.enqueue(page(5, 21));
        VideoCubit cubit;
        cubit.addPageLisner(7);
        PagedListController *pages = cubit.videoPages();
        TallGrid grid(pages);
        QVERIFY(grid.settle());

        QCOMPARE(pages->status(), Status::NextPageError);
        QCOMPARE(pages->error(), QStringLiteral("Error"));
        QCOMPARE(pages->count(), 20);
        // The key moves on only when a page has arrived. It still names the failed page, so the
        // retry asks for page 3 a second time instead of skipping to page 4.
        QCOMPARE(pages->nextPageKey(), 3);
        QCOMPARE(requestedPages(server), QList<int>({1, 2, 3}));

        pages->retryLastFailedRequest();
        QVERIFY(grid.settle());
        QCOMPARE(requestedPages(server), QList<int>({1, 2, 3, 3}));
        QCOMPARE(pages->status(), Status::Completed);
        QCOMPARE(pages->count(), 25);
        // Index 20 is the first lesson of the retried page. Id 21 there shows that the page was
        // appended to the lessons kept through the failure.
        QCOMPARE(pages->itemList().at(20).id, 21);
    }

    void aFailedFirstPageIsAskedAgain()
    {
        ScriptedServer &server = m_backend.server();
        server.enqueue(failure());
        server.enqueue(page(4));
        VideoCubit cubit;
        cubit.addPageLisner(QVariant());
        TallGrid grid(cubit.videoPages());
        QVERIFY(grid.settle());
        // With no lesson loaded yet the failure has a status of its own, separate from
        // NextPageError, which leaves lessons on display.
        QCOMPARE(cubit.videoPages()->status(), Status::FirstPageError);
        cubit.videoPages()->retryLastFailedRequest();
        QVERIFY(grid.settle());
        // The retry starts again at page 1, and the four lessons it brings are a short page, so no
        // third request follows.
        QCOMPARE(requestedPages(server), QList<int>({1, 1}));
        QCOMPARE(cubit.videoPages()->count(), 4);
    }

    // While page 2 is on its way the user keeps scrolling over the end of the list.
    void onlyOnePageRequestIsInFlight()
    {
        ScriptedServer &server = m_backend.server();
        server.enqueue(page(10, 1));
        // The delay keeps page 2 on its way for many passes of the loop below, each of which is a
        // chance to ask for it twice.
        server.enqueue(delayed(page(10, 11), 300ms));
        VideoCubit cubit;
        cubit.addPageLisner(7);
        PagedListController *pages = cubit.videoPages();
        // The controller is driven by hand here, without a TallGrid. A TallGrid would build lesson
        // 20 as soon as page 2 arrived and so ask for page 3, and the expected list of requests
        // would no longer be just 1 and 2.
        pages->gridBuilt();
        QVERIFY(QTest::qWaitFor([&] { return pages->count() == 10; }));
        QVERIFY(server.waitForRequests(1));
        QElapsedTimer scrolling;
        scrolling.start();
        // The loop ends when page 2 has arrived. The time limit turns a page that never comes into
        // a failed comparison below instead of an endless loop.
        while (pages->count() == 10 && scrolling.elapsed() < 2000) {
            for (int index = 0; index < pages->count(); ++index)
                pages->itemBuilt(index);
            // A grid that is built again must not start over with page 1.
            pages->gridBuilt();
            // One frame of scrolling: the network's events come in between, without a pause.
            QCoreApplication::processEvents();
            // Releasing the lessons lets the next pass build them anew, so the end of the list is
            // reached afresh each time.
            for (int index = 0; index < pages->count(); ++index)
                pages->itemReleased(index);
        }
        QCOMPARE(pages->count(), 20);
        QCOMPARE(requestedPages(server), QList<int>({1, 2}));
    }

    // Both category requests run through the same checks. The rows differ in the shape of the
    // answer, a bare list for the top level and a list under "data" for the sub-categories, and in
    // the set of states that belongs to each.
    void categoriesAreStoredOrTheErrorStateIsEmitted_data()
    {
        QTest::addColumn<bool>("children"); // the sub-category request instead of the top level
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QList<State>>("states");
        QTest::addColumn<QStringList>("names");
        // The second entry has a null name. It stays in the list with an empty name, so positions
        // in the names still match positions in the categories.
        const QByteArray list = R"([{"id": 1, "name": "Mathematics", "hasChildren": true},
                                    {"id": 4, "name": null, "hasChildren": false}])";
        QTest::newRow("categories")
            << false << ScriptedServer::json(200, list)
            << QList<State>{State::VideosCategoryLoading, State::VideosCategorySuccess}
            << QStringList{QStringLiteral("Mathematics"), QString()};
        // An empty list is a success, not an error.
        QTest::newRow("no categories")
            << false << ScriptedServer::json(200, "[]")
            << QList<State>{State::VideosCategoryLoading, State::VideosCategorySuccess}
            << QStringList{};
        QTest::newRow("categories fail")
            << false << failure()
            << QList<State>{State::VideosCategoryLoading, State::VideosCategoryError}
            << QStringList{};
        QTest::newRow("sub-categories")
            << true << ScriptedServer::json(200, "{\"data\": " + list + "}")
            << QList<State>{State::getChildCategoriesLoading, State::getChildCategoriesSuccess}
            << QStringList{QStringLiteral("Mathematics"), QString()};
        QTest::newRow("sub-categories fail")
            << true << ScriptedServer::json(404, R"({"message": "Category not found."})")
            << QList<State>{State::getChildCategoriesLoading, State::getChildCategoriesError}
            << QStringList{};
    }
    void categoriesAreStoredOrTheErrorStateIsEmitted()
    {
        QFETCH(bool, children);
        QFETCH(Answer, answer);
        QFETCH(QList<State>, states);
        QFETCH(QStringList, names);
        m_backend.server().enqueue(answer);
        VideoCubit cubit;
        QList<State> emitted;
        recordStates(cubit, emitted);
        if (children)
            cubit.getChildCategories(12);
        else
            cubit.getCategories();
        // The loading state comes before the answer, so the screen's first build shows it.
        QCOMPARE(emitted, QList<State>{states.first()});
        // The event loop runs here for the first time since the request was made, so the answer
        // could not have been handled before the comparison above.
        QVERIFY(QTest::qWaitFor([&] { return emitted.size() == 2; }));
        QCOMPARE(emitted, states);
        QCOMPARE(children ? cubit.childCategoryNames() : cubit.categoryNames(), names);
        QCOMPARE(m_backend.server().requests().first().path(),
                 children ? QByteArray("/api/v1/video-categories/12/children")
                          : QByteArray("/api/v1/video-categories"));
    }

    // The screen was closed (or already destroyed) while its request was on the way.
    void anAnswerAfterTheScreenClosedChangesNothing_data()
    {
        // Three operations, each with the screen closed and with it destroyed, give six rows.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("destroyed");
        for (const char *operation : {"categories", "children", "lessons"}) {
            QTest::addRow("%s, closed", operation) << QString::fromLatin1(operation) << false;
            QTest::addRow("%s, destroyed", operation) << QString::fromLatin1(operation) << true;
        }
    }
    void anAnswerAfterTheScreenClosedChangesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(bool, destroyed);
        ScriptedServer &server = m_backend.server();
        const QByteArray categories = R"([{"id": 1, "name": "Physics", "hasChildren": false}])";
        if (operation == QLatin1String("categories"))
            server.enqueue(delayed(ScriptedServer::json(200, categories), 150ms));
        else if (operation == QLatin1String("children"))
            server.enqueue(
                delayed(ScriptedServer::json(200, "{\"data\": " + categories + "}"), 150ms));
        else
            server.enqueue(delayed(page(10), 150ms));

        auto cubit = std::make_unique<VideoCubit>();
        QList<State> emitted;
        recordStates(*cubit, emitted);
        // Attached before the first page is asked for, so it sees every change of the controller
        // during the test.
        QSignalSpy pageChanges(cubit->videoPages(), &PagedListController::valueChanged);
        if (operation == QLatin1String("categories")) {
            cubit->getCategories();
        } else if (operation == QLatin1String("children")) {
            cubit->getChildCategories(1);
        } else {
            cubit->addPageLisner(3);
            cubit->videoPages()->gridBuilt();
        }
        // The request must have reached the server before the screen goes away. Otherwise it might
        // never be sent, and the row would say nothing about late answers.
        QVERIFY(server.waitForRequests(1));
        // The two category requests have already emitted their loading state by now, while paging
        // emits none. The check is therefore that this number does not grow, not that it is zero.
        const qsizetype emittedBefore = emitted.size();
        // Attached before the screen is closed, because the manager also reports a reply that was
        // aborted. Attached later, it could miss that signal and the wait below would time out.
        QSignalSpy repliesOver(NetworkAccess::manager(), &QNetworkAccessManager::finished);
        if (destroyed)
            cubit.reset();
        else
            cubit->close();
        // The delayed answer has gone out and the client has read it (or dropped the request).
        QVERIFY(server.waitForAnswersSent(1));
        QTRY_VERIFY(!repliesOver.isEmpty());
        QCOMPARE(emitted.size(), emittedBefore);
        // After reset() there is no cubit left to ask, so these checks apply only to the closed
        // one, which must still hold its empty lists.
        if (!destroyed) {
            QVERIFY(cubit->isClosed());
            QVERIFY(cubit->categories().isEmpty());
            QVERIFY(cubit->childCategories().isEmpty());
            QCOMPARE(cubit->videoPages()->count(), 0);
            QCOMPARE(pageChanges.size(), 0);
        }
    }

    // Screens left while the back-end holds their requests unanswered: closing them frees the
    // connections, so the next screen does not queue behind them (the stack keeps a handful
    // per host) until their timeouts.
    void aClosedScreensRequestsFreeTheirConnections_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void aClosedScreensRequestsFreeTheirConnections()
    {
        QFETCH(bool, destroyed);
        ScriptedServer &server = m_backend.server();
        server.setDefaultAnswer(ScriptedServer::withMode(Answer::Mode::silent));
        // More than the six connections Qt's network manager opens to one host over HTTP/1.1, so
        // the held requests take them all and some are left waiting in the queue.
        constexpr int heldScreens = 8;
        std::vector<std::unique_ptr<VideoCubit>> left;
        for (int screen = 0; screen < heldScreens; ++screen) {
            left.push_back(std::make_unique<VideoCubit>());
            left.back()->getCategories();
        }
        // Only one request is awaited, because those beyond the connection limit cannot arrive
        // while the others are held.
        QVERIFY(server.waitForRequests(1));
        // Closed cubits stay in the vector until the test ends. In that row the connections can
        // only have been freed by close(), not by a destructor.
        for (auto &cubit : left) {
            if (destroyed)
                cubit.reset();
            else
                cubit->close();
        }

        server.setDefaultAnswer(ScriptedServer::json(200, R"([{"id": 1, "name": "Physics"}])"));
        VideoCubit next;
        next.getCategories();
        QTRY_COMPARE_WITH_TIMEOUT(next.state(), State::VideosCategorySuccess, 10000);
        QCOMPARE(next.categoryNames(), QStringList{QStringLiteral("Physics")});
    }

    void tilesOpenTheirRoutes()
    {
        ScriptedServer &server = m_backend.server();
        // The three answers are used up in order by the three cubits below: top-level categories,
        // sub-categories, then lessons. Moving one of the requests would give it another one's
        // answer.
        server.enqueue(
            ScriptedServer::json(200, R"([{"id": 1, "name": "Mathematics", "hasChildren": true},
                                                    {"id": 2, "name": "Physics"},
                                                    {"id": 3, "name": "Art", "hasChildren": false}])"));
        server.enqueue(ScriptedServer::json(
            200, R"({"data": [{"id": 5, "name": "English", "hasChildren": true}]})"));
        server.enqueue(page(1));
        Navigator *navigator = Navigator::instance();
        // Returns a copy of the newest route and looks at the stack anew on every call, so it can
        // be used again after each tile is opened.
        auto top = [navigator] { return navigator->stack().constLast(); };

        VideoCubit categories;
        categories.getCategories();
        QVERIFY(
            QTest::qWaitFor([&] { return categories.state() == State::VideosCategorySuccess; }));
        categories.openCategory(0);
        QCOMPARE(top().name, QStringLiteral("ChildCategory"));
        QCOMPARE(top().arguments.value(QStringLiteral("id")).toLongLong(), 1);
        // No "hasChildren" at all: the lessons, not a sub-category screen.
        categories.openCategory(1);
        QCOMPARE(top().name, QStringLiteral("videos"));
        // The lessons route takes the category id under "cateId", whereas the sub-category route
        // above takes it under "id".
        QCOMPARE(top().arguments.value(QStringLiteral("cateId")).toLongLong(), 2);
        QCOMPARE(top().arguments.value(QStringLiteral("title")),
                 QVariant(QStringLiteral("Physics")));

        VideoCubit children;
        children.getChildCategories(1);
        QVERIFY(
            QTest::qWaitFor([&] { return children.state() == State::getChildCategoriesSuccess; }));
        // This entry has "hasChildren" set, yet it opens the lessons: a sub-category never leads
        // to a further level of categories.
        children.openChildCategory(0);
        QCOMPARE(top().name, QStringLiteral("videos"));
        QCOMPARE(top().arguments.value(QStringLiteral("cateId")).toLongLong(), 5);

        VideoCubit lessons;
        lessons.addPageLisner(5);
        TallGrid grid(lessons.videoPages());
        QVERIFY(grid.settle());
        // The depth is measured rather than assumed, since the tiles opened above have already put
        // routes on this shared navigator.
        const int depth = navigator->depth();
        lessons.openLesson(1); // past the end: nothing
        QCOMPARE(navigator->depth(), depth);
        lessons.openLesson(0);
        QCOMPARE(top().name, QStringLiteral("playVideo"));
        QCOMPARE(top().arguments.value(QStringLiteral("url")),
                 QVariant(QStringLiteral("https://vimeo.com/824000101")));
        QCOMPARE(top().arguments.value(QStringLiteral("name")),
                 QVariant(QStringLiteral("Lesson 1")));
    }

private:
    ScriptedBackend m_backend;
};

QUORVEL_TEST_MAIN(TestVideoCubit)
#include "tst_video_cubit.moc"
