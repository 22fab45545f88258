#include "core/routes/route_generator.h"

#include <QLoggingCategory>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcRoutes, "quorvel.routes")

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvel/qml/") + QLatin1String(file));
}

// Ids travel through QML as doubles, which hold whole numbers exactly up to 2^53; a larger one
// would reach the page as some neighbouring id.
bool isWholeNumber(const QVariant &value)
{
    // 2^53 is 9007199254740992; the next whole number, 9007199254740993, has no double of its own
    // and would be rounded to a neighbour.
    constexpr qint64 largestExact = qint64(1) << 53;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qint64 number = value.toLongLong();
        return number <= largestExact && number >= -largestExact;
    }
    case QMetaType::ULongLong:
        // Compared as unsigned, because a value above the signed range could turn negative in a
        // qint64 and slip under the limit.
        return value.toULongLong() <= quint64(largestExact);
    case QMetaType::Double: {
        const double number = value.toDouble();
        // 7.0 passes; 7.5 fails because its floor is 7.
        return std::isfinite(number) && number == std::floor(number) &&
               std::fabs(number) <= double(largestExact);
    }
    default:
        // Text is refused even when it reads as a number: "12" would convert, but it is not a
        // whole number here.
        return false;
    }
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isAbsent(const QVariant &value)
{
    // Covers both a key missing from the map, whose value() is an invalid QVariant, and an
    // explicit null.
    return !value.isValid() || value.isNull();
}

// A page that reads arguments gets them checked here: a missing or mistyped argument shows the
// undefined-route page instead of building a page from garbage.
RoutePage withArguments(const char *file, const QString &name, const QVariantMap &properties,
                        bool valid)
{
    if (!valid) {
        qCWarning(lcRoutes) << "route" << name << "opened with missing or mistyped arguments";
        return RouteGenerator::unDefinedRoute();
    }
    return {page(file), properties, true};
}

} // namespace

RoutePage RouteGenerator::getRoute(const QString &name, const QVariantMap &arguments)
{
    if (name == QLatin1String("/"))
        return {page("screens/splash/SplashScreen.qml"), {}, true};
    if (name == QLatin1String("home_layout"))
        return {page("layout/HomeLayout.qml"), {}, true};
    if (name == QLatin1String("auth"))
        return {page("screens/auth/AuthScreen.qml"), {}, true};
    if (name == QLatin1String("otp"))
        return {page("screens/auth/OtpScreen.qml"), {}, true};
    if (name == QLatin1String("videos")) {
        const QVariant cateId = arguments.value(QStringLiteral("cateId"));
        const QVariant title = arguments.value(QStringLiteral("title"));
        const bool valid =
            (isAbsent(cateId) || isWholeNumber(cateId)) && (isAbsent(title) || isText(title));
        QVariantMap properties;
        properties.insert(QStringLiteral("cateId"),
                          isAbsent(cateId) ? QVariant() : cateId.toLongLong());
        // "title" would clash with the page's own title property.
        properties.insert(QStringLiteral("screenTitle"), isAbsent(title) ? QVariant() : title);
        return withArguments("screens/videos/VideosScreen.qml", name, properties, valid);
    }
    if (name == QLatin1String("ChildCategory")) {
        const QVariant id = arguments.value(QStringLiteral("id"));
        return withArguments("screens/videos/ChildCategory.qml", name,
                             {{QStringLiteral("categoryId"), id.toLongLong()}}, isWholeNumber(id));
    }
    if (name == QLatin1String("studentNotes"))
        return {page("screens/study/StudentNotesScreen.qml"), {}, true};
    if (name == QLatin1String("vidoeCategory"))
        return {page("screens/videos/VideoCategoryScreen.qml"), {}, true};
    if (name == QLatin1String("downloads"))
        return {page("screens/videos/downloads/DownloadsPage.qml"), {}, true};
    if (name == QLatin1String("playVideo")) {
        const QVariant url = arguments.value(QStringLiteral("url"));
        const QVariant title = arguments.value(QStringLiteral("name"));
        // Where to play from (microseconds), for a lesson opened from a note or a list of
        // started lessons; a lesson from its grid plays from its start.
        const QVariant position = arguments.value(QStringLiteral("position"));
        QVariantMap properties{{QStringLiteral("url"), url}, {QStringLiteral("name"), title}};
        if (!isAbsent(position))
            properties.insert(QStringLiteral("startPosition"), position.toLongLong());
        return withArguments("screens/videos/PlayingVideo.qml", name, properties,
                             isText(url) && isText(title) &&
                                 (isAbsent(position) || isWholeNumber(position)));
    }
    return unDefinedRoute();
}

RoutePage RouteGenerator::unDefinedRoute()
{
    // The false marks the fallback; every page resolved from a known route carries true.
    return {page("routes/UndefinedRoutePage.qml"), {}, false};
}
