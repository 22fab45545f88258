// The repositories over real HTTPS against the reference back-end, trusted through the CA file
// of the program's settings: sign-in and its refusal, the user record, the catalogue tree and the
// paging of lessons as the catalogue reads it.
#include "core/config/app_config.h"
#include "core/routes/navigator.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "domain/repository/auth_repo.h"
#include "domain/repository/videos_repo.h"
#include "reference_accounts.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {

// Keeps the order of the categories and puts an empty string for an absent name, so positions in
// the result match those in the input.
QStringList names(const QList<VideoCategory> &categories)
{
    QStringList list;
    for (const VideoCategory &category : categories)
        list << category.name.value_or(QString());
    return list;
}

// Gives the id of the first category with this name, or none if no name matches or the matching
// record has no id. An absent name equals no string, not even an empty one.
std::optional<qint64> idOf(const QList<VideoCategory> &categories, const QString &name)
{
    for (const VideoCategory &category : categories) {
        if (category.name == name)
            return category.id;
    }
    return std::nullopt;
}

} // namespace

// Signs in once for the whole run and keeps the token; init() then puts it back before each test.
// A test may therefore blank or spoil the token, or change the screens, without affecting the next
// one.
class BackendEndpointsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void refusesAWrongPassword();
    void signsInAndReadsTheUser();
    void walksTheCatalogueTree();
    void pagesThroughTheLessonsOfACategory();
    void listsFreeLessonsWithoutSigningIn();
    void signsOutOnARejectedToken();

private:
    ReferenceAccounts::Account m_student;
    QString m_token; // the student's, for the catalogue calls
};

// The order matters: the reference settings come first, the base address is read from them, and
// only then can the sign-in reach the back-end.
void BackendEndpointsTest::initTestCase()
{
    QString why;
    QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
    ApiService::instance()->setBaseUrl(AppConfig::instance().apiBaseUrl());
    m_student = ReferenceAccounts::student();
    QVERIFY(!m_student.email.isEmpty() && !m_student.password.isEmpty());
    const auto user = QCoro::waitFor(AuthRepository::login(m_student.email, m_student.password));
    QVERIFY(user && user->token);
    m_token = *user->token;
}

// Qt Test calls this before each test function, not just once.
void BackendEndpointsTest::init()
{
    Utils::instance()->setAuthToken(m_token);
    Navigator::instance()->reset();
}

// A refusal must produce exactly one failure message with some text, take the loading indicator
// away and leave the sign-in screen where it was.
void BackendEndpointsTest::refusesAWrongPassword()
{
    Navigator::instance()->pushNamed(QStringLiteral("auth"));
    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);

    // Lengthening the real password gives one that is sure to differ from it. waitFor() runs the
    // event loop until the call has finished, so the message is already in the spy afterwards.
    const auto user = QCoro::waitFor(
        AuthRepository::login(m_student.email, m_student.password + QStringLiteral("-wrong")));

    QVERIFY(!user);
    QCOMPARE(snacked.size(), 1);
    QCOMPARE(snacked.first().at(0).value<Alerts::SnakState>(), Alerts::SnakState::failed);
    QVERIFY(!snacked.first().at(1).toString().isEmpty());
    QVERIFY(!MyLoading::instance()->isLoadingShown());
    QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
}

void BackendEndpointsTest::signsInAndReadsTheUser()
{
    // Drops the token that init() set, so that the sign-in is made as by a user who has none.
    Utils::instance()->setAuthToken(QString());
    const auto signedIn =
        QCoro::waitFor(AuthRepository::login(m_student.email, m_student.password));
    QVERIFY(signedIn);
    QVERIFY(signedIn->token && !signedIn->token->isEmpty());
    QCOMPARE(signedIn->email, std::optional<QString>(m_student.email));

    // The test hands the new token over itself, so the user record that follows is read with this
    // sign-in and not the one from initTestCase.
    Utils::instance()->setAuthToken(*signedIn->token);
    const auto user = QCoro::waitFor(AuthRepository::getUserData());
    QVERIFY(user);
    QCOMPARE(user->email, signedIn->email);
    QCOMPARE(user->name, signedIn->name);
    // Compared with a filled optional, so a record without the flag fails as well as one that says
    // true.
    QCOMPARE(user->isAdmin, std::optional<bool>(false));
}

// Names are compared as ordered lists, so a changed order fails just like a missing category.
void BackendEndpointsTest::walksTheCatalogueTree()
{
    const auto top = QCoro::waitFor(VideoRepo::getVideosCategory());
    QVERIFY(top);
    QCOMPARE(names(*top), (QStringList{QStringLiteral("Mathematics"), QStringLiteral("Languages"),
                                       QStringLiteral("Physics"), QStringLiteral("Programming")}));
    // The comparison above fixed four entries in this order, so 0 is Mathematics, with children,
    // and 2 is Physics, without.
    QCOMPARE(top->at(0).hasChildren, std::optional<bool>(true));
    QCOMPARE(top->at(2).hasChildren, std::optional<bool>(false));

    const auto mathematics = idOf(*top, QStringLiteral("Mathematics"));
    QVERIFY(mathematics);
    const auto children = QCoro::waitFor(VideoRepo::getChildCategories(*mathematics));
    QVERIFY(children);
    QCOMPARE(names(*children), (QStringList{QStringLiteral("Algebra"), QStringLiteral("Geometry"),
                                            QStringLiteral("Statistics")}));
}

void BackendEndpointsTest::pagesThroughTheLessonsOfACategory()
{
    const auto top = QCoro::waitFor(VideoRepo::getVideosCategory());
    QVERIFY(top);
    const auto children =
        QCoro::waitFor(VideoRepo::getChildCategories(*idOf(*top, QStringLiteral("Mathematics"))));
    QVERIFY(children);
    const auto algebra = idOf(*children, QStringLiteral("Algebra"));
    QVERIFY(algebra);

    // As the catalogue pages: ask for the next page while a page holds 10 or more lessons.
    QStringList titles;
    // Kept per page, because the total alone would not show where the paging stopped.
    QList<int> pageSizes;
    // The upper limit of 10 ends the loop even if the back-end kept sending full pages.
    for (int page = 1; page <= 10; ++page) {
        const auto lessons = QCoro::waitFor(VideoRepo::getVideos(page, *algebra));
        QVERIFY(lessons);
        pageSizes << int(lessons->size());
        for (const Video &lesson : *lessons) {
            QVERIFY(lesson.id && lesson.url && lesson.poster);
            titles << lesson.title.value_or(QString());
        }
        // A short page is the last one. With exactly 20 lessons the loop would read 10, 10 and
        // then an empty third page before stopping.
        if (lessons->size() < 10)
            break;
    }
    // Three full pages and one of 7 make 37 lessons; 7 is below 10, so no fifth page is asked for.
    QCOMPARE(pageSizes, (QList<int>{10, 10, 10, 7}));
    QCOMPARE(titles.first(), QStringLiteral("Algebra, lesson 1"));
    QCOMPARE(titles.last(), QStringLiteral("Algebra, lesson 37"));
    // As a set the titles still number 37, so no lesson came twice on neighbouring pages and
    // pushed another out.
    QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), 37);
}

void BackendEndpointsTest::listsFreeLessonsWithoutSigningIn()
{
    Utils::instance()->setAuthToken(QString());
    // No category is given here, in contrast to the paging test, which passes the id of one.
    const auto lessons = QCoro::waitFor(VideoRepo::getVideos(1, std::nullopt));
    QVERIFY(lessons);
    // Without this an empty list would pass, as the loop below would check nothing.
    QVERIFY(!lessons->isEmpty());
    for (const Video &lesson : *lessons)
        QVERIFY(lesson.url && lesson.url->startsWith(QStringLiteral("https://")));
}

// A token the back-end does not know must end the session from an ordinary call: one message, the
// token cleared and the sign-in screen as the sole route.
void BackendEndpointsTest::signsOutOnARejectedToken()
{
    // Starts on another route than sign-in, so that the final check proves a change of screen.
    Navigator::instance()->pushNamed(QStringLiteral("/"));
    Utils::instance()->setAuthToken(QStringLiteral("not-a-token-the-back-end-issued"));
    QSignalSpy snacked(Alerts::instance(), &Alerts::snackRequested);

    QVERIFY(!QCoro::waitFor(AuthRepository::getUserData()));

    QCOMPARE(snacked.size(), 1);
    QCOMPARE(Utils::instance()->authToken(), QString());
    QCOMPARE(Navigator::instance()->routeNames(), QStringList{QStringLiteral("auth")});
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it.
QUORVEL_TEST_MAIN(BackendEndpointsTest)
#include "tst_backend_endpoints.moc"
