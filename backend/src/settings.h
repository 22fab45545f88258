#pragma once

#include "secrets.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::backend {

// A seeded account: created once, when the database is new.
struct SeedAccount
{
    std::string name;
    std::string email;
    std::string phone;
    std::string password;
};

struct Settings
{
    std::string host = "127.0.0.1";
    int port = 0;
    std::filesystem::path dataDir;
    std::filesystem::path mediaDir;
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsPrivateKey;
    std::filesystem::path caCertificate;
    std::string vimeoAccessToken;
    std::string appcastVersion;
    std::string makerPage;
    SeedAccount student;
    SeedAccount admin;
    std::size_t maxImageBytes = std::size_t{5} * 1024 * 1024;
    std::size_t maxRequestBytes = std::size_t{12} * 1024 * 1024;
    PasswordCost passwordCost;
    // How long a media link handed out by the video host stand-in stays valid.
    long long mediaLinkSeconds = 6 * 60 * 60;
};

// Relative paths in the text are taken relative to baseDir. On failure the
// result is empty and error names the offending key.
std::optional<Settings> parseSettings(std::string_view iniText,
                                      const std::filesystem::path &baseDir, std::string &error);

std::optional<Settings> loadSettings(const std::filesystem::path &file, std::string &error);

} // namespace quorvel::backend
