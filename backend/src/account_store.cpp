/*
 * Keeps users, bearer tokens and one-time codes in SQLite. The public methods take the database
 * lock themselves, while the private userById relies on its caller to hold it. Where a write
 * depends on an earlier read, both run in one transaction under that lock, so no other request can
 * slip in between. Tokens and codes are stored only as digests, and passwords arrive here already
 * hashed.
 */
#include "account_store.h"

#include "secrets.h"

#include <chrono>

namespace quorvel::backend {
namespace {

// readUser takes these by position, so both must change together. The names are qualified because
// the list also serves the join with tokens, and coalesce turns a NULL file name into empty text.
constexpr std::string_view userColumns =
    "users.id, users.name, users.email, users.phone, users.is_admin, "
    "coalesce(users.identification_card, ''), coalesce(users.money_receipt, '')";

// Needs a statement whose last step gave a row.
User readUser(const Statement &row)
{
    User user;
    user.id = row.integer(0);
    user.name = row.text(1);
    user.email = row.text(2);
    user.phone = row.text(3);
    user.isAdmin = row.integer(4) != 0;
    user.identificationCard = row.text(5);
    user.moneyReceipt = row.text(6);
    return user;
}

std::int64_t systemSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Only a view: the bytes must outlive it. A temporary passed straight into a comparison lives
// until that expression ends, which is enough.
std::string_view asText(const Bytes &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

} // namespace

// Without a clock the system time is used. Passing one lets a caller control expiry, for example
// to let a code run out without waiting. The database is held by reference and must outlive the
// store.
AccountStore::AccountStore(Database &db, Clock clock)
    : m_db(db), m_clock(clock ? std::move(clock) : Clock(systemSeconds))
{
}

std::int64_t AccountStore::userCount()
{
    const auto guard = m_db.lock();
    auto query = m_db.prepare("SELECT count(*) FROM users");
    // A count without grouping gives one row even for an empty table, so the result of step needs
    // no check.
    query.step();
    return query.integer(0);
}

// Text that cannot be a token is turned away before the lock is taken or a query run.
std::optional<User> AccountStore::userByToken(std::string_view token)
{
    if (!looksLikeBearerToken(token))
        return std::nullopt;
    const auto guard = m_db.lock();
    auto query = m_db.prepare(
        std::string("SELECT ") + std::string(userColumns) +
        " FROM tokens JOIN users ON users.id = tokens.user_id WHERE tokens.digest = ?1");
    query.bind(1, tokenDigest(token));
    if (!query.step())
        return std::nullopt;
    return readUser(query);
}

std::optional<User> AccountStore::userByEmail(std::string_view email)
{
    const auto guard = m_db.lock();
    auto query = m_db.prepare(std::string("SELECT ") + std::string(userColumns) +
                              " FROM users WHERE email = ?1");
    query.bind(1, email);
    if (!query.step())
        return std::nullopt;
    return readUser(query);
}

// Takes no lock, as createUser and deleteUser call it while they hold it.
std::optional<User> AccountStore::userById(std::int64_t userId)
{
    auto query = m_db.prepare(std::string("SELECT ") + std::string(userColumns) +
                              " FROM users WHERE id = ?1");
    query.bind(1, userId);
    if (!query.step())
        return std::nullopt;
    return readUser(query);
}

std::optional<std::string> AccountStore::passwordHash(std::int64_t userId)
{
    const auto guard = m_db.lock();
    auto query = m_db.prepare("SELECT password_hash FROM users WHERE id = ?1");
    query.bind(1, userId);
    if (!query.step())
        return std::nullopt;
    return query.text(0);
}

// exceptUserId leaves one account out of the search. The default 0 leaves out none, as the ids
// that SQLite assigns by itself start at 1.
bool AccountStore::emailTaken(std::string_view email, std::int64_t exceptUserId)
{
    const auto guard = m_db.lock();
    auto query = m_db.prepare("SELECT 1 FROM users WHERE email = ?1 AND id <> ?2");
    query.bind(1, email).bind(2, exceptUserId);
    return query.step();
}

// The caller gets the only plain copy, which cannot be read back later. Each call adds a row, so
// one user can hold several tokens.
std::string AccountStore::issueToken(std::int64_t userId)
{
    const std::string token = newBearerToken();
    const auto guard = m_db.lock();
    m_db.prepare("INSERT INTO tokens (digest, user_id, created_at) VALUES (?1, ?2, ?3)")
        .bind(1, tokenDigest(token))
        .bind(2, userId)
        .bind(3, m_clock())
        .run();
    return token;
}

void AccountStore::revokeToken(std::string_view token)
{
    const auto guard = m_db.lock();
    m_db.prepare("DELETE FROM tokens WHERE digest = ?1").bind(1, tokenDigest(token)).run();
}

std::string AccountStore::issueCode(std::string_view email)
{
    const std::string code = newOneTimeCode();
    const Bytes salt = newSalt();
    const auto guard = m_db.lock();
    // A code issued at second 1000 gets expires_at 1600 and is last accepted at 1599, because
    // consumeCode wants a time later than now.
    m_db.prepare("INSERT OR REPLACE INTO codes (email, salt, digest, expires_at, tries_left) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)")
        .bind(1, email)
        .bind(2, salt)
        .bind(3, codeDigest(code, salt))
        .bind(4, m_clock() + codeLifetimeSeconds)
        .bind(5, std::int64_t{codeTries})
        .run();
    return code;
}

// Check and update share one transaction, so two requests at once can neither use the same code
// twice nor spend a single try on two guesses.
CodeCheck AccountStore::consumeCode(std::string_view email, std::string_view code)
{
    const auto guard = m_db.lock();
    CodeCheck result = CodeCheck::Missing;
    m_db.transaction([&] {
        auto query =
            m_db.prepare("SELECT salt, digest, expires_at, tries_left FROM codes WHERE email = ?1");
        query.bind(1, email);
        if (!query.step())
            return;
        const Bytes salt = query.blob(0);
        const Bytes digest = query.blob(1);
        // Five wrong guesses take tries_left from 5 to 0, each answered with Wrong. The sixth
        // finds 0, deletes the row and reports Missing, even if the code is right.
        const bool usable = query.integer(2) > m_clock() && query.integer(3) > 0;
        if (!usable) {
            m_db.prepare("DELETE FROM codes WHERE email = ?1").bind(1, email).run();
            // Leaves only the lambda; result is still Missing.
            return;
        }
        // The digest is rebuilt with the stored salt. The comparison takes constant time, so its
        // duration does not show how much of it matched.
        if (constantTimeEquals(asText(codeDigest(code, salt)), asText(digest))) {
            m_db.prepare("DELETE FROM codes WHERE email = ?1").bind(1, email).run();
            result = CodeCheck::Accepted;
            return;
        }
        m_db.prepare("UPDATE codes SET tries_left = tries_left - 1 WHERE email = ?1")
            .bind(1, email)
            .run();
        result = CodeCheck::Wrong;
    });
    return result;
}

std::optional<User> AccountStore::createUser(const NewUser &user)
{
    const auto guard = m_db.lock();
    std::optional<User> created;
    m_db.transaction([&] {
        auto taken = m_db.prepare("SELECT 1 FROM users WHERE email = ?1");
        taken.bind(1, user.email);
        if (taken.step())
            return;
        // nullif stores an empty file name as NULL, the counterpart of the coalesce in
        // userColumns.
        auto insert =
            m_db.prepare("INSERT INTO users (name, email, phone, password_hash, is_admin, "
                         "identification_card, money_receipt, created_at) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, nullif(?6, ''), nullif(?7, ''), ?8)");
        insert.bind(1, user.name)
            .bind(2, user.email)
            .bind(3, user.phone)
            .bind(4, user.passwordHash)
            .bind(5, std::int64_t{user.isAdmin ? 1 : 0})
            .bind(6, user.identificationCard)
            .bind(7, user.moneyReceipt)
            .bind(8, m_clock())
            .run();
        // Read back while the lock is still held, so the last inserted id is the one from this
        // insert.
        created = userById(m_db.lastInsertId());
    });
    return created;
}

bool AccountStore::updateProfile(std::int64_t userId, std::string_view name, std::string_view email,
                                 std::string_view phone)
{
    const auto guard = m_db.lock();
    bool updated = false;
    m_db.transaction([&] {
        // The user's own row is left out, so a change of name or phone alone is not refused.
        auto taken = m_db.prepare("SELECT 1 FROM users WHERE email = ?1 AND id <> ?2");
        taken.bind(1, email).bind(2, userId);
        if (taken.step())
            return;
        m_db.prepare("UPDATE users SET name = ?1, email = ?2, phone = ?3 WHERE id = ?4")
            .bind(1, name)
            .bind(2, email)
            .bind(3, phone)
            .bind(4, userId)
            .run();
        updated = true;
    });
    return updated;
}

void AccountStore::setPasswordHash(std::int64_t userId, const std::string &hash)
{
    const auto guard = m_db.lock();
    m_db.prepare("UPDATE users SET password_hash = ?1 WHERE id = ?2")
        .bind(1, hash)
        .bind(2, userId)
        .run();
}

// Reads the user before deleting it, since the caller needs the file names afterwards; an unknown
// id changes nothing and gives none.
std::optional<User> AccountStore::deleteUser(std::int64_t userId)
{
    const auto guard = m_db.lock();
    std::optional<User> deleted;
    m_db.transaction([&] {
        deleted = userById(userId);
        if (!deleted)
            return;
        // Tokens go first, so no token is left pointing at a user that is gone.
        m_db.prepare("DELETE FROM tokens WHERE user_id = ?1").bind(1, userId).run();
        m_db.prepare("DELETE FROM users WHERE id = ?1").bind(1, userId).run();
    });
    return deleted;
}

} // namespace quorvel::backend
