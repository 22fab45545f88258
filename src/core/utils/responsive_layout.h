#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The responsive wrapper's rules: below 450 logical pixels a page is laid out 450 wide and
// scaled down to fit; from 450 up it is laid out at the real width. The breakpoint names are
// kept for completeness; no screen asks for them.
class ResponsiveLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double minimumWidth = 450;

    using QObject::QObject;

    Q_INVOKABLE static double layoutWidth(double windowWidth);
    Q_INVOKABLE static double scaleFactor(double windowWidth);
    Q_INVOKABLE static QString breakpoint(double windowWidth);
};
