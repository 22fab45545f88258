#pragma once

#include "domain/models/json_fields.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Keeps secrets out of the request/response log: the values of password and token keys, bearer
// tokens, and any known secret text (the sign-in token, the Vimeo token, the passwords of the
// request being logged) wherever it turns up.
namespace LogRedaction {

inline constexpr QLatin1StringView mask{"***"};

// "password", "old_password", "password_confirmation" and "token".
bool isSecretKey(const QString &key);

// The JSON with the values of secret keys masked, at any depth.
QJsonValue redactJson(const QJsonValue &value);
JsonFields redactFields(const JsonFields &fields);

// An "Authorization" value shown as its scheme only ("Bearer ***").
QByteArray redactAuthorization(const QByteArray &value);

// Masks every occurrence of the given secrets and every "Bearer <token>" in free text. Empty
// secrets are ignored.
QString scrub(QString text, const QStringList &secrets);

} // namespace LogRedaction
