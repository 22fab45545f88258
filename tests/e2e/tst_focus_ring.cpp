// The keyboard focus ring in the real window: on a button and a field of the sign-in card, a
// catalogue tile and a settings row, in both brightnesses, with the first-launch accent and with
// a yellow one. Measured on the picture drawn, the ring stands out from what surrounds it by
// 3:1 or more, and its inner line from the ring. A click never brings the ring up, nor does
// typing after it; Tab then does. Screenshots "focus-ring-<element>-<brightness>-<accent>".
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
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>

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
        const auto [email, password] = ReferenceAccounts::student();
        const auto user = QCoro::waitFor(AuthRepository::login(email, password));
        QVERIFY(user && user->token);
        Utils::instance()->setAuthToken(*user->token);
        Utils::instance()->setCurrentUser(user);
    }

    void cleanupTestCase() { SettingsCubit::instance()->changeTheme(QStringLiteral("ff907955")); }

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
