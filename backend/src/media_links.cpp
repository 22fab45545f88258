#include "media_links.h"

#include "replies.h"

#include <sodium.h>

#include <array>
#include <regex>

namespace quorvel::backend {
namespace {

long long nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

MediaLinks::MediaLinks(std::chrono::seconds lifetime)
    : m_lifetime(lifetime), m_key(crypto_auth_hmacsha256_KEYBYTES)
{
    crypto_auth_hmacsha256_keygen(m_key.data());
}

std::string MediaLinks::signature(std::string_view path, long long expires) const
{
    const std::string message = std::string(path) + '\n' + std::to_string(expires);
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256(mac.data(), reinterpret_cast<const unsigned char *>(message.data()),
                           message.size(), m_key.data());
    std::string hex(mac.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
    hex.pop_back();
    return hex;
}

std::string MediaLinks::signedPath(const std::string &file) const
{
    const long long expires = nowSeconds() + m_lifetime.count();
    return "/media/signed/" + std::to_string(expires) + "/" + signature("/media/" + file, expires) +
           "/" + file;
}

MediaLinks::Verdict MediaLinks::check(const httplib::Request &req, std::string *file) const
{
    static const std::regex shape(R"(^/media/signed/([0-9]{1,12})/([0-9a-f]{64})/([^/]+)$)");
    if (!req.path.starts_with("/media/signed/"))
        return Verdict::Unsigned;
    std::smatch match;
    if (!std::regex_match(req.path, match, shape))
        return Verdict::Forged;
    const long long expires = std::stoll(match[1].str());
    *file = match[3].str();
    if (!constantTimeEquals(match[2].str(), signature("/media/" + *file, expires)))
        return Verdict::Forged;
    return nowSeconds() >= expires ? Verdict::Expired : Verdict::Valid;
}

void guardMediaLinks(httplib::Server &server, const MediaLinks &links)
{
    server.set_pre_routing_handler([&links](const httplib::Request &req, httplib::Response &res) {
        std::string file;
        const MediaLinks::Verdict verdict = links.check(req, &file);
        // The request is the server's own object, handed over as const only. A valid link is
        // served as the file's own path, by the media folder's mount (byte ranges and all). A
        // refusal answers the whole request: httplib would otherwise cut its body to the range
        // asked for, and answer 416 for a range past the short body.
        // The console line then names the file, never the signature.
        auto &request = const_cast<httplib::Request &>(req);
        if (verdict != MediaLinks::Verdict::Unsigned)
            request.path = file.empty() ? "/media/signed/" : "/media/" + file;
        if (verdict == MediaLinks::Verdict::Forged || verdict == MediaLinks::Verdict::Expired)
            request.ranges.clear();
        switch (verdict) {
        case MediaLinks::Verdict::Forged:
            sendMessage(res, 403, "This link is not valid.");
            return httplib::Server::HandlerResponse::Handled;
        case MediaLinks::Verdict::Expired:
            sendMessage(res, 410, "This link has expired.");
            return httplib::Server::HandlerResponse::Handled;
        case MediaLinks::Verdict::Unsigned:
        case MediaLinks::Verdict::Valid:
            break;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

} // namespace quorvel::backend
