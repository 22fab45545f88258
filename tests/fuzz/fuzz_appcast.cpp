// Feeds arbitrary bytes to the update feed reader. Beyond not crashing, whatever it accepts
// must be usable as it stands: every item has a version, and every link is a https address.

#include "core/update/appcast/appcast_parser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto items = AppcastParser::parse(document);
    if (!items)
        return 0;
    for (const AppcastItem &item : *items) {
        if (item.version.isNull())
            std::abort();
        if (!item.downloadUrl.isEmpty() && item.downloadUrl.scheme() != QLatin1String("https"))
            std::abort();
    }
    const auto newer = AppcastParser::newerThan(*items, QVersionNumber(1, 0, 0));
    for (qsizetype i = 1; i < newer.size(); ++i) {
        if (newer.at(i - 1).version < newer.at(i).version)
            std::abort();
    }
    return 0;
}
