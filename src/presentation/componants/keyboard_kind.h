#pragma once

#include <QObject>
#include <QQmlEngine>

// What a DefaultTextField is for; `visiblePassword` makes it a password field (hidden text
// with a show/hide button). QML: `KeyboardKind.emailAddress`, ...
namespace KeyboardKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind { text, emailAddress, number, phone, visiblePassword, name, url, multiline };
Q_ENUM_NS(Kind)

// The input-method hints a field of this kind asks for (Qt::InputMethodHints as int).
int inputMethodHints(int kind);

} // namespace KeyboardKind

// QML access to the hints: `KeyboardKinds.inputMethodHints(kind)`.
class KeyboardKinds : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int inputMethodHints(int kind) { return KeyboardKind::inputMethodHints(kind); }
    Q_INVOKABLE static bool isPassword(int kind) { return kind == KeyboardKind::visiblePassword; }
};
