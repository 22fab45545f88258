/*
 * Reads one key at a time from a JSON object, testing the JSON type before converting, so a
 * mismatch gives none instead of the default value Qt's conversions would return.
 */
#include "domain/models/json_read.h"

#include "domain/models/shown_text.h"

#include <QJsonValue>
#include <QVariant>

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
    // Only a text that was read is capped, so a missing title stays none and an empty one stays
    // "".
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
    constexpr qint64 largestExact = qint64(1) << 53;
    // A literal that fits 64 bits is kept as written: read as a double, 2^53 + 1 would pass
    // as its neighbour 2^53 and name another record.
    const QVariant written = value.toVariant();
    if (written.typeId() == QMetaType::LongLong) {
        const qint64 number = written.toLongLong();
        if (number > largestExact || number < -largestExact)
            return std::nullopt;
        return number;
    }
    const double number = value.toDouble();
    // Doubles are tested here: 2.5 fails as not whole, and 1e300 is whole but out of range. The
    // range test has to come before the cast, because converting a double that does not fit qint64
    // is undefined.
    if (!std::isfinite(number) || std::trunc(number) != number ||
        std::fabs(number) > double(largestExact))
        return std::nullopt;
    return static_cast<qint64>(number);
}
