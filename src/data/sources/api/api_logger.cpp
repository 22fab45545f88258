/*
 * Writes requests, responses and failures to the debug log with secrets masked. The constructor
 * gathers the secret texts known for one request, and the three logging methods each build a block
 * of text and pass it to print(). Masking happens twice: by key or header name while the text is
 * built, then by value in print(), which catches a secret repeated somewhere unexpected, such as
 * in a URL or an error message. Nothing is built while the category's debug output is off.
 */
#include "data/sources/api/api_logger.h"

#include "core/config/app_config.h"
#include "core/utils/utils.h"
#include "data/sources/api/log_redaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

Q_LOGGING_CATEGORY(lcApi, "quorvel.api")

namespace {

// Objects and arrays are indented over several lines and a string is returned without quotes. Any
// other value, such as a number or null, is wrapped under the key "value", because the helper
// serialises fields rather than a bare value.
QString jsonText(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(
            QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented).trimmed());
    if (value.isArray())
        return QString::fromUtf8(
            QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented).trimmed());
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(JsonFieldsText::toJson({{QStringLiteral("value"), value}}));
}

// A form value or file name on one log line: a line break in a chosen file's name must not
// pass for a log line of its own.
QString oneLine(QString text)
{
    for (QChar &character : text) {
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char('?');
    }
    return text;
}

// Gives one line per field. A file is described by its name and size, never by its content, and a
// field with a secret key shows the mask in place of its value.
QString formText(const RequestBody &body)
{
    QStringList lines;
    for (const RequestBody::Field &field : body.fields()) {
        if (const auto *file = std::get_if<FilePart>(&field.value)) {
            lines.append(QStringLiteral("%1: file %2 (%3 bytes)")
                             .arg(oneLine(field.key), oneLine(file->fileName))
                             .arg(file->size));
            continue;
        }
        const QJsonValue value = std::get<QJsonValue>(field.value);
        lines.append(oneLine(field.key) + QStringLiteral(": ") +
                     (LogRedaction::isSecretKey(field.key)
                          ? QString(LogRedaction::mask)
                          : oneLine(value.toVariant().toString())));
    }
    return lines.join(QLatin1Char('\n'));
}

QString headerLine(const QByteArray &name, const QByteArray &value)
{
    // HTTP header names are case-insensitive, so "authorization" must be masked just as
    // "Authorization" is.
    const bool isAuthorization = name.compare("Authorization", Qt::CaseInsensitive) == 0;
    return QString::fromLatin1(name) + QStringLiteral(": ") +
           QString::fromUtf8(isAuthorization ? LogRedaction::redactAuthorization(value) : value);
}

} // namespace

// The secrets are captured once, so the request must already carry its Authorization header when
// the logger is made; a token set later is not picked up.
ApiLogger::ApiLogger(const QNetworkRequest &request, const std::optional<RequestBody> &body)
{
    m_secrets << Utils::instance()->authToken() << AppConfig::instance().vimeoAccessToken();
    const QByteArray authorization = request.rawHeader("Authorization");
    // Only the credential after the scheme is kept: "Bearer abc" has its space at 6, so "abc" is
    // stored. A header without a space adds nothing.
    const qsizetype space = authorization.indexOf(' ');
    if (space >= 0)
        m_secrets << QString::fromUtf8(authorization.mid(space + 1).trimmed());
    if (body) {
        for (const RequestBody::Field &field : body->fields()) {
            // File parts yield a null pointer here and are skipped, as are values that are not
            // strings.
            const auto *value = std::get_if<QJsonValue>(&field.value);
            if (value && value->isString() && LogRedaction::isSecretKey(field.key))
                m_secrets << value->toString();
        }
    }
}

bool ApiLogger::enabled()
{
#ifdef QT_NO_DEBUG_OUTPUT
    // With debug output compiled out, qCDebug prints nothing, so callers are spared building the
    // text.
    return false;
#else
    return lcApi().isDebugEnabled();
#endif
}

void ApiLogger::print(const QString &text) const
{
    // Masked before it is cut short, so that a cut never leaves part of a secret behind.
    QString safe = LogRedaction::scrub(text, m_secrets);
    constexpr qsizetype longest = 4096;
    // A masked text of 5000 characters keeps its first 4096 and ends with a note of 904 more.
    if (safe.size() > longest)
        safe = safe.left(longest) +
               QStringLiteral("… (%1 more characters)").arg(safe.size() - longest);
    // Logging line by line gives each one the category's own prefix.
    for (const QString &line : safe.split(QLatin1Char('\n')))
        qCDebug(lcApi).noquote() << line;
}

void ApiLogger::request(const QByteArray &method, const QNetworkRequest &request,
                        const std::optional<RequestBody> &body, bool isForm) const
{
    if (!enabled())
        return;
    QStringList text{QStringLiteral("*** Request ***"),
                     QString::fromLatin1(method) + QLatin1Char(' ') + request.url().toString()};
    text << QStringLiteral("headers:");
    for (const QByteArray &name : request.rawHeaderList())
        text << QStringLiteral(" ") + headerLine(name, request.rawHeader(name));
    if (body) {
        text << QStringLiteral("data:");
        // Both branches mask by key before the text exists: formText() does it field by field, and
        // the JSON body is redacted before it is serialised.
        text << (isForm ? formText(*body)
                        : QString::fromUtf8(JsonFieldsText::toJson(
                              LogRedaction::redactFields(body->jsonFields()))));
    }
    print(text.join(QLatin1Char('\n')));
}

void ApiLogger::response(const QUrl &url, const ApiResponse &response) const
{
    if (!enabled())
        return;
    QStringList text{QStringLiteral("*** Response ***"), url.toString(),
                     QStringLiteral("status: %1").arg(response.status), QStringLiteral("headers:")};
    for (const auto &[name, value] : response.headers)
        text << QStringLiteral(" ") + headerLine(name, value);
    text << QStringLiteral("body:") << jsonText(LogRedaction::redactJson(response.data));
    print(text.join(QLatin1Char('\n')));
}

void ApiLogger::error(const QUrl &url, const ApiFailure &failure) const
{
    if (!enabled())
        return;
    // Q_ENUM makes the enumerator's name available, so the log shows "badResponse" rather than a
    // number.
    const char *kind = QMetaEnum::fromType<ApiFailure::Kind>().valueToKey(int(failure.kind));
    print(QStringLiteral("*** Request failed ***\n%1\nkind: %2\nerror: %3")
              .arg(url.toString(), QLatin1String(kind), failure.message));
    // A failure that carries an answer, such as a bad status, is followed by that answer as a
    // block of its own.
    if (failure.response)
        response(url, *failure.response);
}
