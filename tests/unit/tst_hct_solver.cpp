// The HCT solver against its definition, over a grid of requests: the colour it returns has
// exactly the requested tone and hue, and the requested chroma unless that chroma is out of
// gamut, in which case the colour lies on the border of the gamut.

#include "hct/cam16.h"
#include "hct/hct.h"
#include "hct/hct_solver.h"

#include <QTest>

#include <cmath>

using namespace quorvel::hct;

namespace {

bool onGamutBorder(const Vec3 &linear)
{
    for (const double component : linear) {
        if (std::abs(component) < 1e-6 || std::abs(component - 100.0) < 1e-6)
            return true;
    }
    return false;
}

} // namespace

class HctSolverTest : public QObject
{
    Q_OBJECT

private slots:
    void meetsItsDefinition_data();
    void meetsItsDefinition();
    void givesBackAColourFromItsOwnHct();
    void endsOfTheToneScale();
};

void HctSolverTest::meetsItsDefinition_data()
{
    QTest::addColumn<double>("tone");
    // Up to 98: lighter than that, the gamut's cross-section no longer surrounds the achromatic
    // point and some hues exist at no colour of the tone.
    for (const double tone :
         {0.5, 1.0, 5.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 95.0, 98.0})
        QTest::newRow(qPrintable(QStringLiteral("tone %1").arg(tone))) << tone;
}

void HctSolverTest::meetsItsDefinition()
{
    QFETCH(double, tone);
    for (double hue = 0.25; hue < 360.0; hue += 7.5) {
        for (const double chroma : {0.5, 4.0, 16.0, 48.0, 84.0, 130.0}) {
            const Vec3 linear = solveLinearRgb(hue, chroma, tone);
            const Vec3 xyz = xyzFromLinearRgb(linear);
            const Cam16 cam = Cam16::fromXyz(xyz);
            const QString request = QStringLiteral("hue %1 chroma %2").arg(hue).arg(chroma);

            for (const double component : linear)
                QVERIFY2(component >= -1e-6 && component <= 100.0 + 1e-6, qPrintable(request));
            QVERIFY2(std::abs(lstarFromY(xyz[1]) - tone) < 1e-7, qPrintable(request));
            QVERIFY2(std::abs(std::remainder(cam.hue - hue, 360.0)) < 1e-6, qPrintable(request));
            QVERIFY2(cam.chroma <= chroma + 1e-6, qPrintable(request));
            if (std::abs(cam.chroma - chroma) > 1e-6)
                QVERIFY2(onGamutBorder(linear), qPrintable(request + " fell short inside"));
        }
    }
}

void HctSolverTest::givesBackAColourFromItsOwnHct()
{
    // Every sRGB colour is in gamut at its own hue, chroma and tone.
    quint32 state = 12345;
    for (int i = 0; i < 2000; ++i) {
        state = state * 1664525u + 1013904223u;
        const Argb colour = 0xff000000u | (state >> 8);
        const Hct hct = Hct::fromArgb(colour);
        const Argb solved = hct.toArgb();
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference = int((solved >> shift) & 0xff) - int((colour >> shift) & 0xff);
            QVERIFY2(std::abs(difference) <= 1,
                     qPrintable(QStringLiteral("%1 came back as %2")
                                    .arg(colour, 8, 16, QLatin1Char('0'))
                                    .arg(solved, 8, 16, QLatin1Char('0'))));
        }
    }
}

void HctSolverTest::endsOfTheToneScale()
{
    QCOMPARE(solveToArgb(120.0, 60.0, 0.0), 0xff000000u);
    QCOMPARE(solveToArgb(120.0, 60.0, 100.0), 0xffffffffu);
    // No chroma: the grey of the tone.
    const Argb grey = solveToArgb(300.0, 0.0, 50.0);
    QCOMPARE(redOf(grey), greenOf(grey));
    QCOMPARE(greenOf(grey), blueOf(grey));
    QVERIFY(std::abs(lstarFromArgb(grey) - 50.0) < 0.5);
}

QTEST_GUILESS_MAIN(HctSolverTest)
#include "tst_hct_solver.moc"
