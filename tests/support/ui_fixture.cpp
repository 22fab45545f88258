#include "ui_fixture.h"

#include "core/themes/themes_color.h"
#include "core/utils/alerts.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Where an item and everything shown below it stand: scene rectangles and effective opacities.
struct Pose
{
    // addPose() fills both lists in step, parent before children, so the same index in each
    // describes the same item.
    QList<QRectF> places;
    QList<qreal> opacities;
    bool operator==(const Pose &) const = default;
};

void addPose(QQuickItem *item, qreal opacity, Pose &pose)
{
    // A hidden item is left out with its whole subtree, so one that appears or vanishes between
    // two frames changes the list length and makes the poses differ.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // Opacity multiplies down the tree: an item at 0.5 inside a parent at 0.5 is recorded as 0.25,
    // so a fading parent alters the entries of its children too.
    opacity *= item->opacity();
    pose.places.append(item->mapRectToScene(item->boundingRect()));
    pose.opacities.append(opacity);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        addPose(child, opacity, pose);
}

// The program's entrance animations say whether they are still to play or playing.
bool entering(const QQuickItem *item)
{
    if (!QLatin1String(item->metaObject()->className())
             .startsWith(QLatin1String("AnimationAppearance")))
        return false;
    const QVariant started = item->property("started");
    return (started.isValid() && !started.toBool()) || item->property("running").toBool();
}

// An entrance on the item or below it.
bool entranceUnderway(QQuickItem *item)
{
    if (entering(item))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), entranceUnderway);
}

// An entrance on the item or on what holds it, which carries the item along.
bool entranceAround(const QQuickItem *item)
{
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (entering(it))
            return true;
    }
    return false;
}

// A popup (dialog, sheet) holding the item that is still coming in or going out. A click on a
// row of a sheet that stood fully up but had not yet ended its entrance chose the row and left
// the sheet open.
bool popupMovingAround(const QQuickWindow *window, const QQuickItem *item)
{
    const auto objects = window->findChildren<QObject *>();
    return std::any_of(objects.begin(), objects.end(), [item](const QObject *object) {
        if (!object->inherits("QQuickPopup") || !object->property("visible").toBool() ||
            object->property("opened").toBool())
            return false;
        const auto *content = object->property("contentItem").value<QQuickItem *>();
        return content && (content == item || content->isAncestorOf(item));
    });
}

} // namespace

UiFixture::UiFixture() : m_shell(std::make_unique<AppShell>()) {}

UiFixture::~UiFixture() = default;

bool UiFixture::start()
{
    QSignalSpy ready(m_shell.get(), &AppShell::ready);
    m_shell->start();
    // The spy exists before start() is called, so a signal emitted during that call is already
    // counted. wait() only notices new emissions and would otherwise run into its timeout.
    if (ready.isEmpty() && !ready.wait(20000))
        return false;
    QQuickWindow *root = window();
    if (!root)
        return false;
    root->show();
    root->requestActivate();
    return QTest::qWaitForWindowExposed(root);
}

QQuickWindow *UiFixture::window() const
{
    return m_shell->window();
}

QQuickItem *UiFixture::find(const QString &objectName) const
{
    QQuickWindow *root = window();
    if (!root)
        return nullptr;
    if (QQuickItem *found = findBelow(root->contentItem(), objectName))
        return found;
    // Popups (dialogs, overlays) live under the window's overlay layer, outside contentItem.
    return root->findChild<QQuickItem *>(objectName);
}

bool UiFixture::isShown(const QQuickItem *item)
{
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (!it->isVisible() || it->opacity() <= 0)
            return false;
    }
    return true;
}

QQuickItem *UiFixture::findBelow(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findBelow(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *UiFixture::currentPage() const
{
    QQuickItem *stack = find(QStringLiteral("routeHost"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

bool UiFixture::waitForPage(const QString &objectName, int timeoutMs) const
{
    // The push transition ends before the page takes its input.
    return QTest::qWaitFor(
        [&] {
            // The page is looked up again on each poll, because navigation can replace it during
            // the wait.
            QQuickItem *page = currentPage();
            return page && page->objectName() == objectName && page->x() == 0 &&
                   !page->parentItem()->property("busy").toBool();
        },
        timeoutMs);
}

QQuickItem *UiFixture::onPage(const QString &objectName) const
{
    return findBelow(currentPage(), objectName);
}

QQuickItem *UiFixture::waitFor(const QString &objectName, int timeoutMs) const
{
    QQuickItem *item = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            item = find(objectName);
            return item && isShown(item);
        },
        timeoutMs);
    return shown ? item : nullptr;
}

bool UiFixture::waitForFrame(int timeoutMs) const
{
    QQuickWindow *root = window();
    if (!root)
        return false;
    // Frames are swapped on the render thread; the notice is counted on this one.
    int frames = 0;
    // As the context object, it makes the queued call run on this thread. It is destroyed before
    // `frames`, which ends the connection, so no late notice can touch the counter after the
    // return.
    QObject counter;
    QObject::connect(
        root, &QQuickWindow::frameSwapped, &counter, [&frames] { ++frames; }, Qt::QueuedConnection);
    root->update();
    return QTest::qWaitFor([&frames] { return frames > 0; }, timeoutMs);
}

bool UiFixture::waitUntilStill(QQuickItem *target, int timeoutMs) const
{
    // A page that goes away while it is watched ends the wait.
    const QPointer<QQuickItem> item(target);
    QElapsedTimer clock;
    clock.start();
    std::optional<Pose> last;
    while (clock.elapsed() < timeoutMs) {
        // Each frame gets only the time left: with a limit of 5000 ms and 4990 ms gone, it may
        // take 10 ms. The minimum of 1 covers a clock that passes the limit after the loop check.
        if (!waitForFrame(int(std::max<qint64>(1, timeoutMs - clock.elapsed()))))
            return false;
        if (!item)
            return false;
        QQuickItem *stack = find(QStringLiteral("routeHost"));
        const bool busy = (stack && stack->property("busy").toBool()) || entranceUnderway(item);
        qreal above = 1.0; // a dialog or page fading in fades what it holds
        // The walk starts at the parent because addPose() multiplies in the item's own opacity.
        for (QQuickItem *it = item->parentItem(); it; it = it->parentItem())
            above *= it->opacity();
        Pose now;
        addPose(item, above, now);
        // `last` starts empty and equals no pose, so at least two frames are needed. Busy frames
        // are stored as well, so the first idle frame can already match the one before it.
        if (!busy && last == now)
            return true;
        last = now;
    }
    return false;
}

QImage UiFixture::grab(const QQuickItem *item) const
{
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QRectF place = item->mapRectToScene(item->boundingRect());
    const QRect pixels(QPointF(place.topLeft() * ratio).toPoint(),
                       QPointF(place.bottomRight() * ratio).toPoint());
    return window()->grabWindow().copy(pixels);
}

bool UiFixture::waitUntilDrawnStill(QQuickItem *target, int timeoutMs) const
{
    const QPointer<QQuickItem> item(target);
    QElapsedTimer clock;
    clock.start();
    QImage last;
    while (item && clock.elapsed() < timeoutMs) {
        const QImage now = grab(item);
        if (!last.isNull() && now == last)
            return true;
        last = now;
        if (!waitForFrame())
            return false;
    }
    return false;
}

bool UiFixture::waitUntilNoMessage(int timeoutMs) const
{
    return QTest::qWaitFor(
        [this] {
            QQuickItem *card = find(QStringLiteral("snack"));
            // Both conditions are needed, since the card can still be fading after the message
            // state is cleared. A card that does not exist counts as gone.
            return !Alerts::instance()->snackShown() && !(card && isShown(card));
        },
        timeoutMs);
}

bool UiFixture::waitForSchemeColours(int timeoutMs) const
{
    // The window's colour is the Material background, which fades like every themed colour.
    return QTest::qWaitFor(
        [this] {
            // Comparing rgba() values reduces both colours to 8 bits per channel, so differences
            // in how QColor stores them do not matter.
            return window() && window()->color().rgba() ==
                                   AppThemes::instance().currentScheme().background().rgba();
        },
        timeoutMs);
}

QQuickItem *UiFixture::findIn(const QString &container, const QString &objectName) const
{
    QQuickItem *root = find(container);
    return root ? findBelow(root, objectName) : nullptr;
}

QPoint UiFixture::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

bool UiFixture::waitUntilInPlace(QQuickItem *target, int timeoutMs) const
{
    const QPointer<QQuickItem> item(target);
    QElapsedTimer clock;
    clock.start();
    std::optional<QRectF> last;
    int stillFrames = 0;
    while (item && clock.elapsed() < timeoutMs) {
        if (!waitForFrame(int(std::max<qint64>(1, timeoutMs - clock.elapsed()))) || !item)
            return false;
        const QQuickItem *stack = find(QStringLiteral("routeHost"));
        // Not isShown: a transparent item over others (a hidden text input) takes clicks.
        const bool settling = !item->isVisible() || (stack && stack->property("busy").toBool()) ||
                              entranceAround(item) || popupMovingAround(window(), item);
        const QRectF place = item->mapRectToScene(item->boundingRect());
        if (settling || last != place)
            stillFrames = 0;
        else if (++stillFrames == 2)
            return true;
        last = place;
    }
    return false;
}

bool UiFixture::click(QQuickItem *item) const
{
    const QPointer<QQuickItem> target(item);
    if (!target || !waitUntilInPlace(target))
        return false;
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centreOf(target));
    return true;
}

void UiFixture::moveMouse(QPoint point)
{
    // Successive calls with (50, 80) go to y 80, 81, 80 and so on.
    QTest::mouseMove(window(), point + QPoint(0, m_wiggle++ % 2));
}

void UiFixture::typeText(const QString &text) const
{
    // Key events carry their text, so Arabic and other non-Latin characters type as they are.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

void UiFixture::resize(int width, int height) const
{
    window()->resize(width, height);
    // The window manager may apply the width and the height in two steps.
    if (!QTest::qWaitFor([&] { return window()->size() == QSize(width, height); }, 2000))
        qWarning() << "the window manager did not resize the window to" << width << "x" << height;
    // The layouts follow the new size before the next frame is drawn.
    if (!waitForFrame())
        qWarning() << "no frame was drawn after resizing the window to" << width;
}

void UiFixture::addBrightnessRows()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

QString UiFixture::useBrightness(bool dark)
{
    SettingsCubit::instance()->changeBrightness(dark);
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QString UiFixture::screenshot(const QString &name) const
{
    QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (directory.isEmpty())
        directory = QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(directory);
    const QString path = directory + QLatin1Char('/') + name + QStringLiteral(".png");
    window()->grabWindow().save(path);
    return path;
}
