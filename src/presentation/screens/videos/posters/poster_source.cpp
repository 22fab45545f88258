/*
 * Maps a missing poster to an empty address and leaves checking to NetworkLink::https.
 */
#include "presentation/screens/videos/posters/poster_source.h"

#include "core/network/links/network_link.h"

QUrl posterSource(const std::optional<QString> &poster)
{
    if (!poster)
        return {};
    return NetworkLink::https(*poster);
}
