/*
 * Reads a window's accessibility tree and flattens it into a list that tests can search and print.
 * walk() hands the window's interface to collect(), which copies each valid descendant into an
 * AccessibleNode, a parent before its children; interactive() then filters that list with
 * isShown() and isInteractive(). The nodes are snapshots, so later changes in the window appear
 * only in a new walk. describe() and roleName() turn a node into text for failure messages.
 */
#include "accessibility_tree.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaEnum>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

namespace {

// Roles whose elements are controls even when they offer no action of their own.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// Walks up the visual parents and prepends each name, so the outermost item comes first; unnamed
// items leave no empty segment. An object that is no QQuickItem gives just its own name, and null
// gives an empty string.
QString objectPath(QObject *object)
{
    QStringList names;
    auto *item = qobject_cast<QQuickItem *>(object);
    for (QQuickItem *it = item; it; it = it->parentItem()) {
        if (!it->objectName().isEmpty())
            names.prepend(it->objectName());
    }
    if (!item && object)
        names << object->objectName();
    return names.join(QLatin1Char('/'));
}

// As AT-SPI's value interface reads them: a number that is not there is 0.
QString numbersOf(QAccessibleValueInterface *value)
{
    return QStringLiteral("%1 from %2 to %3")
        .arg(value->currentValue().toDouble())
        .arg(value->minimumValue().toDouble())
        .arg(value->maximumValue().toDouble());
}

void collect(QAccessibleInterface *iface, QList<AccessibleNode> &nodes, int depth)
{
    // A tree deeper than this has a cycle; no window of the program comes near it.
    if (!iface || !iface->isValid() || depth > 200)
        return;
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = iface->child(i);
        // A broken child is skipped together with everything below it, while its siblings are
        // still visited.
        if (!child || !child->isValid())
            continue;
        AccessibleNode node;
        node.name = child->text(QAccessible::Name);
        node.description = child->text(QAccessible::Description);
        node.value = child->text(QAccessible::Value);
        node.role = child->role();
        node.state = child->state();
        node.rect = child->rect();
        if (QAccessibleActionInterface *actions = child->actionInterface())
            node.actions = actions->actionNames();
        if (QAccessibleValueInterface *value = child->valueInterface())
            node.numbers = numbersOf(value);
        node.object = child->object();
        // Stored as text because the QPointer above turns null once the object is destroyed; a
        // message can still name the element then.
        node.path = objectPath(child->object());
        nodes.append(node);
        collect(child, nodes, depth + 1);
    }
}

} // namespace

bool AccessibleNode::isInteractive() const
{
    // Setting the focus alone makes nothing happen.
    const bool acts = std::any_of(actions.begin(), actions.end(), [](const QString &action) {
        return action != QAccessibleActionInterface::setFocusAction();
    });
    // A label whose only action is setting the focus fails both tests, while a Button without
    // actions passes by its role.
    return acts || isControlRole(role);
}

QString AccessibleNode::describe() const
{
    QStringList states;
    if (state.disabled)
        states << QStringLiteral("disabled");
    // An unticked box reads "unchecked"; an element that cannot be checked prints neither word.
    if (state.checkable)
        states << (state.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (state.selected)
        states << QStringLiteral("selected");
    if (state.invisible)
        states << QStringLiteral("invisible");
    // The optional parts carry their own leading space and label, so an empty one leaves no gap.
    // The brackets stay even when there are no actions.
    return QStringLiteral("%1 \"%2\"%3%4 [%5]%6 at %7,%8 %9x%10 (%11)")
        .arg(AccessibilityTree::roleName(role), name,
             (value.isEmpty() ? QString() : QStringLiteral(" value \"%1\"").arg(value)) +
                 (numbers.isEmpty() ? QString() : QStringLiteral(" numbers %1").arg(numbers)),
             description.isEmpty() ? QString() : QStringLiteral(" about \"%1\"").arg(description),
             actions.join(QLatin1Char(',')),
             states.isEmpty() ? QString() : QLatin1Char(' ') + states.join(QLatin1Char(' ')))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .arg(path);
}

namespace AccessibilityTree {

bool activate()
{
    // Asking the bus's launcher starts it, and with it the bus, as a session's first reader does.
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"),
                          QDBusConnection::sessionBus());
    // The Set method of the properties interface takes its value as a D-Bus variant, hence the
    // QDBusVariant inside the QVariant.
    const QDBusMessage reply =
        status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                    QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qWarning().noquote() << "the accessibility bus did not answer:" << reply.errorMessage();
        return false;
    }
    // qWaitFor() goes on processing events while it polls, so the bridge can react on this thread;
    // a plain sleep would hold it up. After 10 seconds without activation the result is false.
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

QList<AccessibleNode> walk(QWindow *window)
{
    QList<AccessibleNode> nodes;
    // collect() appends only children, which is what leaves the window itself out. Without an
    // interface for the window the list stays empty.
    collect(QAccessible::queryAccessibleInterface(window), nodes, 0);
    return nodes;
}

QList<AccessibleNode> interactive(QWindow *window)
{
    QList<AccessibleNode> found;
    const QList<AccessibleNode> nodes = walk(window);
    for (const AccessibleNode &node : nodes) {
        // Only the element's own invisible flag counts here, not that of its ancestors, and
        // disabled controls stay in the list.
        if (node.isShown() && node.isInteractive())
            found.append(node);
    }
    return found;
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char *key = roles.valueToKey(role);
    // A value without a key in the enum is printed in hexadecimal, so 255 would read "ff".
    return key ? QString::fromLatin1(key) : QString::number(int(role), 16);
}

} // namespace AccessibilityTree
