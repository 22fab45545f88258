// Scheme generation against reference vectors: every case of the vector file, both
// brightnesses, the seed's HCT, the primary and neutral palettes and every colour role.

#include "core/themes/colors_schema.h"
#include "hct/core_palette.h"
#include "hct/hct.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

using quorvel::hct::Argb;

// Role accessors next to the names the vector file uses for them.
const std::vector<std::pair<QString, std::function<QColor(const AppColorScheme &)>>> roles = {
    {"primary", &AppColorScheme::primary},
    {"onPrimary", &AppColorScheme::onPrimary},
    {"primaryContainer", &AppColorScheme::primaryContainer},
    {"onPrimaryContainer", &AppColorScheme::onPrimaryContainer},
    {"secondary", &AppColorScheme::secondary},
    {"onSecondary", &AppColorScheme::onSecondary},
    {"secondaryContainer", &AppColorScheme::secondaryContainer},
    {"onSecondaryContainer", &AppColorScheme::onSecondaryContainer},
    {"tertiary", &AppColorScheme::tertiary},
    {"onTertiary", &AppColorScheme::onTertiary},
    {"tertiaryContainer", &AppColorScheme::tertiaryContainer},
    {"onTertiaryContainer", &AppColorScheme::onTertiaryContainer},
    {"error", &AppColorScheme::error},
    {"onError", &AppColorScheme::onError},
    {"errorContainer", &AppColorScheme::errorContainer},
    {"onErrorContainer", &AppColorScheme::onErrorContainer},
    {"background", &AppColorScheme::background},
    {"onBackground", &AppColorScheme::onBackground},
    {"surface", &AppColorScheme::surface},
    {"onSurface", &AppColorScheme::onSurface},
    {"surfaceVariant", &AppColorScheme::surfaceVariant},
    {"onSurfaceVariant", &AppColorScheme::onSurfaceVariant},
    {"outline", &AppColorScheme::outline},
    {"outlineVariant", &AppColorScheme::outlineVariant},
    {"shadow", &AppColorScheme::shadow},
    {"scrim", &AppColorScheme::scrim},
    {"inverseSurface", &AppColorScheme::inverseSurface},
    {"inverseOnSurface", &AppColorScheme::onInverseSurface},
    {"inversePrimary", &AppColorScheme::inversePrimary},
    {"surfaceTint", &AppColorScheme::surfaceTint},
};

// Reads the colour as hexadecimal text, so "ff0d4adb" becomes 0xff0d4adb. A key absent from the
// vector file arrives here as an undefined value, whose text is empty, and is caught by the same
// check as malformed digits.
Argb parseArgb(const QJsonValue &value)
{
    bool ok = false;
    const Argb argb = value.toString().toUInt(&ok, 16);
    // Zero is a valid colour value as well as what toUInt() returns on failure, so only the flag
    // tells them apart. qFatal() ends the whole run, since a QVERIFY cannot return from a function
    // that has a result.
    if (!ok)
        qFatal("not an ARGB colour in the vector file: %s", qPrintable(value.toString()));
    return argb;
}

// Pads to eight digits, so a colour with zero alpha such as 0x000d4adb still prints as "000d4adb"
// in failure messages.
QString hex(Argb argb)
{
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

// Compares byte by byte, alpha included, and keeps the worst. 0xff1020ff and 0xff102100 are
// neighbours as integers, yet their blue bytes are 255 apart, so the result is 255.
int largestChannelDifference(Argb a, Argb b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = qMax(largest, qAbs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return largest;
}

// The tolerance scales with the expected value: 250 allows a deviation of 0.00025, while an
// expected 0 allows none. A NaN fails both comparisons.
bool closeRelative(double actual, double expected)
{
    return qAbs(actual - expected) <= 1e-6 * qAbs(expected) || actual == expected;
}

// The application's scheme is the generated one with three differences.
QHash<QString, Argb> expectedRoles(Argb seed, const QJsonObject &generated)
{
    QHash<QString, Argb> expected;
    for (auto it = generated.begin(); it != generated.end(); ++it)
        expected.insert(it.key(), parseArgb(it.value()));
    // Must come before the next line: the tint takes the generated primary, which the seed then
    // replaces. Because operator[] inserts absent keys, the four roles assigned here are present
    // even if the vector file lacks them.
    expected["surfaceTint"] = expected.value("primary");
    expected["primary"] = seed;
    expected["outlineVariant"] = expected.value("onBackground");
    expected["scrim"] = 0xff000000;
    return expected;
}

} // namespace

// One object serves all data rows, so the counters add up over the whole run and cleanupTestCase()
// can print totals. Qt Test calls initTestCase() before the data function, which relies on m_cases
// being filled.
class ColorSchemesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesReference_data();
    void matchesReference();
    void cleanupTestCase();

private:
    // Counts one compared colour; a difference above one in any channel is a failure.
    void compareColour(const QString &what, Argb actual, Argb expected, QStringList &failures);

    QString m_path;
    QJsonArray m_cases;
    int m_casesChecked = 0;
    // Equals the exact matches plus the off-by-one matches plus the colours reported as failures.
    int m_valuesCompared = 0;
    int m_exactMatches = 0;
    int m_offByOne = 0;
};

// A failed check here keeps Qt Test from running the cases at all.
void ColorSchemesTest::initTestCase()
{
    const QByteArray override = qgetenv("QUORVEL_COLOR_VECTORS");
    // An override that is set but empty counts as unset. The default path leaves the source
    // directory by one level: with "/a/app" it becomes "/a/shared/testdata/color_schemes.json".
    m_path = !override.isEmpty()
                 ? QString::fromLocal8Bit(override)
                 : QDir::cleanPath(QString::fromLocal8Bit(qgetenv("QUORVEL_SOURCE_DIR")) +
                                   "/../shared/testdata/color_schemes.json");
    QFile file(m_path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable("cannot read " + m_path));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // A root that is no object, a missing key and a value that is no array all turn into an empty
    // array, so the single check below covers them.
    m_cases = document.object().value("cases").toArray();
    QVERIFY2(!m_cases.isEmpty(), qPrintable("no cases in " + m_path));
    qInfo().noquote() << "vector file:" << m_path;
}

void ColorSchemesTest::matchesReference_data()
{
    QTest::addColumn<QJsonObject>("reference");
    // The const view keeps the loop from detaching the shared array.
    for (const QJsonValue &value : std::as_const(m_cases)) {
        const QJsonObject reference = value.toObject();
        QTest::newRow(qPrintable("seed " + reference.value("seed").toString())) << reference;
    }
}

// Value mismatches are gathered in one list and reported together at the end, so one wrong colour
// does not hide the others. Missing parts of the vector file end the case at once instead, before
// it is counted as checked.
void ColorSchemesTest::matchesReference()
{
    QFETCH(QJsonObject, reference);
    const Argb seed = parseArgb(reference.value("seed"));
    QStringList failures;

    const QJsonObject hct = reference.value("hct").toObject();
    const auto actualHct = quorvel::hct::Hct::fromArgb(seed);
    for (const auto &[name, actual] :
         {std::pair{"hue", actualHct.hue}, std::pair{"chroma", actualHct.chroma},
          std::pair{"tone", actualHct.tone}}) {
        // A name absent from the file reads as 0 and so shows up as a mismatch unless the actual
        // value is 0 too.
        const double expected = hct.value(name).toDouble();
        // Seventeen significant digits identify a double exactly, so even a deviation just over
        // the tolerance is visible in the message.
        if (!closeRelative(actual, expected))
            failures << QStringLiteral("hct %1: %2, expected %3")
                            .arg(name)
                            .arg(actual, 0, 'g', 17)
                            .arg(expected, 0, 'g', 17);
    }

    const auto palettes = quorvel::hct::CorePalette::of(seed);
    const QJsonObject referencePalettes = reference.value("palettes").toObject();
    // The pairs point into the palettes object, which outlives the loop, so no palette is copied.
    for (const auto &[name, palette] :
         {std::pair{"primary", &palettes.primary}, std::pair{"neutral", &palettes.neutral}}) {
        const QJsonObject tones = referencePalettes.value(name).toObject();
        // Without this check an absent palette would give a loop with nothing to compare, and the
        // case would pass.
        QVERIFY2(!tones.isEmpty(), name);
        // The keys are the tones written as text: "40" asks the palette for tone 40.
        for (auto it = tones.begin(); it != tones.end(); ++it)
            compareColour(QStringLiteral("%1 palette tone %2").arg(name, it.key()),
                          palette->tone(it.key().toInt()), parseArgb(it.value()), failures);
    }

    for (const auto &[key, brightness] :
         {std::pair{"light", Brightness::Light}, std::pair{"dark", Brightness::Dark}}) {
        const QJsonObject generated = reference.value(key).toObject();
        // An absent brightness must stop here, before expectedRoles() builds its map from an empty
        // object.
        QVERIFY2(!generated.isEmpty(), key);
        const QHash<QString, Argb> expected = expectedRoles(seed, generated);
        const AppColorScheme scheme = AppColorScheme::fromColor(seed, brightness);
        QCOMPARE(scheme.brightness(), brightness);
        for (const auto &[role, accessor] : roles) {
            // A role missing from the map would read as 0 and look like a wrong colour; this names
            // the real cause.
            QVERIFY2(expected.contains(role), qPrintable(role + " missing in " + key));
            // QColor::rgba() packs alpha, red, green and blue in the same order as the parsed
            // vectors, so the two integers compare directly.
            compareColour(QStringLiteral("%1 %2").arg(key, role), accessor(scheme).rgba(),
                          expected.value(role), failures);
        }
    }

    // Counted before the verdict, so cases with wrong colours are included.
    ++m_casesChecked;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
}

// Runs after failed rows as well. The last figure is what remains: 100 compared, 97 exact and 2
// off by one leave 1.
void ColorSchemesTest::cleanupTestCase()
{
    qInfo().noquote() << QStringLiteral("cases checked: %1; colours compared: %2; matched "
                                        "exactly: %3; off by one in some channel: %4; off by "
                                        "more: %5")
                             .arg(m_casesChecked)
                             .arg(m_valuesCompared)
                             .arg(m_exactMatches)
                             .arg(m_offByOne)
                             .arg(m_valuesCompared - m_exactMatches - m_offByOne);
}

// Records the outcome instead of asserting: a QVERIFY here would leave only this helper, not the
// calling case. An off-by-one colour such as ff0d4adb against ff0d4adc is counted but adds no
// failure.
void ColorSchemesTest::compareColour(const QString &what, Argb actual, Argb expected,
                                     QStringList &failures)
{
    ++m_valuesCompared;
    const int difference = largestChannelDifference(actual, expected);
    if (difference == 0)
        ++m_exactMatches;
    else if (difference == 1)
        ++m_offByOne;
    else
        failures << QStringLiteral("%1: %2, expected %3").arg(what, hex(actual), hex(expected));
}

QTEST_GUILESS_MAIN(ColorSchemesTest)
#include "tst_color_schemes.moc"
