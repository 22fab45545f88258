/*
 * Drives the one shared navigator by route names and compares its stack, listed from the bottom
 * up, after each operation. Signal spies check what the view is told: each operation watched sends
 * a single request, even when several routes go. The last case enters through the sign-out, which
 * has to reach the same navigator.
 */
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The navigator's own stack is what the view shows; these check the stack operations the
// screens and the sign-out rely on.
class TestNavigator : public QObject
{
    Q_OBJECT

    Navigator *navigator = Navigator::instance();

private slots:
    // The navigator outlives each case, so its stack is emptied first.
    void init() { navigator->reset(); }

    void pushAndPop()
    {
        navigator->pushNamed("/");
        navigator->pushNamed("auth");
        navigator->pushNamed("otp");
        QCOMPARE(navigator->routeNames(), QStringList({"/", "auth", "otp"}));
        navigator->pop();
        QCOMPARE(navigator->routeNames(), QStringList({"/", "auth"}));
    }

    void bottomRouteIsNeverPopped()
    {
        navigator->pushNamed("auth");
        navigator->pop();
        // No route matches, and the search still has to stop at the last one.
        navigator->popUntil("nothing of that name");
        QCOMPARE(navigator->routeNames(), QStringList({"auth"}));
    }

    void replacementKeepsTheRoutesBelow()
    {
        navigator->pushNamed("auth");
        navigator->pushNamed("/");
        QSignalSpy replaced(navigator, &Navigator::replaceTopRequested);
        navigator->pushReplacementNamed("home_layout");
        QCOMPARE(navigator->routeNames(), QStringList({"auth", "home_layout"}));
        QCOMPARE(replaced.size(), 1);
    }

    void popUntilFindsTheRouteByItsName()
    {
        navigator->pushNamed("auth");
        navigator->pushNamed("otp");
        navigator->pushNamed("videos", {{"title", "x"}});
        QSignalSpy popped(navigator, &Navigator::popRequested);
        navigator->popUntil("auth");
        QCOMPARE(navigator->routeNames(), QStringList({"auth"}));
        QCOMPARE(popped.size(), 1);
        // The signal carries the number of routes to drop: "otp" and "videos" make 2.
        QCOMPARE(popped.first().first().toInt(), 2);
    }

    void removeTokenLeavesOnlyTheSignInPage()
    {
        Utils::instance()->setAuthToken("secret-token");
        navigator->pushNamed("/");
        navigator->pushNamed("home_layout");
        navigator->pushNamed("ChildCategory", {{"id", 3}});
        QSignalSpy cleared(navigator, &Navigator::replaceAllRequested);

        Utils::removeToken();

        QCOMPARE(navigator->routeNames(), QStringList({"auth"}));
        QCOMPARE(cleared.size(), 1);
        // With a single route left, going back cannot return to the signed-in pages.
        QVERIFY(!navigator->canPop());
        QCOMPARE(Utils::instance()->authToken(), QString());
    }
};

QUORVEL_TEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
