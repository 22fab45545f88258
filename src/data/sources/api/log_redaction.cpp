/*
 * Masks secrets in text and JSON meant for the log, by two routes. Structured bodies go by key:
 * redactFields handles the top-level fields and passes nested values to redactJson, which walks
 * arrays and objects. Free text goes through scrub, which sees no keys and so relies on the
 * secrets its caller lists and on a pattern for bearer tokens.
 */
#include "data/sources/api/log_redaction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

bool LogRedaction::isSecretKey(const QString &key)
{
    static const QStringList secretKeys{QStringLiteral("password"), QStringLiteral("old_password"),
                                        QStringLiteral("password_confirmation"),
                                        QStringLiteral("token")};
    return secretKeys.contains(key, Qt::CaseInsensitive);
}

QJsonValue LogRedaction::redactJson(const QJsonValue &value)
{
    if (value.isArray()) {
        const QJsonArray elements = value.toArray();
        QJsonArray array;
        for (const QJsonValue element : elements)
            array.append(redactJson(element));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // A secret key's value is replaced whole, without descending into it: {"token": {"id": 1}}
        // becomes {"token": "***"}.
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = isSecretKey(it.key()) ? QJsonValue(mask) : redactJson(it.value());
        return object;
    }
    return value;
}

JsonFields LogRedaction::redactFields(const JsonFields &fields)
{
    JsonFields redacted;
    for (const auto &[key, value] : fields)
        redacted.append({key, isSecretKey(key) ? QJsonValue(mask) : redactJson(value)});
    return redacted;
}

QByteArray LogRedaction::redactAuthorization(const QByteArray &value)
{
    const QByteArray scheme = value.split(' ').first();
    return scheme + ' ' + QByteArray(mask.data(), mask.size());
}

QString LogRedaction::scrub(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            text.replace(secret, mask);
    }
    // The match stops at white space, a quote, a comma or a semicolon, so the text around a token
    // survives: 'Bearer abc; x' becomes 'Bearer ***; x'.
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[^\\s\"',;]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    return text.replace(bearer, QStringLiteral("\\1***"));
}
