#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// Typed reads of one key of a decoded answer. The back-end is outside input: a key that is
// missing, null or of another JSON type than the one asked for reads as absent.
namespace JsonRead {

std::optional<QString> text(const QJsonObject &object, QLatin1StringView key);
// A text that is only shown (a title, a name), cut to what a screen shows (ShownText).
std::optional<QString> shownText(const QJsonObject &object, QLatin1StringView key);
std::optional<bool> flag(const QJsonObject &object, QLatin1StringView key);
// Only whole numbers that a JSON double holds exactly (|n| <= 2^53) count as integers.
std::optional<qint64> integer(const QJsonObject &object, QLatin1StringView key);

} // namespace JsonRead
