/*
 * Builds the client's INI text from the server's settings and origin, then writes it to the data
 * folder beside a file with the bare origin. Each value passes through the quoting helper, so new
 * keys should be added the same way.
 */
#include "client_settings_file.h"

#include "atomic_file.h"

namespace quorvel::backend {
namespace {

// Plain when Qt would read the value back unchanged, quoted and escaped otherwise
// (a comma, for one, would turn the value into a list).
std::string iniValue(const std::string &value)
{
    const bool plain =
        value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                "0123456789/:._~@+-") == std::string::npos;
    if (plain)
        return value;
    std::string quoted = "\"";
    for (const char c : value) {
        // Quotes and backslashes get a backslash in front, so a"b becomes "a\"b", while a,b only
        // gains the outer quotes.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string clientSettingsText(const Settings &settings, const std::string &origin)
{
    std::string text = "[General]\n";
    const auto line = [&text](const char *key, const std::string &value) {
        text += std::string(key) + "=" + iniValue(value) + "\n";
    };
    line("backendOrigin", origin);
    line("updateFeedUrl", origin + "/appcast.xml");
    line("vimeoApiBase", origin + "/vimeo/");
    line("vimeoAccessToken", settings.vimeoAccessToken);
    line("makerPage", settings.makerPage);
    line("extraCaCertificates", settings.caCertificate.string());
    return text;
}

bool writeClientFiles(const Settings &settings, const std::string &origin)
{
    // If the origin file cannot be written, client.ini is not attempted and keeps its former
    // content.
    return writeFileAtomically(settings.dataDir / "origin", origin + "\n") &&
           writeFileAtomically(settings.dataDir / "client.ini",
                               clientSettingsText(settings, origin));
}

} // namespace quorvel::backend
