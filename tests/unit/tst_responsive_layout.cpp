/*
 * Checks the rule that turns a window width into a layout width, a scale factor and a breakpoint
 * name. Below 450 the layout stays 450 wide and is scaled down; from 450 on it follows the window
 * at scale 1. Each row feeds one width to the three static functions.
 */
#include "core/utils/responsive_layout.h"
#include "test_environment.h"

#include <QTest>

class TestResponsiveLayout : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("layoutWidth");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("breakpoint");

        // 300 / 450 is about 0.667, and 450 times that gives the 300 of the window back.
        QTest::newRow("narrow") << 300.0 << 450.0 << 300.0 / 450.0 << "MOBILE";
        QTest::newRow("just below") << 449.0 << 450.0 << 449.0 / 450.0 << "MOBILE";
        QTest::newRow("at the minimum") << 450.0 << 450.0 << 1.0 << "MOBILE";
        QTest::newRow("tablet edge") << 700.0 << 700.0 << 1.0 << "TABLET";
        QTest::newRow("below desktop") << 999.0 << 999.0 << 1.0 << "TABLET";
        QTest::newRow("desktop") << 1280.0 << 1280.0 << 1.0 << "DESKTOP";
    }

    void rules()
    {
        QFETCH(double, window);
        QFETCH(double, layoutWidth);
        QFETCH(double, scale);
        QFETCH(QString, breakpoint);

        // QCOMPARE is tolerant for doubles, so the rounding in 449.0 / 450.0 doesn't fail a row.
        QCOMPARE(ResponsiveLayout::layoutWidth(window), layoutWidth);
        QCOMPARE(ResponsiveLayout::scaleFactor(window), scale);
        QCOMPARE(ResponsiveLayout::breakpoint(window), breakpoint);
        // What the user sees always fits the window exactly.
        QCOMPARE(ResponsiveLayout::layoutWidth(window) * ResponsiveLayout::scaleFactor(window),
                 window);
    }
};

QUORVEL_TEST_MAIN(TestResponsiveLayout)
#include "tst_responsive_layout.moc"
