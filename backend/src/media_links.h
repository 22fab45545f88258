#pragma once

#include "secrets.h"

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

namespace quorvel::backend {

// Signed links to the media files, valid for a while, as the video host hands them out: the
// file's path, when the link stops working and a keyed digest of both, so a link can neither
// be stretched nor pointed at another file.
class MediaLinks
{
public:
    // The key is drawn anew at each start: links of an earlier run are refused, as a host's
    // links from another session would be.
    explicit MediaLinks(std::chrono::seconds lifetime);

    // "/media/signed/UNIX/HEX/FILE", valid for the lifetime from now. The file's name stays
    // last, as in the host's own links.
    std::string signedPath(const std::string &file) const;

    enum class Verdict { Unsigned, Valid, Forged, Expired };
    // What a request for a media path carries, and for a signed one the file it names. Paths
    // outside /media/signed/ (posters, and tools that read the files straight) are served as
    // before.
    Verdict check(const httplib::Request &req, std::string *file) const;

private:
    std::string signature(std::string_view path, long long expires) const;

    std::chrono::seconds m_lifetime;
    Bytes m_key;
};

// Refuses forged links with 403 and expired ones with 410, and serves valid ones as the file.
void guardMediaLinks(httplib::Server &server, const MediaLinks &links);

} // namespace quorvel::backend
