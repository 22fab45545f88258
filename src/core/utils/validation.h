#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QString>

// The rules of the account forms. Each rule gives the message to show under its field, or an
// empty text when the value passes (the form fields treat "" as "no error").
class Validation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The address rule as written for an ECMAScript engine; emailReg() is its PCRE2 reading.
    static const QString emailPattern;

    static Validation *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QString defaultValidation(const QString &text);
    Q_INVOKABLE static QString emailValidation(const QString &text);
    Q_INVOKABLE static QString passwordValidation(const QString &text);
    Q_INVOKABLE static QString confirmPasswordValidation(const QString &password,
                                                         const QString &confirmation);
    // The image fields of the registration: a file must have been chosen.
    Q_INVOKABLE static QString imageValidation(const QString &path);

    // Compiled on first use and kept for the run.
    static const QRegularExpression &emailReg();
    // Whether the whole text is an address by emailPattern, with ECMAScript's meaning.
    static bool isEmail(const QString &text);

private:
    explicit Validation(QObject *parent = nullptr) : QObject(parent) {}
};
