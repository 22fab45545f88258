#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvel::backend {

// Stands in for the mail server: every message becomes one complete RFC 5322
// file in a folder. File names sort in sending order.
class Outbox
{
public:
    explicit Outbox(std::filesystem::path folder);

    // The path of the written message, or none when it could not be written.
    std::optional<std::filesystem::path> sendCode(std::string_view email, std::string_view code);

private:
    std::filesystem::path m_folder;
    std::atomic<unsigned> m_sequence{0};
};

} // namespace quorvel::backend
