#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QVersionNumber>

#include <optional>

// One release announced by the update feed (an RSS appcast).
struct AppcastItem
{
    QVersionNumber version;
    QUrl downloadUrl;
};

namespace AppcastParser {

// The feed's items that carry a readable version; none when the document is not an RSS feed.
std::optional<QList<AppcastItem>> parse(const QByteArray &document);

// Releases newer than the running version, newest first.
QList<AppcastItem> newerThan(const QList<AppcastItem> &items, const QVersionNumber &running);

} // namespace AppcastParser
