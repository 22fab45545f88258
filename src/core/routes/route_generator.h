#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

// What the navigator needs to show one route: the page's view file and the properties it is
// built with. Arguments are read when the page is built (at push time), never earlier.
struct RoutePage
{
    QUrl source;
    QVariantMap properties;
    bool defined = true;
};

class RouteGenerator
{
public:
    static RoutePage getRoute(const QString &name, const QVariantMap &arguments);
    static RoutePage unDefinedRoute();
};
