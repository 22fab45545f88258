// Feeds arbitrary text to the check of links from the network (the update's download page,
// the posters). Whatever it lets through must be an absolute https address with a host and no
// credentials, and checking it again as it is handed on (encoded) must give back the same
// address as sent, so that what is opened or fetched is exactly what was checked. The readable
// form (QUrl::toString) is no such form: it turns "%20" into a space, which a strict check
// rightly refuses, and nothing hands a link on in it.

#include "core/network/links/network_link.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QUrl link = NetworkLink::https(text);
    if (link.isEmpty())
        return 0;
    if (!link.isValid() || link.scheme() != QLatin1String("https") || link.host().isEmpty() ||
        !link.userInfo().isEmpty() || link.isRelative())
        std::abort();
    // Compared as sent: QUrl keeps "%23" and "#" in a fragment apart, the wire does not.
    const QByteArray sent = link.toEncoded();
    if (NetworkLink::https(QString::fromUtf8(sent)).toEncoded() != sent)
        std::abort();
    return 0;
}
