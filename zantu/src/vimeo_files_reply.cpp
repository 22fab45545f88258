#include "vimeo_files_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <optional>

namespace {

// A decimal integer with an optional sign and nothing else; none when it does not parse
// (including a value beyond 64 bits).
std::optional<qint64> decimal(QStringView text)
{
    QStringView digits = text;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Checked by hand because toLongLong ignores surrounding spaces, so " 720" would otherwise
    // parse.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// The number before the label's first "p" (the whole label without one); 0 when absent.
std::optional<qint64> qualityOf(const QJsonValue &label)
{
    if (label.isUndefined() || label.isNull())
        return 0;
    const QString text = label.toString();
    const qsizetype p = text.indexOf(u'p');
    // "1080p60" gives 1080; "p720" leaves an empty text and "source" has no digits, so both give
    // none.
    return decimal(p < 0 ? QStringView(text) : QStringView(text).left(p));
}

} // namespace

VimeoFilesReply::Result VimeoFilesReply::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("FormatException: ") + error.errorString();
    const QJsonValue files = document.object().value(QLatin1String("files"));
    if (!document.isObject() || !files.isArray())
        return QStringLiteral("the reply holds no \"files\" list");

    QList<VideoQalityUrl> renditions;
    const QJsonArray entries = files.toArray();
    for (const QJsonValue file : entries) {
        if (!file.isObject())
            return QStringLiteral("an element of \"files\" is not an object");
        const QJsonObject entry = file.toObject();
        const QJsonValue label = entry.value(QLatin1String("rendition"));
        if (!label.isString() && !label.isUndefined() && !label.isNull())
            return QStringLiteral("a \"rendition\" is not text");
        const std::optional<qint64> quality = qualityOf(label);
        if (!quality || *quality == 0)
            continue;
        const QJsonValue link = entry.value(QLatin1String("link"));
        if (!link.isString())
            return QStringLiteral("the \"link\" of rendition %1 is missing or not text")
                .arg(label.toString());
        renditions.append(VideoQalityUrl(*quality, link.toString()));
    }
    return renditions;
}
