#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

// How an answer's body becomes a value: JSON when the answer declares a JSON content type,
// otherwise its text.
namespace ResponseDecoding {

// "application/json", "text/json" and "+json" types such as "application/problem+json",
// parameters such as "; charset=utf-8" ignored.
bool isJsonContentType(const QByteArray &contentType);

// None when the answer claims JSON and is not. An empty JSON body is null.
std::optional<QJsonValue> decode(const QByteArray &contentType, const QByteArray &body);

} // namespace ResponseDecoding
