/*
 * Turns a verification code into a complete mail message and writes it as one .eml file in the
 * outbox folder. sendCode reads the clock once and uses that moment both for the file name and for
 * the Date header, which rfc5322Date formats in UTC. The finished text goes out through a single
 * writeFileAtomically call, whose failure becomes an empty result.
 */
#include "outbox.h"

#include "atomic_file.h"
#include "secrets.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace quorvel::backend {
namespace {

std::string rfc5322Date(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text.data();
}

} // namespace

Outbox::Outbox(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::optional<std::filesystem::path> Outbox::sendCode(std::string_view email, std::string_view code)
{
    const auto now = std::chrono::system_clock::now();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::array<char, 64> name{};
    // The zero padding makes names sort as text in the order of their numbers, such as
    // 1700000000000-000001.eml before 1700000000000-000002.eml. The sequence number keeps two
    // messages of the same millisecond apart.
    std::snprintf(name.data(), name.size(), "%013lld-%06u.eml", static_cast<long long>(millis),
                  ++m_sequence);

    std::string message;
    message += "From: Quorvel <no-reply@quorvel.example>\r\n";
    message += "To: " + std::string(email) + "\r\n";
    message += "Subject: Your Quorvel verification code\r\n";
    message += "Date: " + rfc5322Date(std::chrono::system_clock::to_time_t(now)) + "\r\n";
    message += "Message-ID: <" + randomHex(16) + "@quorvel.example>\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: 8bit\r\n";
    message += "\r\n";
    message += "Hello,\r\n\r\n";
    message += "Your Quorvel verification code is " + std::string(code) + ".\r\n";
    message += "It is valid for 10 minutes and works once.\r\n\r\n";
    message += "If you did not ask for it, you can ignore this message.\r\n";

    auto path = m_folder / name.data();
    if (!writeFileAtomically(path, message))
        return std::nullopt;
    return path;
}

} // namespace quorvel::backend
