#pragma once

#include <QObject>
#include <QQmlEngine>

// What a DefaultTextField is for; `visiblePassword` makes it a password field (hidden text
// with a show/hide button). QML: `KeyboardKind.emailAddress`, ... (constant properties, as QML
// looks up only capitalised names as enum values).
class KeyboardKind : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int text READ textKind CONSTANT)
    Q_PROPERTY(int emailAddress READ emailAddressKind CONSTANT)
    Q_PROPERTY(int number READ numberKind CONSTANT)
    Q_PROPERTY(int phone READ phoneKind CONSTANT)
    Q_PROPERTY(int visiblePassword READ visiblePasswordKind CONSTANT)
    Q_PROPERTY(int name READ nameKind CONSTANT)
    Q_PROPERTY(int url READ urlKind CONSTANT)
    Q_PROPERTY(int multiline READ multilineKind CONSTANT)

public:
    enum class Kind { text, emailAddress, number, phone, visiblePassword, name, url, multiline };
    Q_ENUM(Kind)

    using QObject::QObject;

    static int textKind() { return int(Kind::text); }
    static int emailAddressKind() { return int(Kind::emailAddress); }
    static int numberKind() { return int(Kind::number); }
    static int phoneKind() { return int(Kind::phone); }
    static int visiblePasswordKind() { return int(Kind::visiblePassword); }
    static int nameKind() { return int(Kind::name); }
    static int urlKind() { return int(Kind::url); }
    static int multilineKind() { return int(Kind::multiline); }

    // The input-method hints a field of this kind asks for (Qt::InputMethodHints).
    Q_INVOKABLE static int inputMethodHints(int kind);
    Q_INVOKABLE static bool isPassword(int kind) { return kind == int(Kind::visiblePassword); }
};
