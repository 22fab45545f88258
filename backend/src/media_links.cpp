#include "media_links.h"

#include "replies.h"

#include <sodium.h>

#include <array>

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
    const std::string path = "/media/" + file;
    const long long expires = nowSeconds() + m_lifetime.count();
    return path + "?expires=" + std::to_string(expires) + "&signature=" + signature(path, expires);
}

MediaLinks::Verdict MediaLinks::check(const httplib::Request &req) const
{
    if (!req.has_param("expires") && !req.has_param("signature"))
        return Verdict::Unsigned;
    const std::string expiresText = req.get_param_value("expires");
    long long expires = 0;
    try {
        std::size_t used = 0;
        expires = std::stoll(expiresText, &used);
        if (used != expiresText.size())
            return Verdict::Forged;
    } catch (const std::exception &) {
        return Verdict::Forged;
    }
    if (!constantTimeEquals(req.get_param_value("signature"), signature(req.path, expires)))
        return Verdict::Forged;
    return nowSeconds() >= expires ? Verdict::Expired : Verdict::Valid;
}

void guardMediaLinks(httplib::Server &server, const MediaLinks &links)
{
    server.set_pre_routing_handler([&links](const httplib::Request &req, httplib::Response &res) {
        if (!req.path.starts_with("/media/"))
            return httplib::Server::HandlerResponse::Unhandled;
        const MediaLinks::Verdict verdict = links.check(req);
        if (verdict == MediaLinks::Verdict::Forged || verdict == MediaLinks::Verdict::Expired) {
            // A refusal answers the whole request: httplib would otherwise cut its body to the
            // range asked for, and answer 416 for a range past the short body. The request is
            // the server's own object, handed over as const only.
            const_cast<httplib::Request &>(req).ranges.clear();
        }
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
