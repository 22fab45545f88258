/*
 * Shows and dismisses the one shared loading flag and counts its change signals, then checks that
 * the animation files are in the program's resources.
 */
#include "core/utils/my_loading.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The loading flag that the overlay follows: one overlay however often show is called, and a
// dismis that closes only what show opened.
class TestMyLoading : public QObject
{
    Q_OBJECT

private slots:
    // The flag outlives each case, so it is lowered here for the next one.
    void cleanup() { MyLoading::dismis(); }

    void showTwiceThenDismisOnce()
    {
        QSignalSpy changed(MyLoading::instance(), &MyLoading::isLoadingShownChanged);
        MyLoading::show();
        MyLoading::show();
        QVERIFY(MyLoading::instance()->isLoadingShown());
        QCOMPARE(changed.size(), 1);
        // Shows are not counted: one dismis ends both.
        MyLoading::dismis();
        QVERIFY(!MyLoading::instance()->isLoadingShown());
        QCOMPARE(changed.size(), 2);
    }

    void dismisWithoutOverlayDoesNothing()
    {
        QSignalSpy changed(MyLoading::instance(), &MyLoading::isLoadingShownChanged);
        MyLoading::dismis();
        MyLoading::dismis();
        QVERIFY(!MyLoading::instance()->isLoadingShown());
        QVERIFY(changed.isEmpty());
    }

    void loadingWidgetIsShipped()
    {
        // QFile wants ":/path", so a colon is put before the path of the widget's URL.
        QVERIFY(QFile::exists(QLatin1Char(':') + MyLoading::loadingWidget().path()));
        QVERIFY(QFile::exists(QStringLiteral(":/Quorvel/assets/json/loading.json")));
    }
};

QUORVEL_TEST_MAIN(TestMyLoading)

#include "tst_my_loading.moc"
