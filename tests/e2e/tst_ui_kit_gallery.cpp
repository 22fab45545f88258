// The shared components and the feedback hosts in the real root window, in both brightnesses:
// their colours follow a change of the scheme, a message stands above the loading overlay, and
// screenshots of every component are saved for a person to look at.

#include "core/routes/navigator.h"
#include "core/themes/colors.h"
#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// All tests share one started shell, one window and one gallery item, so brightness, messages and
// pages set by one test last into the next unless cleanup() takes them back. initTestCase() lays
// the gallery over the root; the tests then switch the scheme through setDark(), drive Alerts,
// MyLoading and Navigator directly, and look up the resulting items by object name. Colours are
// mostly compared as item properties, while the stacking of message and overlay is judged from a
// pixel of the grabbed window.
class UiKitGalleryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void galleryFollowsTheScheme_data();
    void galleryFollowsTheScheme();
    void snackAboveTheLoadingOverlay_data();
    void snackAboveTheLoadingOverlay();
    void dialog();

private:
    void setDark(bool dark);
    QQuickItem *snackCard() const;

    UiFixture m_ui;
    // Declared after m_ui and so destroyed before it, while the window and engine the gallery
    // depends on still exist.
    std::unique_ptr<QQuickItem> m_gallery;
};

void UiKitGalleryTest::initTestCase()
{
    QVERIFY(m_ui.start());
    m_ui.resize(1280, 800);
    QQmlComponent component(&m_ui.shell().engine(),
                            QUrl::fromLocalFile(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                                                "/tests/e2e/ComponentGallery.qml"));
    // The result is null both when the QML fails to load and when its root is not an Item;
    // errorString() explains only the former.
    m_gallery.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(m_gallery, qPrintable(component.errorString()));
    // This sets the visual parent only; m_gallery remains the owner.
    m_gallery->setParentItem(m_ui.window()->contentItem());
    m_gallery->setZ(1000);
}

// Qt Test calls this after every test function and data row, failed ones too, so an early return
// cannot leave the overlay or a long-lived message to the next. The short duration must be set
// before the empty message is raised, and the default returns only once no message is shown.
void UiKitGalleryTest::cleanup()
{
    MyLoading::dismis();
    Alerts::instance()->setSnackDuration(1);
    Alerts::snack(Alerts::SnakState::success, QString());
    QTRY_VERIFY(!Alerts::instance()->snackShown());
    Alerts::instance()->setSnackDuration(Alerts::defaultSnackDuration);
}

void UiKitGalleryTest::setDark(bool dark)
{
    SettingsCubit::instance()->changeBrightness(dark);
    QCOMPARE(AppColors().isDark(), dark);
    // The window's themed colours fade over 700 ms; wait until they have arrived.
    const QColor background = AppColors().background();
    // The attached property's name is resolved through the window's own QML context. The limit of
    // 3000 ms is over four times the fade, and the wait ends as soon as the colours match.
    QTRY_COMPARE_WITH_TIMEOUT(
        QQmlProperty::read(m_ui.window(), "Material.background", qmlContext(m_ui.window()))
            .value<QColor>(),
        background, 3000);
}

QQuickItem *UiKitGalleryTest::snackCard() const
{
    return m_ui.find("snackCard");
}

void UiKitGalleryTest::galleryFollowsTheScheme_data()
{
    UiFixture::addBrightnessRows();
}

void UiKitGalleryTest::galleryFollowsTheScheme()
{
    QFETCH(bool, dark);
    setDark(dark);
    const AppColors colors;

    QQuickItem *button = m_ui.find("galleryButton");
    QVERIFY(button);
    QCOMPARE(
        button->property("background").value<QQuickItem *>()->property("color").value<QColor>(),
        colors.primary());

    QQuickItem *email = m_ui.find("galleryEmail");
    QVERIFY(email);
    QCOMPARE(email->property("errorMessage").toString(),
             QStringLiteral("Enter a valid e-mail address"));
    auto *outline = email->findChild<QQuickItem *>(QStringLiteral("fieldOutline"));
    QVERIFY(outline);
    // The fill is plain black or white rather than a scheme role: the row with dark set expects
    // black.
    QCOMPARE(outline->property("color").value<QColor>(),
             dark ? QColor(Qt::black) : QColor(Qt::white));
    // The colour sits in the grouped border property, which needs a QQmlProperty path;
    // QObject::property() takes plain names only.
    QCOMPARE(QQmlProperty::read(outline, "border.color").value<QColor>(), colors.error());

    // The entrance animations and the floating label have played out.
    for (const char *name : {"galleryScale", "galleryRise", "galleryFade"}) {
        QQuickItem *animation = m_ui.find(QLatin1String(name));
        QVERIFY(animation);
        QTRY_COMPARE(animation->property("progress").toReal(), 1.0);
    }
    QVERIFY(m_ui.waitUntilStill(email));
    qInfo().noquote() << "screenshot:"
                      << m_ui.screenshot(dark ? "ui-kit-gallery-dark" : "ui-kit-gallery-light");
}

void UiKitGalleryTest::snackAboveTheLoadingOverlay_data()
{
    // The same rows serve both tests, so each runs once per brightness.
    galleryFollowsTheScheme_data();
}

void UiKitGalleryTest::snackAboveTheLoadingOverlay()
{
    QFETCH(bool, dark);
    setDark(dark);
    // Long enough for the screenshot on a busy machine.
    Alerts::instance()->setSnackDuration(10000);
    // The overlay goes up first, so the message has to appear over one that is already showing.
    MyLoading::show();
    QVERIFY(m_ui.waitFor("loadingAnimation"));
    Alerts::snack(Alerts::SnakState::failed, QStringLiteral("No connection to the server"));
    QQuickItem *card = snackCard();
    QVERIFY(card);
    QQuickItem *snack = m_ui.find("snack");
    // A card still fading in would let the mask show through and spoil the pixel check below.
    QTRY_COMPARE(snack->opacity(), 1.0);
    // The animation loops: held at its last frame, the picture always shows the whole cross.
    QQuickItem *animation = m_ui.find("snackAnimation");
    QVERIFY(animation);
    QTRY_COMPARE(animation->property("status").toInt(), 2); // Ready
    QVERIFY(QMetaObject::invokeMethod(animation, "gotoAndStop",
                                      Q_ARG(int, animation->property("endFrame").toInt())));
    QVERIFY(m_ui.waitUntilDrawnStill(animation)); // its frames are drawn on a worker thread
    QVERIFY(Alerts::instance()->snackShown());

    // The card's bottom edge lies over the dimmed page, outside the overlay's own card: drawn
    // undimmed, it is above the mask.
    const QImage image = m_ui.window()->grabWindow();
    const qreal ratio = m_ui.window()->effectiveDevicePixelRatio();
    // The grab is in device pixels, the scene in logical ones. With a ratio of 2, a card 400 wide
    // and 60 high at (440, 20) is probed at scene point (640, 74), which is pixel (1280, 148).
    const QPointF probe = card->mapToScene(QPointF(card->width() / 2, card->height() - 6)) * ratio;
    const QColor drawn = image.pixelColor(probe.toPoint());
    const QColor expected = AppColors().background();
    // Each channel may differ by 2 for rounding: 30 against 32 passes, 33 against 30 does not.
    QVERIFY2(qAbs(drawn.red() - expected.red()) <= 2 &&
                 qAbs(drawn.green() - expected.green()) <= 2 &&
                 qAbs(drawn.blue() - expected.blue()) <= 2,
             qPrintable(drawn.name() + " vs " + expected.name()));
    qInfo().noquote() << "screenshot:"
                      << m_ui.screenshot(dark ? "ui-kit-snack-over-loading-dark"
                                              : "ui-kit-snack-over-loading-light");

    // The message outlives the overlay and a change of page.
    MyLoading::dismis();
    Navigator::instance()->pushNamed(QStringLiteral("auth"));
    QVERIFY(m_ui.waitForPage(QStringLiteral("AuthScreen")));
    QVERIFY(Alerts::instance()->snackShown());
    // The pointer was taken before the page change, so this also requires the same item to live
    // on, independent of the page.
    QCOMPARE(snack->opacity(), 1.0);
    QVERIFY(snack->isVisible());
}

void UiKitGalleryTest::dialog()
{
    setDark(true);
    // The request is given a pointer to this local component, so it is declared first and stays
    // alive until the test returns.
    QQmlComponent content(&m_ui.shell().engine());
    content.setData(R"(
        import QtQuick
        import QtQuick.Layouts
        import Quorvel
        ColumnLayout {
            property var dialog
            spacing: 16
            CustomText { Layout.margins: 24; text: "Delete your account?"; kind: TextStyleEnum.title }
            DefaultButton {
                objectName: "dialogButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                Layout.bottomMargin: 24
                label: "Delete"
                onPressAction: dialog.close("delete")
            }
        })",
                    QUrl());
    QVERIFY2(content.isReady(), qPrintable(content.errorString()));
    AlertDialogRequest *request = Alerts::dialog(&content);
    // Attached before the click, so the closing signal cannot be missed.
    QSignalSpy closed(request, &AlertDialogRequest::closed);
    QQuickItem *button = m_ui.waitFor("dialogButton");
    QVERIFY(button);
    // A click aimed at a button still moving could land beside it.
    QVERIFY(m_ui.waitUntilStill(button)); // the dialog's entrance
    qInfo().noquote() << "screenshot:" << m_ui.screenshot("ui-kit-dialog-dark");
    QVERIFY(m_ui.click(button));
    QTRY_COMPARE(closed.size(), 1);
    // The value given to dialog.close() in the button's handler comes back as the signal's first
    // argument.
    QCOMPARE(closed.first().first().toString(), QStringLiteral("delete"));
}

QUORVEL_TEST_MAIN(UiKitGalleryTest)
#include "tst_ui_kit_gallery.moc"
