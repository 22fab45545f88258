#include "ui_fixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

UiFixture::UiFixture() : m_shell(std::make_unique<AppShell>()) {}

UiFixture::~UiFixture() = default;

bool UiFixture::start()
{
    QSignalSpy ready(m_shell.get(), &AppShell::ready);
    m_shell->start();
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

bool UiFixture::isShown(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem()) {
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

void UiFixture::click(QQuickItem *item) const
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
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
    if (!QTest::qWaitFor([&] { return window()->width() == width; }, 2000))
        qWarning() << "the window manager did not resize the window to" << width;
    QTest::qWait(50);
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
