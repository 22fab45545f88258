/*
 * Sends Tab presses to the fixture's window and checks after each where the focus has gone.
 * walks() and tabTo() both empty the list of stops and then go through tab(), which presses the
 * key, notes the path of the item now focused, rejects one lying below the page on top, and waits
 * for the single focus ring to sit on it. The first failed check ends the walk with a warning, and
 * the stops noted so far show how far it came.
 */
#include "keyboard_walk.h"

#include <QDebug>
#include <QQuickWindow>
#include <QTest>

namespace {

void collectShownRings(QQuickItem *root, QList<QQuickItem *> &rings)
{
    // An item's opacity() is its own value and not that of its parents, so a ring inside a
    // faded-out parent still reads 1. Leaving the whole branch here keeps such a ring out of the
    // list.
    if (!root->isVisible() || root->opacity() <= 0)
        return;
    if (root->objectName() == QLatin1String("focusRing"))
        rings << root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collectShownRings(child, rings);
}

} // namespace

QQuickItem *KeyboardWalk::focused() const
{
    return m_ui.window()->activeFocusItem();
}

QString KeyboardWalk::pathOf(QQuickItem *item)
{
    QStringList names;
    // Unnamed items are passed over and don't count towards the three names. A null item gives an
    // empty path.
    for (QQuickItem *it = item; it && names.size() < 3; it = it->parentItem()) {
        if (!it->objectName().isEmpty())
            names << it->objectName();
    }
    return names.join(QLatin1Char('/'));
}

QList<QQuickItem *> KeyboardWalk::shownRings() const
{
    QList<QQuickItem *> rings;
    collectShownRings(m_ui.window()->contentItem(), rings);
    return rings;
}

bool KeyboardWalk::ringShownOn(QQuickItem *item) const
{
    // The rings are gathered again on every poll, since items may be remade while waiting. The
    // size is tested first, so first() never meets an empty list.
    const auto onItem = [&] {
        const QList<QQuickItem *> rings = shownRings();
        return rings.size() == 1 && rings.first()->property("target").value<QQuickItem *>() == item;
    };
    if (QTest::qWaitFor(onItem, 2000))
        return true;
    QStringList found;
    for (QQuickItem *ring : shownRings())
        found << pathOf(ring->property("target").value<QQuickItem *>());
    qWarning() << "the focus ring is not on" << pathOf(item) << "alone but on" << found;
    return false;
}

void KeyboardWalk::key(int key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(m_ui.window(), Qt::Key(key), modifiers);
}

bool KeyboardWalk::onTop(QQuickItem *item) const
{
    const QQuickItem *page = m_ui.currentPage();
    const QQuickItem *stack = m_ui.find(QStringLiteral("routeHost"));
    // Climbing from an item of the current page meets that page before the stack. An item of a
    // page further down reaches the stack without having met it.
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (it == page)
            return true;
        if (it == stack)
            return false;
    }
    // Outside the page stack: a dialog over the page.
    return true;
}

bool KeyboardWalk::tab(bool back)
{
    key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QQuickItem *now = focused();
    m_stops << pathOf(now);
    if (!now || !onTop(now)) {
        qWarning() << "Tab went below the page on top:" << pathOf(now);
        return false;
    }
    // The ring shows the stop (the code field's hidden input is seen through its cells).
    return ringShownOn(now);
}

bool KeyboardWalk::walks(const QStringList &expected)
{
    m_stops.clear();
    for (const QString &stop : expected) {
        if (!tab())
            return false;
        // The entry need only begin the path: "loginButton" accepts "loginButton/loginCard". An
        // empty list of entries succeeds without a key press.
        if (!m_stops.last().startsWith(stop)) {
            qWarning() << "Tab went through" << m_stops << "where" << expected << "stand";
            return false;
        }
    }
    return true;
}

bool KeyboardWalk::tabTo(const QString &name, int limit)
{
    m_stops.clear();
    for (int i = 0; i < limit; ++i) {
        if (!tab())
            return false;
        const QString path = focusPath();
        // The name must begin one of the path's parts: "loginEmail" is found in
        // "fieldInput/loginEmail/loginCard", but "Email" is not. The item focused beforehand isn't
        // looked at, as a Tab always comes first.
        if (path.startsWith(name) || path.contains(QLatin1Char('/') + name))
            return true;
    }
    qWarning() << "never reached" << name << "through" << m_stops;
    return false;
}
