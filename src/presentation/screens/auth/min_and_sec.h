#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Whole seconds as "minutes:seconds", each at least two digits; minutes are not capped at 59.
class MinAndSec : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MinAndSec *create(QQmlEngine *, QJSEngine *) { return new MinAndSec; }

    Q_INVOKABLE static QString minSec(int seconds);

private:
    explicit MinAndSec(QObject *parent = nullptr) : QObject(parent) {}
};
