#include "domain/models/json_read.h"

#include "domain/models/shown_text.h"

#include <QJsonValue>

#include <cmath>

std::optional<QString> JsonRead::text(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> JsonRead::shownText(const QJsonObject &object, QLatin1StringView key)
{
    std::optional<QString> read = text(object, key);
    if (read)
        *read = ShownText::capped(*read);
    return read;
}

std::optional<bool> JsonRead::flag(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> JsonRead::integer(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    constexpr double largestExact = 9007199254740992.0; // 2^53
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > largestExact)
        return std::nullopt;
    return static_cast<qint64>(number);
}
