#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

// A JSON object whose keys keep the order they were added in. QJsonObject sorts its keys, but
// request bodies and the records' serialised forms are written key by key in a fixed order.
using JsonFields = QList<std::pair<QString, QJsonValue>>;

namespace JsonFieldsText {

// A record field as a JSON value: its value, or null when it is absent.
template <typename T> QJsonValue orNull(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Compact JSON text of the object, keys in list order.
QByteArray toJson(const JsonFields &fields);

// For QML: a map of the same keys (order is lost there); a none value becomes null.
QVariantMap toVariantMap(const JsonFields &fields);

} // namespace JsonFieldsText
