/*
 * Turns body bytes into a JSON value according to the content type: other types become a JSON
 * string, blank JSON becomes null, and the rest is parsed.
 */
#include "domain/models/response_decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

bool ResponseDecoding::isJsonContentType(const QByteArray &contentType)
{
    // "Application/Problem+JSON; charset=utf-8" becomes "application/problem+json" here, then
    // splits into "application" and "problem+json".
    const QByteArray mediaType = contentType.split(';').first().trimmed().toLower();
    const qsizetype slash = mediaType.indexOf('/');
    if (slash < 0)
        return false;
    const QByteArray type = mediaType.left(slash);
    const QByteArray subtype = mediaType.mid(slash + 1);
    return (type == "application" || type == "text") &&
           (subtype == "json" || subtype.endsWith("+json"));
}

std::optional<QJsonValue> ResponseDecoding::decode(const QByteArray &contentType,
                                                   const QByteArray &body)
{
    if (!isJsonContentType(contentType))
        return QJsonValue(QString::fromUtf8(body));
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    // QJsonDocument takes only objects and arrays; wrapping admits a bare value as well.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    // The size test belongs to the wrapping: the body 5 parses as [5] and gives 5, but 1,2 would
    // parse as [1,2] and has to be refused.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}
