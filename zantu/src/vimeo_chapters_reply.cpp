#include "vimeo_chapters_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace {

// A timecode is a whole number of seconds bounded so that it converts to microseconds safely.
constexpr double longestTimecode = 1e9;

} // namespace

VimeoChaptersReply::Result VimeoChaptersReply::parse(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("FormatException: ") + error.errorString();
    const QJsonValue data = document.object().value(QLatin1String("data"));
    if (!document.isObject() || !data.isArray())
        return QStringLiteral("the reply holds no \"data\" list");
    const QJsonArray entries = data.toArray();
    if (entries.size() > maximumChapters)
        return QStringLiteral("more than %1 chapters").arg(maximumChapters);

    QList<VideoChapter> chapters;
    for (const QJsonValue entry : entries) {
        const QJsonValue title = entry.toObject().value(QLatin1String("title"));
        const QJsonValue timecode = entry.toObject().value(QLatin1String("timecode"));
        if (!entry.isObject() || !title.isString())
            return QStringLiteral("a chapter's \"title\" is not text");
        const double seconds = timecode.toDouble(-1);
        if (!timecode.isDouble() || seconds < 0 || seconds > longestTimecode ||
            seconds != std::floor(seconds))
            return QStringLiteral("a chapter's \"timecode\" is not a whole number of seconds");
        chapters.append({title.toString().left(maximumTitleLength), qint64(seconds)});
    }
    std::ranges::stable_sort(chapters, {}, &VideoChapter::timecode);
    return chapters;
}
