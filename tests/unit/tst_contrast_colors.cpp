// The colours the program picks by measured contrast, for every seed of the reference vectors
// (hand-picked, random and not opaque) in both brightnesses: the focus ring stands out by 3:1
// from every surface it is drawn on, and its line from the ring; accent icons reach 3:1 and
// accent text 4.5:1 on the page's surfaces; a badge's mark 4.5:1 on the badge; a white label
// 4.5:1 on its fill. The raw accent, which these replace where it falls short, does fall short
// for some of the seeds.
#include "core/themes/colors.h"
#include "core/themes/colors_schema.h"
#include "core/themes/contrast.h"
#include "core/themes/contrast_colors.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const QColor white = QColor::fromRgb(255, 255, 255);
const QColor black = QColor::fromRgb(0, 0, 0);

QList<QRgb> referenceSeeds()
{
    QFile file(QDir::cleanPath(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                               QStringLiteral("/../shared/testdata/color_schemes.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QRgb> seeds;
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll())["cases"].toArray();
    for (const QJsonValue &value : cases)
        seeds << QRgb(value["seed"].toString().toUInt(nullptr, 16));
    return seeds;
}

// The fill of a text field, on which its icons stand.
QColor fieldFill(const AppColorScheme &scheme)
{
    return scheme.isDark() ? black : white;
}

QString describe(const char *what, const QColor &colour, const QColor &on, double ratio)
{
    return QStringLiteral("%1 %2 on %3: %4:1")
        .arg(QLatin1String(what), colour.name(QColor::HexArgb), on.name(QColor::HexArgb))
        .arg(ratio, 0, 'f', 2);
}

} // namespace

class TestContrastColors : public QObject
{
    Q_OBJECT

private slots:
    void ratiosAreThoseOfTheGuidelines_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << black << white << 21.0;
        QTest::newRow("the same colour")
            << QColor(0x90, 0x79, 0x55) << QColor(0x90, 0x79, 0x55) << 1.0;
        QTest::newRow("grey 0x777777 on white") << QColor(0x77, 0x77, 0x77) << white << 4.48;
        QTest::newRow("a yellow accent under white") << QColor(0xff, 0xeb, 0x3b) << white << 1.22;
    }
    void ratiosAreThoseOfTheGuidelines()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QCOMPARE(qRound(Contrast::ratio(a, b) * 100) / 100.0, ratio);
        QCOMPARE(Contrast::ratio(a, b), Contrast::ratio(b, a));
    }

    void aColourThatIsNotOpaqueIsMeasuredAsItShows()
    {
        QCOMPARE(Contrast::over(QColor::fromRgba(0x00907955), white), white);
        QCOMPARE(Contrast::over(QColor::fromRgba(0x80000000), white).red(), 127);
        QCOMPARE(Contrast::over(QColor::fromRgba(0xff907955), white),
                 QColor::fromRgb(0x90, 0x79, 0x55));
    }

    void theFallbackIsBlackOrWhite()
    {
        // Nothing given reaches 4.5 on a mid grey: whichever of black and white stands out more.
        const QColor grey = QColor::fromRgb(0x76, 0x76, 0x76);
        QCOMPARE(Contrast::firstReadable(grey, {QColor::fromRgb(0x80, 0x80, 0x80)}, 4.5), black);
        QCOMPARE(Contrast::firstReadable(QColor::fromRgb(0x30, 0x30, 0x30), {}, 4.5), white);
        QCOMPARE(Contrast::firstReadable(white, {grey, black}, 4.5), grey);
    }

    void everyAccentReads_data()
    {
        QTest::addColumn<QRgb>("seed");
        QTest::addColumn<bool>("dark");
        const QList<QRgb> seeds = referenceSeeds();
        QVERIFY(!seeds.isEmpty());
        for (const QRgb seed : seeds) {
            for (const bool dark : {false, true}) {
                QTest::addRow("%08x %s", seed, dark ? "dark" : "light") << seed << dark;
            }
        }
    }
    void everyAccentReads()
    {
        QFETCH(QRgb, seed);
        QFETCH(bool, dark);
        const AppColorScheme scheme =
            AppColorScheme::fromColor(seed, dark ? Brightness::Dark : Brightness::Light);
        const QColor ring = ContrastColors::focusRingOf(scheme);
        const QColor line = ContrastColors::focusRingLineOf(scheme);
        const QColor graphic = ContrastColors::accentGraphicOf(scheme);
        const QColor text = ContrastColors::accentTextOf(scheme);
        QStringList failures;
        const auto expect = [&](const char *what, const QColor &colour, const QColor &on,
                                double minimum) {
            const double ratio = Contrast::ratio(colour, on);
            if (ratio < minimum)
                failures << describe(what, colour, on, ratio);
        };
        for (const QColor &surface : {scheme.background(), scheme.surface(),
                                      AppColors::cardColorOf(scheme), fieldFill(scheme)}) {
            expect("focus ring", ring, surface, Contrast::graphic);
            expect("accent icon", graphic, surface, Contrast::graphic);
            expect("accent text", text, surface, Contrast::text);
        }
        expect("focus ring's line", line, ring, Contrast::graphic);
        expect("badge mark", ContrastColors::onAccentGraphicOf(scheme), graphic, Contrast::text);
        expect("white label", white, ContrastColors::accentUnderWhiteOf(scheme), Contrast::text);
        // Where the accent reads, it is what is drawn.
        const double accentOnPage = Contrast::ratio(scheme.primary(), scheme.background());
        if (qAlpha(seed) == 0xff && accentOnPage >= 4.5 &&
            Contrast::ratio(scheme.primary(), fieldFill(scheme)) >= 4.5 &&
            Contrast::ratio(scheme.primary(), AppColors::cardColorOf(scheme)) >= 4.5)
            QCOMPARE(text, scheme.primary());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Why the picks exist: drawn as it is, the accent falls short for some seeds.
    void theRawAccentFallsShortForSomeSeeds()
    {
        int short_ = 0;
        for (const QRgb seed : referenceSeeds()) {
            const AppColorScheme light = AppColorScheme::fromColor(seed, Brightness::Light);
            if (Contrast::ratio(Contrast::over(light.primary(), white), white) < Contrast::graphic)
                ++short_;
        }
        QVERIFY(short_ > 0);
        qInfo() << short_ << "seeds whose accent falls short of 3:1 on a light page";
    }
};

QTEST_GUILESS_MAIN(TestContrastColors)
#include "tst_contrast_colors.moc"
