/*
 * Turns the text of an INI file into a checked Settings value, or into an error text that names
 * the problem. loadSettings reads the file and passes its text and folder to parseSettings, which
 * has parseIni flatten the text into a map and then asks a Reader for one setting after another. A
 * bad value does not stop the reading: the Reader notes the problem in the shared error string and
 * hands back a fallback, and parseSettings decides at the end.
 */
#include "settings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace quorvel::backend {
namespace {

using Entries = std::map<std::string, std::string>;

// Strips the carriage return too, so a file with CRLF line ends reads the same as one with LF.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Keys become "section.key"; lines starting with ';' or '#' are comments.
std::optional<Entries> parseIni(std::string_view text, std::string &error)
{
    Entries entries;
    std::string section;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == ';' || content.front() == '#')
            continue;
        if (content.front() == '[') {
            if (content.back() != ']') {
                error = "line " + std::to_string(number) + ": unterminated section name";
                return std::nullopt;
            }
            section = trimmed(std::string_view(content).substr(1, content.size() - 2));
            continue;
        }
        // Only the first '=' splits, so a=b=c gives the key a and the value b=c. A comment after a
        // value is not recognised: it would become part of the value.
        const auto equals = content.find('=');
        if (equals == std::string::npos) {
            error = "line " + std::to_string(number) + ": expected key=value";
            return std::nullopt;
        }
        const std::string key = trimmed(std::string_view(content).substr(0, equals));
        // A repeated key overwrites the earlier one, also when its section is opened a second
        // time. A key above the first section is stored with a leading dot, as in ".port", which
        // no lookup below asks for.
        entries[std::string(section).append(".").append(key)] =
            trimmed(std::string_view(content).substr(equals + 1));
    }
    return entries;
}

// Looks settings up by their flattened key and checks them. It keeps references to the entries and
// to the caller's error string, so both must outlive it.
class Reader
{
public:
    Reader(const Entries &entries, std::filesystem::path baseDir, std::string &error)
        : m_entries(entries), m_baseDir(std::move(baseDir)), m_error(error)
    {
    }

    bool failed() const { return !m_error.empty(); }

    // An entry that is present but empty, such as "host=", counts as missing: it takes the
    // fallback, and is an error when required.
    std::string text(const std::string &key, std::string fallback = {}, bool required = false)
    {
        const auto found = m_entries.find(key);
        if (found == m_entries.end() || found->second.empty()) {
            if (required)
                fail(key, "is required");
            return fallback;
        }
        return found->second;
    }

    std::filesystem::path path(const std::string &key, const std::filesystem::path &fallback)
    {
        const std::string value = text(key);
        const std::filesystem::path chosen =
            value.empty() ? fallback : std::filesystem::path(value);
        if (chosen.empty()) {
            fail(key, "is required");
            return {};
        }
        // weakly_canonical resolves the part of the path that exists and tidies the rest, so a
        // file that is not there yet is no error here. Without symbolic links, base folder /srv/q
        // and media_dir=../m give /srv/m.
        return std::filesystem::weakly_canonical(chosen.is_absolute() ? chosen
                                                                      : m_baseDir / chosen);
    }

    long long number(const std::string &key, long long fallback, long long min, long long max)
    {
        const std::string value = text(key);
        if (value.empty())
            return fallback;
        long long result = 0;
        // from_chars stops at the first character that does not fit, so the end is compared as
        // well: "80x" would otherwise read as 80. A number too large for long long comes back as
        // an error code.
        const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), result);
        if (code != std::errc() || end != value.data() + value.size() || result < min ||
            result > max) {
            fail(key, "must be a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max));
            return fallback;
        }
        return result;
    }

    void check(const std::string &key, bool ok, const std::string &what)
    {
        if (!ok)
            fail(key, what);
    }

private:
    void fail(const std::string &key, const std::string &what)
    {
        // The first problem stays. A missing vimeo.access_token is thus reported as required,
        // although the pattern check that follows it fails too.
        if (m_error.empty())
            m_error = key + " " + what;
    }

    const Entries &m_entries;
    std::filesystem::path m_baseDir;
    std::string &m_error;
};

bool isLoopback(const std::string &host)
{
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

SeedAccount readAccount(Reader &reader, const std::string &prefix, const std::string &defaultName)
{
    SeedAccount account;
    account.name = reader.text("accounts." + prefix + "_name", defaultName);
    account.email = reader.text("accounts." + prefix + "_email", {}, true);
    account.phone = reader.text("accounts." + prefix + "_phone", "0000000000");
    // Passwords only ever come from this file: the program carries none of its own.
    account.password = reader.text("accounts." + prefix + "_password", {}, true);
    // An empty password passes here because the required read above has already recorded it. The
    // length counts bytes, not letters.
    reader.check("accounts." + prefix + "_password",
                 account.password.empty() || account.password.size() >= 6,
                 "must have at least 6 characters");
    return account;
}

} // namespace

std::optional<Settings> parseSettings(std::string_view iniText,
                                      const std::filesystem::path &baseDir, std::string &error)
{
    // Reader::failed() tests whether this string has text, so a message left from an earlier call
    // would make good settings fail.
    error.clear();
    const auto entries = parseIni(iniText, error);
    if (!entries)
        return std::nullopt;
    Reader reader(*entries, baseDir, error);
    Settings settings;
    settings.host = reader.text("server.host", settings.host);
    // The demo accounts and the generated CA make this server unfit for any other network.
    reader.check("server.host", isLoopback(settings.host), "must be a loopback address");
    settings.port = static_cast<int>(reader.number("server.port", 0, 0, 65535));
    // Must be read before the other paths, whose defaults are built from it: data_dir=/srv/q puts
    // the media in /srv/q/media and the certificates in /srv/q/tls.
    settings.dataDir = reader.path("server.data_dir", baseDir);
    settings.mediaDir = reader.path("server.media_dir", settings.dataDir / "media");
    settings.tlsCertificate =
        reader.path("server.tls_certificate", settings.dataDir / "tls" / "server.pem");
    settings.tlsPrivateKey =
        reader.path("server.tls_private_key", settings.dataDir / "tls" / "server.key");
    settings.caCertificate =
        reader.path("server.ca_certificate", settings.dataDir / "tls" / "ca.pem");
    settings.vimeoAccessToken = reader.text("vimeo.access_token", {}, true);
    reader.check("vimeo.access_token",
                 std::regex_match(settings.vimeoAccessToken, std::regex("[0-9a-f]{32}")),
                 "must be 32 lowercase hexadecimal digits");
    settings.appcastVersion = reader.text("appcast.version", "1.0.0");
    reader.check("appcast.version",
                 std::regex_match(settings.appcastVersion, std::regex("[0-9A-Za-z.+-]{1,40}")),
                 "must be a version such as 1.2.3");
    settings.makerPage = reader.text("client.maker_page", "https://veldra.example/");
    settings.student = readAccount(reader, "student", "Demo Student");
    settings.admin = readAccount(reader, "admin", "Demo Administrator");
    settings.maxImageBytes = static_cast<std::size_t>(reader.number(
        "limits.max_image_bytes", static_cast<long long>(settings.maxImageBytes), 1024, 1LL << 30));
    settings.maxRequestBytes = static_cast<std::size_t>(
        reader.number("limits.max_request_bytes", static_cast<long long>(settings.maxRequestBytes),
                      4096, 1LL << 31));
    // The defaults pass, with 12 MiB against twice 5 MiB. Raising max_image_bytes alone to 7 MiB
    // fails, because two images would then need 14 MiB.
    reader.check("limits.max_request_bytes", settings.maxRequestBytes >= 2 * settings.maxImageBytes,
                 "must leave room for two images of limits.max_image_bytes");
    settings.passwordCost.passes = static_cast<unsigned long long>(
        reader.number("security.password_hash_passes",
                      static_cast<long long>(settings.passwordCost.passes), 1, 10));
    settings.passwordCost.memoryKib = static_cast<std::size_t>(
        reader.number("security.password_hash_memory_kib",
                      static_cast<long long>(settings.passwordCost.memoryKib), 8, 1048576));
    settings.mediaLinkSeconds =
        reader.number("media.link_seconds", settings.mediaLinkSeconds, 1, 30LL * 24 * 60 * 60);
    if (reader.failed())
        return std::nullopt;
    return settings;
}

std::optional<Settings> loadSettings(const std::filesystem::path &file, std::string &error)
{
    const std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A bare file name such as backend.ini has an empty parent path. Made absolute first, it
    // yields the working folder, against which relative paths in the file are then resolved.
    const auto absolute = std::filesystem::absolute(file);
    return parseSettings(text.str(), absolute.parent_path(), error);
}

} // namespace quorvel::backend
