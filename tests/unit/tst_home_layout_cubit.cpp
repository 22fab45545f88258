/*
 * Drives HomeLayoutCubit and checks what reaches the TabSwitcher that newTabController() makes for
 * a layout object. A changeTab() call moves the switcher's index at once, while its offset follows
 * through an animation. The cases that look at positions pause that animation and set its time by
 * hand, so they do not depend on the clock. Apart from the case that compares the QML singleton
 * with instance(), each works on a cubit of its own.
 */
#include "presentation/layout/cubit/home_layout_cubit.h"
#include "test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The tab holder: every change is heard, every new home layout starts on the catalogue, and
// the pages slide over 300 ms on the "ease" curve.
class TestHomeLayoutCubit : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeIsHeard_data()
    {
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<int>("selected");
        // A new switcher starts on tab 1, so this asks for the tab that is already shown.
        QTest::newRow("the tab already shown") << QList<int>{1} << 1;
        QTest::newRow("the same tab twice") << QList<int>{0, 0} << 0;
        QTest::newRow("there and back") << QList<int>{2, 1, 2} << 2;
    }
    void everyChangeIsHeard()
    {
        QFETCH(QList<int>, tabs);
        QFETCH(int, selected);
        HomeLayoutCubit cubit(nullptr);
        QObject layout;
        // The switcher has to exist before the first changeTab(), and making it leaves the cubit
        // in its initial state.
        TabSwitcher *tabs_ = cubit.newTabController(&layout);
        QCOMPARE(cubit.state(), HomeLayoutCubit::State::HomeLayoutInitial);
        QSignalSpy states(&cubit, &HomeLayoutCubit::stateChanged);
        for (int tab : tabs)
            cubit.changeTab(tab);
        // One signal for each call, even when neither the tab nor the state value differs: {0, 0}
        // must give two. Skipping equal states in the cubit would break this.
        QCOMPARE(states.size(), tabs.size());
        QCOMPARE(cubit.state(), HomeLayoutCubit::State::HomeLayoutChangeScreenState);
        QCOMPARE(tabs_->index(), selected);
    }

    void aNewLayoutOpensOnTheCatalogue()
    {
        HomeLayoutCubit cubit(nullptr);
        // Held by pointer so that it can be destroyed in the middle of the case.
        auto firstLayout = std::make_unique<QObject>();
        TabSwitcher *first = cubit.newTabController(firstLayout.get());
        QCOMPARE(first->index(), 1);
        QCOMPARE(first->offset(), 1.0);
        cubit.changeTab(2);
        QCOMPARE(first->index(), 2);

        // Signing out destroys the layout; signing in again builds a new one.
        QSignalSpy controllerChanges(&cubit, &HomeLayoutCubit::tabControllerChanged);
        firstLayout.reset();
        // The controller goes with its layout, and the cubit reports null from then on.
        QCOMPARE(cubit.tabController(), nullptr);
        QObject secondLayout;
        TabSwitcher *second = cubit.newTabController(&secondLayout);
        QCOMPARE(cubit.tabController(), second);
        QCOMPARE(second->index(), 1);
        QCOMPARE(second->offset(), 1.0);
        // One change to null when the first layout went, one to the second switcher.
        QCOMPARE(controllerChanges.size(), 2);
    }

    void aNewLayoutReplacesAnOldOneStillAlive()
    {
        HomeLayoutCubit cubit(nullptr);
        QObject oldLayout, newLayout;
        TabSwitcher *old = cubit.newTabController(&oldLayout);
        TabSwitcher *current = cubit.newTabController(&newLayout);
        cubit.changeTab(0);
        QCOMPARE(current->index(), 0);
        // The old switcher is alive but no longer addressed, so it keeps its starting tab.
        QCOMPARE(old->index(), 1);
    }

    void theIndexJumpsAndThePagesSlideOnTheEaseCurve()
    {
        HomeLayoutCubit cubit(nullptr);
        QObject layout;
        TabSwitcher *tabs = cubit.newTabController(&layout);
        QSignalSpy indexChanges(tabs, &TabSwitcher::indexChanged);
        cubit.changeTab(2);
        // The index goes from 1 to 2 in a single step, with no signals during the slide.
        QCOMPARE(indexChanges.size(), 1);
        QCOMPARE(tabs->index(), 2);

        QVariantAnimation *slide = tabs->animation();
        QCOMPARE(slide->state(), QAbstractAnimation::Running);
        QCOMPARE(slide->duration(), 300);
        // Paused, the animation stays at the time set below until the offset is read.
        slide->pause();
        slide->setCurrentTime(0);
        QCOMPARE(tabs->offset(), 1.0);
        // The "ease" curve is at 0.8024 halfway through and 0.4085 a quarter of the way.
        slide->setCurrentTime(150);
        // The slide covers one tab from 1 to 2, so the offset is 1 + 0.8024. The tolerance leaves
        // room for the numeric evaluation of the curve.
        QVERIFY(qAbs(tabs->offset() - 1.8024) < 0.001);
        slide->setCurrentTime(75);
        QVERIFY(qAbs(tabs->offset() - 1.4085) < 0.001);
        slide->setCurrentTime(300);
        QCOMPARE(tabs->offset(), 2.0);
    }

    void aChangeDuringASlideStartsFromWhereThePagesAre()
    {
        HomeLayoutCubit cubit(nullptr);
        QObject layout;
        TabSwitcher *tabs = cubit.newTabController(&layout);
        cubit.changeTab(2);
        tabs->animation()->pause();
        tabs->animation()->setCurrentTime(150);
        // The pages stand near 1.8 here. The new slide has to begin at exactly this offset;
        // starting from 1 or 2 would make them jump.
        const qreal between = tabs->offset();
        cubit.changeTab(0);
        QCOMPARE(tabs->animation()->startValue().toReal(), between);
        QCOMPARE(tabs->animation()->endValue().toReal(), 0.0);
    }

    void viewsAndCodeShareOneHolder()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport Quorvel\nQtObject { property var cubit: HomeLayoutCubit }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The QML engine must hand out the C++ instance, otherwise tab changes made in code would
        // not reach the views.
        QCOMPARE(object->property("cubit").value<QObject *>(), HomeLayoutCubit::instance());
    }

    // The tabs are 0 to 2, so -1 and 3 are the nearest indexes outside on either side.
    void anIndexOutsideTheTabsChangesNoTab_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("below") << -1;
        QTest::newRow("above") << 3;
    }
    void anIndexOutsideTheTabsChangesNoTab()
    {
        QFETCH(int, index);
        HomeLayoutCubit cubit(nullptr);
        QObject layout;
        TabSwitcher *tabs = cubit.newTabController(&layout);
        cubit.changeTab(index);
        QCOMPARE(tabs->index(), 1);
        // The index alone would not show a slide that was started by mistake.
        QCOMPARE(tabs->animation()->state(), QAbstractAnimation::Stopped);
    }
};

QUORVEL_TEST_MAIN(TestHomeLayoutCubit)
#include "tst_home_layout_cubit.moc"
