/*
 * Checks the catalogue replies of a private server over HTTPS. initTestCase() starts the server,
 * signs in as the student and walks the category tree once, leaving a client, a token and a
 * name-to-id table that the later tests share. The tests can therefore name categories and look
 * their ids up at run time. For the paging and tree-order tests, walkPages() does the fetching and
 * the checks on each lesson, and the tests then compare the sizes and titles it gathered.
 */
#include "backend_instance.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quorvel::backend::testing;
using nlohmann::json;

// The catalogue paths: the category tree, children under "data", lesson pages
// of 10 numbered from 1, and the free list open to everyone.
class CatalogueTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BackendInstance> m_server;
    // Declared after m_server, so it is destroyed first and the client never outlives the instance
    // it talks to.
    std::unique_ptr<httplib::SSLClient> m_http;
    std::string m_token;
    QHash<QString, qint64> m_categoryIds; // every category of the tree by name

    void collect(const json &categories)
    {
        for (const auto &category : categories) {
            // insert() replaces an earlier entry, so category names must be unique across the
            // whole tree; otherwise the id visited last would win.
            m_categoryIds.insert(QString::fromStdString(category["name"].get<std::string>()),
                                 category["id"].get<qint64>());
            // Leaves end the recursion without a request. The reply passed down is a temporary
            // that lives until the inner collect() returns, so the reference into it stays valid.
            if (category["hasChildren"].get<bool>())
                collect(jsonOf(m_http->Get("/api/v1/video-categories/" +
                                               std::to_string(category["id"].get<qint64>()) +
                                               "/children",
                                           bearer(m_token)))["data"]);
        }
    }

    // A failed QVERIFY leaves only this function. Qt Test records the failure, and the caller
    // carries on with its next lesson.
    static void checkLesson(const json &lesson)
    {
        QVERIFY(lesson["id"].is_number_integer());
        QVERIFY(lesson["title"].is_string());
        // The digits must run to the end of the address: MediaTest takes whatever follows the last
        // slash as the video id.
        QVERIFY(QRegularExpression("^https://vimeo\\.com/[0-9]+$")
                    .match(QString::fromStdString(lesson["url"].get<std::string>()))
                    .hasMatch());
        QVERIFY(lesson["poster"].is_string());
    }

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so they can rely on the
    // client, the token and the filled table.
    void initTestCase()
    {
        m_server = std::make_unique<BackendInstance>();
        QVERIFY2(m_server->isRunning(), "the private back-end did not start");
        m_http = m_server->client();
        m_token = m_server->login(studentEmail, studentPassword);
        QVERIFY(!m_token.empty());
        const auto top = m_http->Get("/api/v1/video-categories", bearer(m_token));
        QCOMPARE(top->status, 200);
        collect(jsonOf(top));
    }

    void topLevelIsABareArrayOfCategories()
    {
        const json categories = jsonOf(m_http->Get("/api/v1/video-categories", bearer(m_token)));
        QVERIFY(categories.is_array());
        QVERIFY(categories.size() >= 3);
        int withChildren = 0;
        for (const auto &category : categories) {
            QVERIFY(category["id"].is_number_integer());
            QVERIFY(category["name"].is_string());
            QVERIFY(category["hasChildren"].is_boolean());
            withChildren += category["hasChildren"].get<bool>() ? 1 : 0;
        }
        QVERIFY(withChildren >= 2);
        // At least one category must be a leaf, so hasChildren has to take both values: of 3
        // categories, 2 parents pass and 3 fail. cmp_less compares the int with the unsigned size
        // by value.
        QVERIFY(std::cmp_less(withChildren, categories.size()));
    }

    void childrenUnderData_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("top level")
            << "Mathematics" << QStringList{"Algebra", "Geometry", "Statistics"};
        QTest::newRow("second level") << "English" << QStringList{"Grammar", "Vocabulary"};
        // A category without children still answers 200 with an empty list, while an unknown id
        // gives 404 in childrenOfUnknownCategory().
        QTest::newRow("leaf") << "Physics" << QStringList{};
    }
    void childrenUnderData()
    {
        QFETCH(QString, parent);
        QFETCH(QStringList, children);
        // Must come before the [] below, which would add a missing name to the table with id 0.
        QVERIFY(m_categoryIds.contains(parent));
        const auto result = m_http->Get("/api/v1/video-categories/" +
                                            std::to_string(m_categoryIds[parent]) + "/children",
                                        bearer(m_token));
        QCOMPARE(result->status, 200);
        QStringList names;
        // The reply needs a name of its own: before C++23, looping straight over a part of the
        // temporary would read it after its destruction.
        const json answer = jsonOf(result);
        for (const auto &child : answer["data"])
            names << QString::fromStdString(child["name"].get<std::string>());
        // Lists compare element by element, so the order of the children counts as well as their
        // names.
        QCOMPARE(names, children);
    }

    void childrenOfUnknownCategory()
    {
        const auto result =
            m_http->Get("/api/v1/video-categories/999999/children", bearer(m_token));
        QCOMPARE(result->status, 404);
        QVERIFY(jsonOf(result)["message"].is_string());
    }

    // Walks the pages the way the client does: the next page while a page holds 10.
    // An empty category name walks the free list.
    void walkPages(const QString &category, QList<int> &sizes, QStringList &titles)
    {
        // Kept for one walk only, because the same lesson may rightly appear in two walks, such as
        // those of English and Grammar.
        QSet<qint64> seen;
        for (int page = 1;; ++page) {
            const std::string path =
                category.isEmpty()
                    ? "/api/v1/free-videos?page=" + std::to_string(page)
                    : "/api/v1/videos?page=" + std::to_string(page) +
                          "&category=" + std::to_string(m_categoryIds.value(category));
            // The free list needs no token: the client sends "Bearer " alone.
            const auto result =
                m_http->Get(path, bearer(category.isEmpty() ? std::string() : m_token));
            // Leaves the walk at once, so a refused page cannot keep the loop going. The calling
            // test goes on, however, and has to ask currentTestFailed().
            QCOMPARE(result->status, 200);
            const json lessons = jsonOf(result)["data"];
            QVERIFY(lessons.is_array());
            // Both output lists are appended to and never cleared, so a caller that reuses one
            // gets the pages of several walks in a row.
            sizes << int(lessons.size());
            for (const auto &lesson : lessons) {
                checkLesson(lesson);
                QVERIFY2(!seen.contains(lesson["id"].get<qint64>()), "a lesson on two pages");
                seen.insert(lesson["id"].get<qint64>());
                titles << QString::fromStdString(lesson["title"].get<std::string>());
            }
            // A full last page cannot be told from a middle one, so exactly 10 lessons cost one
            // more request: Geometry gives sizes 10 and 0.
            if (lessons.size() < 10)
                return;
        }
    }

    void paging_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("37 lessons") << "Algebra" << QList<int>{10, 10, 10, 7};
        QTest::newRow("exactly 10, then an empty page") << "Geometry" << QList<int>{10, 0};
        QTest::newRow("fewer than 10") << "Statistics" << QList<int>{4};
        QTest::newRow("none") << "Coming Soon" << QList<int>{0};
        // English gets its 11 lessons from Grammar and Vocabulary, so paging has to run over the
        // joined list and not restart for each sub-category.
        QTest::newRow("only in its sub-categories") << "English" << QList<int>{10, 1};
        QTest::newRow("free list") << "" << QList<int>{10, 8};
    }
    void paging()
    {
        QFETCH(QString, category);
        QFETCH(QList<int>, pageSizes);
        QList<int> sizes;
        QStringList titles;
        walkPages(category, sizes, titles);
        // A failed check inside walkPages() returns only from there. Stopping here avoids a
        // second, misleading failure about incomplete sizes.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sizes, pageSizes);
    }

    // A category lists its own lessons, then those of each sub-category at any depth
    // in the tree's order, so that the client's lessons list of a sub-category that
    // has children of its own is not a dead end.
    void lessonsOfTheSubTreeInTreeOrder_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("second level") << "English" << QStringList{"Grammar", "Vocabulary"};
        // Grammar and Vocabulary sit below English, itself a child of Languages, so they come
        // before Arabic only if each branch is finished before the next one starts.
        QTest::newRow("two levels down")
            << "Languages" << QStringList{"Grammar", "Vocabulary", "Arabic"};
        QTest::newRow("top level")
            << "Mathematics" << QStringList{"Algebra", "Geometry", "Statistics"};
    }
    void lessonsOfTheSubTreeInTreeOrder()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, parts);
        QList<int> sizes;
        QStringList titles;
        // The whole category is walked first, then each part by itself; the parts' titles joined
        // in order must equal the whole. The sizes are not compared here.
        walkPages(category, sizes, titles);
        QStringList expected;
        for (const QString &part : parts) {
            QStringList partTitles;
            walkPages(part, sizes, partTitles);
            // An empty part would add nothing to the expected list and so prove nothing about its
            // place in the order.
            QVERIFY(!partTitles.isEmpty());
            expected << partTitles;
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(titles, expected);
    }

    void freeListIgnoresAnyToken()
    {
        const auto anonymous = m_http->Get("/api/v1/free-videos?page=1");
        const auto signedIn = m_http->Get("/api/v1/free-videos?page=1", bearer(m_token));
        const auto unknown =
            m_http->Get("/api/v1/free-videos?page=1", bearer(std::string(64, 'f')));
        QCOMPARE(anonymous->status, 200);
        // Comparing the serialised text covers every field and the order of the lessons at once.
        // The rest of the reply is left out of the comparison.
        QCOMPARE((jsonOf(signedIn)["data"]).dump(), (jsonOf(anonymous)["data"]).dump());
        QCOMPARE((jsonOf(unknown)["data"]).dump(), (jsonOf(anonymous)["data"]).dump());
    }

    void posterIsServed()
    {
        const json lessons = jsonOf(m_http->Get("/api/v1/free-videos?page=1"))["data"];
        const std::string poster = lessons[0]["poster"];
        QVERIFY(poster.rfind(m_server->origin() + "/", 0) == 0);
        // The client is already bound to the origin and wants a path, so the origin is cut off and
        // the slash after it kept.
        const auto image = m_http->Get(poster.substr(m_server->origin().size()));
        QCOMPARE(image->status, 200);
        QCOMPARE(image->get_header_value("Content-Type"), std::string("image/jpeg"));
        // JPEG data starts with these three bytes, so a wrong file sent under the right content
        // type is noticed.
        QVERIFY(image->body.rfind("\xff\xd8\xff", 0) == 0);
    }

    void badQueries_data()
    {
        // A malformed page or a missing category gives 422; a category that is present but matches
        // no id gives 404, even when it begins with a valid one.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("page 0") << "/api/v1/videos?page=0&category={algebra}" << 422;
        QTest::newRow("negative page") << "/api/v1/videos?page=-1&category={algebra}" << 422;
        QTest::newRow("page in words") << "/api/v1/free-videos?page=two" << 422;
        QTest::newRow("page with sql") << "/api/v1/free-videos?page=1%20OR%201%3D1" << 422;
        QTest::newRow("page with statement")
            << "/api/v1/free-videos?page=1;DROP%20TABLE%20lessons" << 422;
        // Too large for a 64-bit integer, so the number has to be refused and not wrapped or cut
        // to some valid page.
        QTest::newRow("huge page") << "/api/v1/free-videos?page=99999999999999999999" << 422;
        QTest::newRow("category with sql")
            << "/api/v1/videos?page=1&category={algebra}%20OR%201%3D1" << 404;
        QTest::newRow("category quote") << "/api/v1/videos?page=1&category={algebra}'" << 404;
        QTest::newRow("no category") << "/api/v1/videos?page=1" << 422;
        QTest::newRow("unknown category") << "/api/v1/videos?page=1&category=999999" << 404;
        QTest::newRow("children of a word") << "/api/v1/video-categories/abc/children" << 404;
    }
    void badQueries()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        const qint64 algebra = m_categoryIds.value("Algebra");
        const auto result =
            m_http->Get(QString(path).replace("{algebra}", QString::number(algebra)).toStdString(),
                        bearer(m_token));
        QCOMPARE(result->status, status);
        QVERIFY(jsonOf(result)["message"].is_string());
        // The lessons are all still there.
        const auto pages = jsonOf(m_http->Get(
            "/api/v1/videos?page=4&category=" + std::to_string(algebra), bearer(m_token)))["data"];
        // Algebra has 37 lessons, so three pages of 10 leave 7 on the fourth. A single lesson lost
        // to one of the queries above would change this count.
        QCOMPARE(pages.size(), std::size_t(7));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
