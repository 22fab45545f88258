/*
 * Plays both the grid and the page loader by hand to check which page keys a PagedListController
 * asks for and what it reports meanwhile. The usual path is gridBuilt() for page 1, an append call
 * that brings lessons and the next key, then itemBuilt() near the end of the list for the
 * following page. Failures go through setError() and retryLastFailedRequest(). Asks are queued
 * rather than delivered at once, so a test has to let events run through Requests::settle() before
 * it compares keys.
 */
#include "presentation/screens/videos/paging/paged_list_controller.h"
#include "test_environment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The lesson pages of a grid and when the grid asks for the next one. The grid's reports
// (gridBuilt, itemBuilt) are made here by hand, the way a grid showing a given range would.
namespace {

// Ids run from `first` to `first + count - 1`, so lessons(10) followed by lessons(10, 10) equals
// lessons(20), which the failure test relies on. A count of 0 gives an empty page.
QList<Video> lessons(int count, int first = 0)
{
    QList<Video> list;
    for (int i = first; i < first + count; ++i)
        list.append({i, QStringLiteral("https://vimeo.com/%1").arg(i),
                     QStringLiteral("Lesson %1").arg(i), std::nullopt});
    return list;
}

// Records every page key asked for.
struct Requests
{
    explicit Requests(PagedListController &controller)
    {
        // The listener holds a pointer to this object, so a Requests must not be copied or moved
        // after construction: the keys would still go to the old one.
        controller.addPageRequestListener([this](int key) { keys.append(key); });
    }
    // Lets the queued requests through.
    QList<int> settle()
    {
        QCoreApplication::processEvents();
        return keys;
    }
    // Never cleared, so every settle() returns the whole history since construction and not just
    // the newest asks.
    QList<int> keys;
};

// Both ends are included: buildRange(controller, 0, 9) reports ten lessons.
void buildRange(PagedListController &controller, int from, int to)
{
    for (int index = from; index <= to; ++index)
        controller.itemBuilt(index);
}

} // namespace

using Status = PagedListController::Status;
Q_DECLARE_METATYPE(Status)

class TestPagedListController : public QObject
{
    Q_OBJECT

private slots:
    // Status is derived from three things: how many lessons are in, whether a next page key is
    // left, and whether an error is set. None of the rows calls gridBuilt(), so the two loading
    // states describe what is still due and do not depend on a request having been sent.
    void statusFollowsTheValue_data()
    {
        QTest::addColumn<QList<int>>("pages"); // sizes; the last one is the last page when `ended`
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<Status>("status");
        QTest::newRow("nothing yet") << QList<int>{} << false << false << Status::LoadingFirstPage;
        QTest::newRow("first page failed")
            << QList<int>{} << false << true << Status::FirstPageError;
        // A last page of size 0 is a real answer, unlike the empty list of pages above: it turns
        // "still loading" into "nothing found".
        QTest::newRow("empty last page") << QList<int>{0} << true << false << Status::NoItemsFound;
        QTest::newRow("more to come")
            << QList<int>{10} << false << false << Status::LoadingNextPage;
        // With lessons already in, the same error gives NextPageError instead of FirstPageError.
        QTest::newRow("later page failed")
            << QList<int>{10, 10} << false << true << Status::NextPageError;
        QTest::newRow("all in") << QList<int>{10, 4} << true << false << Status::Completed;
    }
    void statusFollowsTheValue()
    {
        QFETCH(QList<int>, pages);
        QFETCH(bool, ended);
        QFETCH(bool, failed);
        QFETCH(Status, status);
        PagedListController controller;
        for (int i = 0; i < pages.size(); ++i) {
            // Only the final entry can be the last page. Earlier ones pass the key of the page
            // after them: i = 0 is page 1, so its next key is 2.
            if (ended && i == pages.size() - 1)
                controller.appendLastPage(lessons(pages[i]));
            else
                controller.appendPage(lessons(pages[i]), i + 2);
        }
        if (failed)
            controller.setError(QStringLiteral("Error"));
        QCOMPARE(controller.status(), status);
    }

    // Having a listener is not enough to start loading; the first gridBuilt() does that. Two
    // builds in a row, before the queued ask has gone out, still give a single key 1.
    void theFirstBuildAsksForTheFirstPageOnce()
    {
        PagedListController controller;
        Requests requests(controller);
        QCOMPARE(requests.settle(), QList<int>{});
        controller.gridBuilt();
        controller.gridBuilt();
        QCOMPARE(requests.settle(), QList<int>{1});
        // Nothing changed, so nothing more is asked however often the grid builds.
        controller.gridBuilt();
        QCOMPARE(requests.settle(), QList<int>{1});
    }

    // With one page of `loaded` lessons in and a next page to come, building the lessons up to
    // `lastBuilt` asks for page 2 exactly when the third-last lesson (or, below three lessons,
    // the first) or a later one is built.
    void theNextPageIsAskedNearTheEnd_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("lastBuilt");
        QTest::addColumn<bool>("asked");
        QTest::newRow("10 loaded, up to 6") << 10 << 6 << false;
        QTest::newRow("10 loaded, up to 7") << 10 << 7 << true;
        QTest::newRow("12 loaded, up to 8") << 12 << 8 << false;
        // The asking index is count - 3, counted from 0: for 12 lessons it is 9, so building up to
        // 8 is one short.
        QTest::newRow("12 loaded, up to 9") << 12 << 9 << true;
        QTest::newRow("2 loaded, the first") << 2 << 0 << true;
        QTest::newRow("3 loaded, the first") << 3 << 0 << true;
        // With 4 lessons the asking index is 1, so the first lesson alone is not enough. With 3 or
        // fewer it is 0.
        QTest::newRow("4 loaded, the first") << 4 << 0 << false;
    }
    void theNextPageIsAskedNearTheEnd()
    {
        QFETCH(int, loaded);
        QFETCH(int, lastBuilt);
        QFETCH(bool, asked);
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        QCOMPARE(requests.settle(), QList<int>{1});
        // The append answers the ask for page 1. Without it the controller would have no lessons
        // and no key 2 to ask for.
        controller.appendPage(lessons(loaded), 2);
        buildRange(controller, 0, lastBuilt);
        // The parentheses around the braces matter: the preprocessor splits macro arguments at
        // commas inside bare braces.
        QCOMPARE(requests.settle(), asked ? QList<int>({1, 2}) : QList<int>{1});
    }

    // When the new third-last lesson was built before the value changed (a short page, or a
    // retry while the end of the list is on screen), the change alone leads to the next ask.
    void aChangeWithTheEndInViewAsksAtOnce()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        requests.settle();
        controller.appendPage(lessons(10), 2);
        buildRange(controller, 0, 9);
        QCOMPARE(requests.settle(), QList<int>({1, 2}));
        // One more lesson makes 11, so the asking index moves from 7 to 8. Lesson 8 is already
        // built and no further itemBuilt() will come for it, so the append itself has to lead to
        // the ask for page 3.
        controller.appendPage(lessons(1, 10), 3);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3}));
        controller.setError(QStringLiteral("Error"));
        // An error stops the asking even with the end in view; only the retry lets key 3 go out a
        // second time.
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3}));
        controller.retryLastFailedRequest();
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3, 3}));
    }

    // Once page 2 has been asked for, passing the asking index again must not repeat the ask until
    // a new value arrives.
    void onlyOneRequestIsInFlight()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        requests.settle();
        controller.appendPage(lessons(10), 2);
        // The user scrolls down and up and down again before page 2 arrives.
        for (int pass = 0; pass < 3; ++pass) {
            buildRange(controller, 0, 9);
            // Releasing all ten lessons leaves nothing built, so each pass reaches index 7 afresh.
            for (int index = 9; index >= 0; --index)
                controller.itemReleased(index);
        }
        buildRange(controller, 5, 9);
        QCOMPARE(requests.settle(), QList<int>({1, 2}));
        controller.appendPage(lessons(10, 10), 3);
        buildRange(controller, 10, 19);
        // With 20 lessons the asking index is 17. It is built twice here, and key 3 is still asked
        // for once.
        buildRange(controller, 17, 19);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3}));
    }

    // The end of the list that was built and then scrolled away no longer counts.
    void aReleasedEndDoesNotAsk()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        requests.settle();
        controller.appendPage(lessons(10), 2);
        buildRange(controller, 0, 9);
        QCOMPARE(requests.settle(), QList<int>({1, 2}));
        controller.setError(QStringLiteral("Error"));
        // Lessons 0 to 2 stay built, all below the asking index 7, so the retry clears the error
        // without asking. Building lesson 7 afterwards sends the held-back ask for page 2.
        for (int index = 3; index <= 9; ++index)
            controller.itemReleased(index);
        controller.retryLastFailedRequest();
        QCOMPARE(requests.settle(), QList<int>({1, 2}));
        controller.itemBuilt(7);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 2}));
    }

    // A failure must lose neither the loaded lessons nor the key of the page that failed, because
    // the retry asks for that same key.
    void aFailureKeepsWhatWasLoadedAndRetriesTheSamePage()
    {
        PagedListController controller;
        Requests requests(controller);
        QSignalSpy changes(&controller, &PagedListController::valueChanged);
        controller.gridBuilt();
        requests.settle();
        controller.appendPage(lessons(10), 2);
        buildRange(controller, 0, 9);
        requests.settle();
        controller.appendPage(lessons(10, 10), 3);
        buildRange(controller, 10, 19);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3}));

        controller.setError(QStringLiteral("Error"));
        QCOMPARE(controller.count(), 20);
        QCOMPARE(controller.nextPageKey(), 3);
        QCOMPARE(controller.error(), QStringLiteral("Error"));
        QCOMPARE(controller.itemList(), lessons(20));
        QCOMPARE(controller.status(), Status::NextPageError);
        // Building a lesson at the very end while the error stands must not start a silent retry.
        controller.itemBuilt(19);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3}));

        controller.retryLastFailedRequest();
        QCOMPARE(controller.error(), std::nullopt);
        QCOMPARE(controller.status(), Status::LoadingNextPage);
        QCOMPARE(requests.settle(), QList<int>({1, 2, 3, 3}));
        // The four changes are two appended pages, the error and the retry. Grid and item reports
        // do not count as value changes.
        QCOMPARE(changes.size(), 4);
    }

    void aFailedFirstPageIsAskedAgainOnRetry()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        requests.settle();
        controller.setError(QStringLiteral("Error"));
        QCOMPARE(controller.status(), Status::FirstPageError);
        QCOMPARE(requests.settle(), QList<int>{1});
        // No new gridBuilt() is needed: the retry alone asks for page 1 again.
        controller.retryLastFailedRequest();
        QCOMPARE(controller.status(), Status::LoadingFirstPage);
        QCOMPARE(requests.settle(), QList<int>({1, 1}));
    }

    void theLastPageEndsTheAsking()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        requests.settle();
        // A last page leaves no next key, so building through to lesson 8, well past the asking
        // index 6, asks for nothing.
        controller.appendLastPage(lessons(9));
        buildRange(controller, 0, 8);
        controller.gridBuilt();
        QCOMPARE(requests.settle(), QList<int>{1});
        QCOMPARE(controller.nextPageKey(), std::nullopt);
        // Retrying without a failure asks nothing either.
        controller.retryLastFailedRequest();
        QCOMPARE(requests.settle(), QList<int>{1});
    }

    // A request decided just before the value changed is not sent for the old value.
    void aRequestOvertakenByANewValueIsDropped()
    {
        PagedListController controller;
        Requests requests(controller);
        controller.gridBuilt();
        // There is deliberately no settle() before this: the ask for page 1 is still queued when
        // the list becomes complete.
        controller.appendLastPage(lessons(3));
        QCOMPARE(requests.settle(), QList<int>{});
    }

    void theModelShowsEachLesson()
    {
        PagedListController controller;
        // Attached while the model is still empty, so it watches both appends and reports broken
        // row signals as test failures.
        QAbstractItemModelTester tester(&controller,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        controller.appendPage(lessons(10), 2);
        // Row 10 has no id, link or title, and its poster is a local file; row 11 has every field.
        // Together they show what the roles give for missing and for present values.
        controller.appendLastPage(
            {{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("file:///etc/passwd")},
             {42, QStringLiteral("https://vimeo.com/42"), QStringLiteral("Last"),
              QStringLiteral("https://example.org/p/42.jpg")}});
        QCOMPARE(controller.rowCount(), 12);
        const QHash<int, QByteArray> roles = controller.roleNames();
        auto value = [&](int row, const char *role) {
            // Roles are looked up by name because their numbers are the controller's own business.
            return controller.data(controller.index(row), roles.key(role));
        };
        QCOMPARE(value(3, "title"), QVariant(QStringLiteral("Lesson 3")));
        // A missing title reads as an empty string, while a missing url or lessonId reads as a
        // null variant.
        QCOMPARE(value(10, "title"), QVariant(QString()));
        QVERIFY(value(10, "url").isNull());
        QVERIFY(value(10, "lessonId").isNull());
        // The local file address does not reach the view: the poster role gives an empty URL for
        // it.
        QCOMPARE(value(10, "poster").toUrl(), QUrl());
        QCOMPARE(value(11, "lessonId").toLongLong(), 42);
        QCOMPARE(value(11, "url"), QVariant(QStringLiteral("https://vimeo.com/42")));
        QCOMPARE(value(11, "poster").toUrl(), QUrl(QStringLiteral("https://example.org/p/42.jpg")));
    }
};

QUORVEL_TEST_MAIN(TestPagedListController)
#include "tst_paged_list_controller.moc"
