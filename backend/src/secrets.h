#pragma once

#include "database.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::backend {

// Must run once before any other function here.
bool initSecrets();

// 256 random bits as 64 lowercase hexadecimal digits.
std::string newBearerToken();
// Whether the text has the shape of a token made by newBearerToken.
bool looksLikeBearerToken(std::string_view text);
// What the database keeps instead of the token itself.
Bytes tokenDigest(std::string_view token);

// The work an Argon2id hash costs. The default is the usual minimum advice
// (19 MiB, 2 passes); test runs choose the cheapest, to sign in by the hundred.
struct PasswordCost
{
    unsigned long long passes = 2;
    std::size_t memoryKib = 19456;
};

// Slow salted hash (Argon2id) in the self-describing text form, which also
// records the cost, so hashes made at another cost still verify.
std::optional<std::string> hashPassword(std::string_view password, const PasswordCost &cost);
bool verifyPassword(std::string_view password, const std::string &hash);

// Six decimal digits, uniformly drawn.
std::string newOneTimeCode();
Bytes newSalt();
Bytes codeDigest(std::string_view code, const Bytes &salt);

// Random lowercase hex of the given number of bytes, for file names and ids.
std::string randomHex(std::size_t bytes);

bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace quorvel::backend
