/*
 * Reads an RSS appcast into a list of releases and picks those newer than a given version. parse()
 * walks rss, channel and item with a streaming reader and hands each item to readItem, which must
 * leave the reader at the end of that item. newerThan() then works on the parsed list alone.
 */
#include "core/update/appcast/appcast_parser.h"

#include "core/network/links/network_link.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

constexpr qsizetype maximumVersionLength = 64;

QVersionNumber readVersion(QStringView text)
{
    // Overlong text counts as no version, and parse() drops an item without one. The length is
    // taken before trimming, so surrounding blanks count too.
    if (text.size() > maximumVersionLength)
        return {};
    qsizetype suffix = 0;
    const QVersionNumber version = QVersionNumber::fromString(text.trimmed(), &suffix);
    return version;
}

AppcastItem readItem(QXmlStreamReader &reader)
{
    AppcastItem item;
    // Ends at the item's closing tag. Each branch has to consume its whole element, or the loop
    // would step into its children and lose its place.
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("enclosure")) {
            const auto attributes = reader.attributes();
            // The first readable version in document order wins, be it from an element or from the
            // enclosure attribute.
            if (item.version.isNull())
                item.version = readVersion(attributes.value(QLatin1String("sparkle:version")));
            item.downloadUrl = NetworkLink::https(attributes.value(QLatin1String("url")));
            reader.skipCurrentElement();
        } else if (reader.qualifiedName() == QLatin1String("sparkle:version") ||
                   reader.qualifiedName() == QLatin1String("sparkle:shortVersionString")) {
            // Read even when a version is already known, because reading the text is what moves
            // the reader past the element.
            const QVersionNumber version = readVersion(reader.readElementText());
            if (item.version.isNull())
                item.version = version;
        } else if (name == QLatin1String("link") && item.downloadUrl.isEmpty()) {
            // Only a fallback: an enclosure overwrites the URL taken from a link, whichever comes
            // first in the item.
            item.downloadUrl = NetworkLink::https(reader.readElementText());
        } else {
            reader.skipCurrentElement();
        }
    }
    return item;
}

} // namespace

std::optional<QList<AppcastItem>> AppcastParser::parse(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    QList<AppcastItem> items;
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("rss"))
        return std::nullopt;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("channel")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("item")) {
                reader.skipCurrentElement();
                continue;
            }
            const AppcastItem item = readItem(reader);
            if (!item.version.isNull())
                items.append(item);
        }
    }
    // The loops also stop on malformed XML, so the error is checked only after them. A feed that
    // breaks off halfway gives nothing, not the items read so far; a sound feed without items
    // gives an empty list.
    if (reader.hasError())
        return std::nullopt;
    return items;
}

QList<AppcastItem> AppcastParser::newerThan(const QList<AppcastItem> &items,
                                            const QVersionNumber &running)
{
    // 1.10 and 1.10.0 are the same release: trailing zeros do not make a version newer.
    const QVersionNumber current = running.normalized();
    QList<AppcastItem> newer;
    std::ranges::copy_if(items, std::back_inserter(newer), [&](const AppcastItem &item) {
        return item.version.normalized() > current;
    });
    // Items with equal versions keep their feed order.
    std::ranges::stable_sort(newer, std::ranges::greater{}, &AppcastItem::version);
    return newer;
}
