#include "domain/models/json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Qt's writer escapes exactly as JSON requires; wrapping a value in an array is the one way to
// have it write a lone value, so the brackets are cut off again.
QByteArray valueText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

QByteArray JsonFieldsText::toJson(const JsonFields &fields)
{
    QByteArray text("{");
    for (const auto &[key, value] : fields) {
        if (text.size() > 1)
            text += ',';
        text += valueText(QJsonValue(key));
        text += ':';
        text += valueText(value);
    }
    text += '}';
    return text;
}

QVariantMap JsonFieldsText::toVariantMap(const JsonFields &fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(key, value.toVariant());
    return map;
}
