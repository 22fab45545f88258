#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class QWindow;

// What a screen reader learns of one element of a window: Qt's accessibility interface, which
// the platform's bridge (AT-SPI on Linux) hands on as it is.
struct AccessibleNode
{
    QString name;
    QString description;
    QString value;
    // A slider's numbers, as the bridge hands them on: "83 from 0 to 110"; "" without them.
    QString numbers;
    QAccessible::Role role = QAccessible::NoRole;
    QAccessible::State state;
    QStringList actions;
    QRect rect;
    // The object behind it and the object names of it and the items above it, for messages.
    QPointer<QObject> object;
    QString path;

    // Whether a student can act on it: it offers an action or is of a role that is used.
    bool isInteractive() const;
    bool isShown() const { return !state.invisible; }
    // "PushButton "Login" [press] at 12,40 (loginPane/loginButton)", for a failure's message.
    QString describe() const;
};

namespace AccessibilityTree {

// Turns the toolkit's accessibility on as a screen reader's start does: the accessibility bus
// of the session (at-spi2-core) is told that one runs, and Qt's AT-SPI bridge answers by
// switching it on. Before the window is made, so that every control sets up its role, name and
// states as it is created. False when there is no such bus or Qt did not follow.
bool activate();

// Every element of the window's tree, depth first, the window's own interface left out.
QList<AccessibleNode> walk(QWindow *window);
// The shown ones among them that a student can act on.
QList<AccessibleNode> interactive(QWindow *window);

QString roleName(QAccessible::Role role);

} // namespace AccessibilityTree
