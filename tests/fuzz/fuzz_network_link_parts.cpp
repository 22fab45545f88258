// Builds links from fuzzed parts (the scheme in any case, a separator, credentials, a host, a
// port, a path with percent escapes, a query, a fragment) and hands them to the check of links
// from the network. QUrl itself is not instrumented, so the plain text target reaches its
// corners only by luck; knowing the parts, this one can also say what the answer must be: a
// link is let through only when its scheme is https in some case and its authority holds no
// credentials, and then with the host it was built with and in a form that checks the same.

#include "core/network/links/network_link.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

template <size_t N>
std::string pick(FuzzedDataProvider &data, const std::array<const char *, N> &choices)
{
    return data.ConsumeBool() ? data.ConsumeRandomLengthString(12)
                              : choices[data.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

std::string inAnyCase(FuzzedDataProvider &data, std::string text)
{
    for (char &c : text) {
        if (data.ConsumeBool())
            c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A path, query or fragment piece: text with escapes that mean something to a parser.
std::string withEscapes(FuzzedDataProvider &data)
{
    static constexpr std::array<const char *, 14> escapes{"%2F", "%40", "%23", "%3F",       "%25",
                                                          "%00", "%zz", "%",   "%E2%82%AC", "..",
                                                          ".",   "\\",  "@",   "%3A"};
    std::string piece;
    const int parts = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < parts; ++i) {
        piece += data.ConsumeRandomLengthString(8);
        if (data.ConsumeBool())
            piece += escapes[data.ConsumeIntegralInRange<size_t>(0, escapes.size() - 1)];
    }
    return piece;
}

// A name, not an address: QUrl reads hosts such as 0x7f.1 as the IPv4 address they spell.
bool isAsciiHostName(const std::string &host)
{
    const size_t lastLabel = host.rfind('.') + 1;
    if (lastLabel >= host.size() || !std::isalpha(static_cast<unsigned char>(host[lastLabel])))
        return false;
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
            return false;
    }
    return true;
}

std::string lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    static constexpr std::array<const char *, 8> schemes{"https",      "http", "file", "ftp",
                                                         "javascript", "data", "av",   "httpss"};
    static constexpr std::array<const char *, 7> separators{"://", ":/",    ":",    ":///",
                                                            "//",  ":\\\\", "://\\"};
    static constexpr std::array<const char *, 10> hosts{"127.0.0.1",
                                                        "example.com",
                                                        "EXAMPLE.org",
                                                        "[::1]",
                                                        "[v1.x]",
                                                        "xn--bcher-kva.de",
                                                        "b\xc3\xbc"
                                                        "cher.de",
                                                        "",
                                                        "a..b",
                                                        "0x7f.1"};

    const std::string scheme = inAnyCase(data, pick(data, schemes));
    const std::string separator = pick(data, separators);
    std::string userInfo;
    if (data.ConsumeBool()) {
        userInfo = data.ConsumeRandomLengthString(8);
        if (data.ConsumeBool())
            userInfo += ':' + data.ConsumeRandomLengthString(8);
        userInfo += '@';
    }
    const std::string host = pick(data, hosts);
    std::string port;
    if (data.ConsumeBool())
        port = ':' + (data.ConsumeBool() ? std::to_string(data.ConsumeIntegralInRange(-1, 70000))
                                         : data.ConsumeRandomLengthString(6));
    std::string path;
    const int segments = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < segments; ++i)
        path += '/' + withEscapes(data);
    const std::string query = data.ConsumeBool() ? '?' + withEscapes(data) : std::string();
    const std::string fragment = data.ConsumeBool() ? '#' + withEscapes(data) : std::string();
    const std::string text = scheme + separator + userInfo + host + port + path + query + fragment;

    const QUrl link = NetworkLink::https(QString::fromStdString(text));
    if (link.isEmpty())
        return 0;
    if (!link.isValid() || link.scheme() != QLatin1String("https") || link.host().isEmpty() ||
        !link.userInfo().isEmpty() || link.isRelative())
        std::abort();
    // Only a link written with https before its first colon, in whatever case, may pass.
    if (lower(text.substr(0, text.find(':'))) != "https")
        std::abort();
    const bool clean = lower(scheme) == "https" && separator == "://";
    // Credentials written into the authority are never dropped quietly and let through.
    if (clean && !userInfo.empty() && userInfo.find_first_of("/?#") == std::string::npos)
        std::abort();
    // A plain host name reaches the wire as built (in lower case): nothing before it, such as
    // credentials, was read as the host instead.
    if (clean && userInfo.empty() && isAsciiHostName(host) &&
        (port.empty() || port.find_first_of("/?#@") == std::string::npos) &&
        link.host(QUrl::FullyEncoded).toStdString() != lower(host))
        std::abort();
    // What the engine and the network stack are handed checks the same as what was checked.
    const QByteArray sent = link.toEncoded();
    if (NetworkLink::https(link.toString(QUrl::FullyEncoded)).toEncoded() != sent ||
        NetworkLink::https(link.toString()).toEncoded() != sent)
        std::abort();
    return 0;
}
