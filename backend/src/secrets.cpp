/*
 * Wraps libsodium to make random tokens, salts and codes, to digest them, and to hash and verify
 * passwords. Digests are repeatable, so a token or code is checked by digesting the presented text
 * again, for codes with the same salt, and comparing the results.
 */
#include "secrets.h"

#include <sodium.h>

#include <array>
#include <cstdio>

namespace quorvel::backend {
namespace {

constexpr std::size_t tokenBytes = 32;

std::string toHex(const unsigned char *data, std::size_t size)
{
    // sodium_bin2hex also writes a closing NUL, which needs the extra byte and is then dropped: 32
    // bytes take a buffer of 65 and give 64 digits.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

} // namespace

bool initSecrets()
{
    // sodium_init gives 1 when the library was already initialised, so only a negative result is a
    // failure.
    return sodium_init() >= 0;
}

std::string randomHex(std::size_t bytes)
{
    Bytes buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

std::string newBearerToken()
{
    return randomHex(tokenBytes);
}

bool looksLikeBearerToken(std::string_view text)
{
    if (text.size() != tokenBytes * 2)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

Bytes tokenDigest(std::string_view token)
{
    Bytes digest(crypto_generichash_BYTES);
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char *>(token.data()), token.size(), nullptr,
                       0);
    return digest;
}

std::optional<std::string> hashPassword(std::string_view password, const PasswordCost &cost)
{
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The memory limit is in bytes: 19456 KiB becomes 19922944. The call fails mainly when that
    // much memory cannot be had.
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), cost.passes,
                              cost.memoryKib * 1024U, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(hash.data());
}

bool verifyPassword(std::string_view password, const std::string &hash)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newOneTimeCode()
{
    // Six digits and the closing NUL. Zero padding keeps the length fixed: 42 becomes "000042".
    std::array<char, 7> code{};
    std::snprintf(code.data(), code.size(), "%06u",
                  static_cast<unsigned>(randombytes_uniform(1000000)));
    return code.data();
}

Bytes newSalt()
{
    Bytes salt(crypto_generichash_KEYBYTES);
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

Bytes codeDigest(std::string_view code, const Bytes &salt)
{
    Bytes digest(crypto_generichash_BYTES);
    // The salt goes in as the hash key, so equal codes get different digests under different
    // salts.
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char *>(code.data()), code.size(),
                       salt.data(), salt.size());
    return digest;
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // sodium_memcmp reads a.size() bytes from both sides, so the lengths must be compared first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace quorvel::backend
