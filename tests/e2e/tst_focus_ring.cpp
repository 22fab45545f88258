// The keyboard focus ring in the real window: on a button and a field of the sign-in card, a
// catalogue tile and a settings row, in both brightnesses, with the first-launch accent and with
// a yellow one, and on a control over a lesson's picture. Measured on the picture drawn, the ring
// stands out from what surrounds it by 3:1 or more, and its inner line from the ring. A click never
// brings the ring up, nor does typing after it; Tab then does. Over a white frame the player's bar
// keeps its icons and time readable. Screenshots "focus-ring-<element>-<brightness>-<accent>",
// "player-bar-white-frame".
#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "core/themes/contrast.h"
#include "core/utils/utils.h"
#include "domain/repository/auth_repo.h"
#include "keyboard_walk.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "reference_accounts.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The worst contrast met across the ring's four straight sides, at a quarter, half and three
// quarters of each: of the ring's stroke against the picture just outside it, and against its
// inner line. Each measure scans the picture across the side, finds the pixels drawn in the
// ring's and the line's colours (they may sit half a pixel off a pixel row) and compares them
// with what the picture shows three pixels further out.
struct RingContrast
{
    double outside = 100;
    double line = 100;
    QColor ring;
    QColor around;
};

double distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

RingContrast measure(const QImage &picture, const QRectF &box, qreal radius,
                     const QColor &ringColour, const QColor &lineColour)
{
    RingContrast worst;
    // `edge` on the side, `inward` the step into the ring.
    const auto scan = [&](QPoint edge, QPoint inward) {
        const auto pixel = [&](int steps) { return edge + inward * steps; };
        int ring = -2;
        for (int step = -2; step <= 3; ++step) {
            if (distance(picture.pixelColor(pixel(step)), ringColour) <
                distance(picture.pixelColor(pixel(ring)), ringColour))
                ring = step;
        }
        int line = ring + 1;
        for (int step = ring + 1; step <= ring + 3; ++step) {
            if (distance(picture.pixelColor(pixel(step)), lineColour) <
                distance(picture.pixelColor(pixel(line)), lineColour))
                line = step;
        }
        const QPoint out = pixel(ring - 3);
        if (!picture.rect().contains(out))
            return; // the window's edge: nothing drawn there to stand out from
        const QColor drawn = picture.pixelColor(pixel(ring));
        const QColor around = picture.pixelColor(out);
        const double outside = Contrast::ratio(drawn, around);
        if (outside < worst.outside) {
            worst.outside = outside;
            worst.ring = drawn;
            worst.around = around;
        }
        worst.line = std::min(worst.line, Contrast::ratio(drawn, picture.pixelColor(pixel(line))));
    };
    const QRectF straight = box.adjusted(radius, radius, -radius, -radius);
    for (const double at : {0.25, 0.5, 0.75}) {
        const int x =
            int(straight.width() > 0 ? straight.left() + straight.width() * at : box.center().x());
        const int y =
            int(straight.height() > 0 ? straight.top() + straight.height() * at : box.center().y());
        scan({x, int(box.top())}, {0, 1});
        scan({x, int(box.bottom()) - 1}, {0, -1});
        scan({int(box.left()), y}, {1, 0});
        scan({int(box.right()) - 1, y}, {-1, 0});
    }
    return worst;
}

// How the white icons and time of the player's bar stand out from what lies just round them:
// their brightest pixel against the middle one (by luminance) of those within two pixels of a
// glyph's pixel. A halo darkens that edge; without one it is the picture under the shade.
double inkContrast(const QImage &picture, const QRect &box)
{
    const QRect area = box.intersected(picture.rect());
    QColor brightest = Qt::black;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Contrast::luminance(picture.pixelColor(x, y)) > Contrast::luminance(brightest))
                brightest = picture.pixelColor(x, y);
        }
    }
    const double inkFrom = 0.8 * Contrast::luminance(brightest);
    const auto isInk = [&](int x, int y) {
        return area.contains(x, y) && Contrast::luminance(picture.pixelColor(x, y)) >= inkFrom;
    };
    QList<double> around;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(x, y))
                continue;
            bool nearInk = false;
            for (int dy = -2; dy <= 2 && !nearInk; ++dy) {
                for (int dx = -2; dx <= 2 && !nearInk; ++dx)
                    nearInk = isInk(x + dx, y + dy);
            }
            if (nearInk)
                around << Contrast::luminance(picture.pixelColor(x, y));
        }
    }
    if (around.isEmpty())
        return 0;
    std::sort(around.begin(), around.end());
    const double middle = around.at(around.size() / 2);
    return (Contrast::luminance(brightest) + 0.05) / (middle + 0.05);
}

} // namespace

class TestFocusRing : public QObject
{
    Q_OBJECT

    UiFixture ui;
    KeyboardWalk keys{ui};
    Navigator *navigator = Navigator::instance();

    // Shows the screen of the element and tabs to it.
    bool reach(const QString &element)
    {
        if (element == QLatin1String("button") || element == QLatin1String("field")) {
            navigator->pushNamedAndRemoveAll(QStringLiteral("auth"));
            if (!ui.waitForPage(QStringLiteral("AuthScreen")) ||
                !ui.waitUntilStill(ui.currentPage()))
                return false;
            return keys.tabTo(element == QLatin1String("button")
                                  ? QStringLiteral("loginButton")
                                  : QStringLiteral("fieldInput/loginEmail"));
        }
        navigator->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        if (!ui.waitForPage(QStringLiteral("HomeLayout")) ||
            !ui.waitFor(QStringLiteral("categoryTile1"), 20000))
            return false;
        if (element == QLatin1String("tile"))
            return ui.waitUntilStill(ui.currentPage()) &&
                   keys.tabTo(QStringLiteral("categoryTile0"));
        if (!keys.tabTo(QStringLiteral("navItem2")))
            return false;
        keys.key(Qt::Key_Return);
        return QTest::qWaitFor([this] {
                   QQuickItem *screen = ui.find(QStringLiteral("SettingScreen"));
                   return screen && UiFixture::isShown(screen);
               }) &&
               ui.waitUntilStill(ui.currentPage()) && keys.tabTo(QStringLiteral("appThemeRow"));
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(TestEnvironment::useReferenceBackend(&why), qPrintable(why));
        QVERIFY(ui.start());
        ui.resize(1100, 760);
        QVERIFY(ReferenceAccounts::signInAsStudent());
    }

    void cleanupTestCase() { SettingsCubit::instance()->changeTheme(QStringLiteral("ff907955")); }

    // Over a lesson's picture the ring is the bars' white with a black line; and over a white
    // frame the halo keeps the bar's icons and time readable (the shade alone does not).
    void thePlayersBarReads_data() { UiFixture::addBrightnessRows(); }
    void thePlayersBarReads()
    {
        QFETCH(bool, dark);
        SettingsCubit::instance()->changeTheme(QStringLiteral("ff907955"));
        const QString mode = UiFixture::useBrightness(dark);
        QVERIFY(ui.waitForSchemeColours());
        navigator->pushNamedAndRemoveAll(QStringLiteral("home_layout"));
        navigator->pushNamed(
            QStringLiteral("playVideo"),
            {{QStringLiteral("url"), QStringLiteral("https://vimeo.com/824000101")},
             {QStringLiteral("name"), QStringLiteral("A lesson")}});
        QVERIFY(ui.waitForPage(QStringLiteral("PlayingVideo")));
        QVERIFY(ui.waitFor(QStringLiteral("videoOutput"), 20000));
        QVERIFY(keys.walks({"seekBar", "playOrPauseButton"}));
        QQuickItem *ring = keys.shownRings().value(0);
        QVERIFY(ring);
        QVERIFY(ui.waitUntilStill(ring));
        QString path = ui.screenshot(QStringLiteral("focus-ring-player-control-") + mode);
        QImage picture(path);
        QQuickItem *stroke = UiFixture::findBelow(ring, QStringLiteral("focusRingStroke"));
        const RingContrast seen = measure(picture, ring->mapRectToScene(ring->boundingRect()),
                                          stroke->property("radius").toReal(),
                                          ring->property("ringColor").value<QColor>(),
                                          ring->property("lineColor").value<QColor>());
        qInfo().noquote() << mode
                          << QStringLiteral(
                                 "player control: ring %1 on %2 %3:1, against its line %4:1")
                                 .arg(seen.ring.name(), seen.around.name())
                                 .arg(seen.outside, 0, 'f', 2)
                                 .arg(seen.line, 0, 'f', 2);
        // Over a picture the ring or its line stands out: whichever is outside at the worst.
        QVERIFY2(std::max(seen.outside, seen.line) >= Contrast::graphic,
                 qPrintable(QString::number(seen.outside)));

        // A white frame under the controls, as a bright lesson shows.
        QQuickItem *video = ui.onPage(QStringLiteral("videoOutput"));
        QQmlComponent white(&ui.shell().engine());
        white.setData("import QtQuick\nRectangle { anchors.fill: parent; color: \"white\" }",
                      QUrl());
        std::unique_ptr<QQuickItem> frame(qobject_cast<QQuickItem *>(white.create()));
        QVERIFY(frame);
        frame->setParentItem(video);
        QQuickItem *bar = ui.onPage(QStringLiteral("bottomBar"));
        QQuickItem *time = ui.onPage(QStringLiteral("positionIndicator"));
        QQuickItem *full = ui.onPage(QStringLiteral("fullscreenButton"));
        QVERIFY(bar && time && full);
        const auto measured = [&](const char *name) {
            QImage shot(ui.screenshot(QLatin1String(name) + QLatin1Char('-') + mode));
            return std::pair{
                inkContrast(shot, time->mapRectToScene(time->boundingRect()).toRect()),
                inkContrast(shot, full->mapRectToScene(full->boundingRect()).toRect())};
        };
        QVERIFY(ui.waitForFrame());
        const auto [timeWithHalo, iconWithHalo] = measured("player-bar-white-frame");
        QQmlProperty(bar, QStringLiteral("layer.enabled")).write(false);
        QVERIFY(ui.waitForFrame());
        const auto [timeBare, iconBare] = measured("player-bar-white-frame-without-halo");
        QQmlProperty(bar, QStringLiteral("layer.enabled")).write(true);
        qInfo().noquote() << mode
                          << QStringLiteral(
                                 "over a white frame: time %1:1 (%2:1 without the halo), "
                                 "icon %3:1 (%4:1 without)")
                                 .arg(timeWithHalo, 0, 'f', 2)
                                 .arg(timeBare, 0, 'f', 2)
                                 .arg(iconWithHalo, 0, 'f', 2)
                                 .arg(iconBare, 0, 'f', 2);
        QVERIFY(timeBare < Contrast::graphic);
        QVERIFY2(timeWithHalo >= Contrast::text, qPrintable(QString::number(timeWithHalo)));
        QVERIFY2(iconWithHalo >= Contrast::graphic, qPrintable(QString::number(iconWithHalo)));
    }

    void theRingStandsOut_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("accent");
        for (const char *element : {"button", "field", "tile", "settings-row"}) {
            for (const bool dark : {false, true}) {
                for (const char *accent : {"ff907955", "ffffeb3b"}) {
                    QTest::addRow("%s %s %s", element, dark ? "dark" : "light", accent)
                        << QString::fromLatin1(element) << dark << QString::fromLatin1(accent);
                }
            }
        }
    }
    void theRingStandsOut()
    {
        QFETCH(QString, element);
        QFETCH(bool, dark);
        QFETCH(QString, accent);
        SettingsCubit::instance()->changeTheme(accent);
        const QString mode = UiFixture::useBrightness(dark);
        QVERIFY(ui.waitForSchemeColours());
        QVERIFY(reach(element));
        const QList<QQuickItem *> rings = keys.shownRings();
        QCOMPARE(rings.size(), 1);
        QQuickItem *ring = rings.first();
        QVERIFY(ui.waitUntilStill(ring));
        const QString path =
            ui.screenshot(QStringLiteral("focus-ring-%1-%2-%3").arg(element, mode, accent.mid(2)));
        const QImage picture(path);
        const qreal scale = qreal(picture.width()) / ui.window()->width();
        const QRectF box = ring->mapRectToScene(ring->boundingRect());
        QQuickItem *stroke = UiFixture::findBelow(ring, QStringLiteral("focusRingStroke"));
        const RingContrast seen =
            measure(picture, QRectF(box.topLeft() * scale, box.size() * scale),
                    stroke->property("radius").toReal() * scale,
                    ring->property("ringColor").value<QColor>(),
                    ring->property("lineColor").value<QColor>());
        qInfo().noquote() << QStringLiteral(
                                 "%1 %2 %3: ring %4 on %5 %6:1 (worst), against its line %7:1")
                                 .arg(element, mode, accent, seen.ring.name(), seen.around.name())
                                 .arg(seen.outside, 0, 'f', 2)
                                 .arg(seen.line, 0, 'f', 2);
        QVERIFY2(seen.outside >= Contrast::graphic, qPrintable(QString::number(seen.outside)));
        QVERIFY2(seen.line >= Contrast::graphic, qPrintable(QString::number(seen.line)));
    }

    // A click focuses without the ring, and typing after it keeps it away; Tab brings it.
    void aClickShowsNoRing()
    {
        navigator->pushNamedAndRemoveAll(QStringLiteral("auth"));
        QVERIFY(ui.waitForPage(QStringLiteral("AuthScreen")));
        QVERIFY(ui.waitUntilStill(ui.currentPage()));
        QQuickItem *email = UiFixture::findBelow(ui.onPage(QStringLiteral("loginEmail")),
                                                 QStringLiteral("fieldInput"));
        QVERIFY(ui.click(email));
        QTRY_VERIFY(email->hasActiveFocus());
        ui.typeText(QStringLiteral("student"));
        QVERIFY(keys.shownRings().isEmpty());
        QQuickItem *button = ui.onPage(QStringLiteral("loginButton"));
        QVERIFY(ui.click(button));
        QTRY_VERIFY(button->hasActiveFocus());
        QVERIFY(keys.shownRings().isEmpty());
        QVERIFY(keys.tab(true));
        QCOMPARE(keys.focusName(), QStringLiteral("passwordToggle"));
    }
};

QUORVEL_TEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
