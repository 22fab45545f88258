#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

// Whether an item holds the focus for someone at the keyboard: it took the focus by Tab,
// Backtab or a shortcut (what Qt Quick Controls call visual focus), or by any other road while
// the last input to the program was a key (an arrow in a grid, the Enter that opened a dialog
// or a page). A focus taken by a click, or while the pointer was the last thing used, does not
// count: the focus ring shows to keyboard users only, and a mouse user never sees it.
//   KeyboardFocus { id: keys; target: button }      // keys.active
//   KeyboardFocus { id: input }                      // input.lastInputWasKey()
class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    explicit KeyboardFocus(QObject *parent = nullptr);
    ~KeyboardFocus() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    bool isActive() const { return m_active; }

    // Whether the program's last key or pointer press was a key.
    Q_INVOKABLE static bool lastInputWasKey();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void targetChanged();
    void activeChanged();

private:
    void setActive(bool active);

    QPointer<QQuickItem> m_target;
    bool m_active = false;
};
