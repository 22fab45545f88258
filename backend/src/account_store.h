#pragma once

#include "database.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::backend {

struct User
{
    std::int64_t id = 0;
    std::string name;
    std::string email;
    std::string phone;
    bool isAdmin = false;
    // File names inside the uploads folder; empty for seeded accounts.
    std::string identificationCard;
    std::string moneyReceipt;
};

struct NewUser
{
    std::string name;
    std::string email;
    std::string phone;
    std::string passwordHash;
    bool isAdmin = false;
    std::string identificationCard;
    std::string moneyReceipt;
};

enum class CodeCheck {
    Accepted,
    Wrong,   // a try was used up
    Missing, // none issued, expired, used or out of tries
};

// Users, their bearer tokens and the e-mailed one-time codes.
class AccountStore
{
public:
    using Clock = std::function<std::int64_t()>; // seconds since the epoch

    static constexpr std::int64_t codeLifetimeSeconds = 600;
    static constexpr int codeTries = 5;

    explicit AccountStore(Database &db, Clock clock = {});

    std::int64_t userCount();
    std::optional<User> userByToken(std::string_view token);
    std::optional<User> userByEmail(std::string_view email);
    std::optional<std::string> passwordHash(std::int64_t userId);
    bool emailTaken(std::string_view email, std::int64_t exceptUserId = 0);

    std::string issueToken(std::int64_t userId);
    void revokeToken(std::string_view token);

    // Replaces any earlier code for the address.
    std::string issueCode(std::string_view email);
    CodeCheck consumeCode(std::string_view email, std::string_view code);

    // None when the e-mail address is already taken.
    std::optional<User> createUser(const NewUser &user);
    // False when the e-mail address belongs to another account.
    bool updateProfile(std::int64_t userId, std::string_view name, std::string_view email,
                       std::string_view phone);
    void setPasswordHash(std::int64_t userId, const std::string &hash);
    // Removes the account with all its tokens; gives what it was, to clean up its files.
    std::optional<User> deleteUser(std::int64_t userId);

private:
    std::optional<User> userById(std::int64_t userId);

    Database &m_db;
    Clock m_clock;
};

} // namespace quorvel::backend
