/*
 * Answers the account requests under /api/v1/auth, from asking for a code and registering to
 * signing out and deleting the account. Handlers for a signed-in user start with authenticate and
 * stop when it gives no user, since the refusal is already in the response by then. Problems with
 * input fields are gathered in a FieldErrors, so one reply can name several of them. Registration
 * depends on an earlier send-otp call, whose code must come back with the same address. Uploaded
 * images are files while the account row holds only their names, so creating and deleting an
 * account must keep the two in step.
 */
#include "account_routes.h"

#include "atomic_file.h"
#include "authentication.h"
#include "console_log.h"
#include "field_rules.h"
#include "replies.h"
#include "secrets.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace quorvel::backend {
namespace {

using nlohmann::json;

// An empty token becomes JSON null, which is why handlers that must not hand one out pass {}. The
// id is sent as text, so user 42 gives "42". The names of the uploaded files are left out of the
// answer.
json userJson(const User &user, const std::string &token)
{
    return json{{"id", std::to_string(user.id)},
                {"name", user.name},
                {"phone", user.phone},
                {"email", user.email},
                {"profile", nullptr},
                {"token", token.empty() ? json(nullptr) : json(token)},
                {"is_admin", user.isAdmin}};
}

// BackendServer::start creates this folder and writeFileAtomically does not, so a change of the
// path has to be made in both places.
std::filesystem::path uploadsDir(const ServiceContext &context)
{
    return context.settings.dataDir / "uploads";
}

// Used to undo a registration that failed halfway and to clean up after a deleted account.
void removeUploads(const ServiceContext &context, const std::vector<std::string> &names)
{
    for (const auto &name : names) {
        // Accounts without uploads have empty names. Joined to the folder, an empty name would
        // give the path of the folder itself, which remove deletes when it has no entries.
        if (name.empty())
            continue;
        // With an error code, remove reports a failure instead of throwing, so one file that
        // cannot be removed does not keep the others from being tried.
        std::error_code ignored;
        std::filesystem::remove(uploadsDir(context) / name, ignored);
    }
}

void login(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto body = jsonObjectBody(req, res);
    if (!body)
        return;
    FieldErrors errors;
    const std::string email = trimmedText(textMember(*body, "email", errors));
    const std::string password = textMember(*body, "password", errors);
    // The value is dropped: the call matters only for a problem it may record in errors.
    textMember(*body, "mobile_token", errors);
    errors.add("email", emailProblem(email));
    if (password.empty())
        errors.add("password", "The password field is required.");
    if (!errors.empty())
        return errors.send(res);

    // The hash is looked up only for a user that was found. An unknown address and a wrong
    // password therefore meet in the same check and get the same answer, which does not say which
    // of the two was wrong.
    const auto user = context.accounts.userByEmail(email);
    const auto hash = user ? context.accounts.passwordHash(user->id) : std::nullopt;
    if (!hash || !verifyPassword(password, *hash))
        return sendMessage(res, 422, "These credentials do not match our records.");
    // A hash implies a user, so the dereference is valid here. The plain token leaves the server
    // in this answer alone, as the store keeps just its digest.
    json answer = userJson(*user, context.accounts.issueToken(user->id));
    answer["message"] = "You are signed in.";
    sendJson(res, 200, answer);
}

// Echoes the token that came with the request and issues no new one, so a client can refresh its
// user data without changing its session.
void userData(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto user = authenticate(req, res, context.accounts);
    if (!user)
        return;
    json answer = userJson(*user, bearerToken(req));
    answer["message"] = "Your account data.";
    sendJson(res, 200, answer);
}

void sendOtp(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto body = jsonObjectBody(req, res);
    if (!body)
        return;
    FieldErrors errors;
    const std::string email = trimmedText(textMember(*body, "email", errors));
    errors.add("email", emailProblem(email));
    if (!errors.empty())
        return errors.send(res);
    // Refused before a code is issued, so no message goes out for an address that is in use.
    // Registration checks again, since the address can be taken between the two requests.
    if (context.accounts.emailTaken(email)) {
        errors.add("email", "The email has already been taken.");
        return errors.send(res);
    }
    // The code is stored first and sent second. It replaces an earlier one at once, so after a
    // failed sending the client has to ask again.
    const std::string code = context.accounts.issueCode(email);
    const auto message = context.outbox.sendCode(email, code);
    if (!message)
        return sendMessage(res, 500, "The verification code could not be sent. Try again later.");
    logLine("outbox: verification code for " + email + " written to " + message->string());
    // The code itself travels only by e-mail: answering with it would let anyone
    // register an address they cannot read.
    sendJson(res, 200,
             {{"message", "A verification code has been sent to " + email + "."},
              {"data", {{"code", "sent"}, {"expires_in", AccountStore::codeLifetimeSeconds}}}});
}

// One image of the registration form. The first two members are fixed when the list is made; the
// other two stay empty until the image has passed its checks.
struct Upload
{
    const char *field;
    const char *label;
    // Held without the dot, which is added when the stored name is built.
    std::string extension;
    std::string content;
};

// The order of the steps matters. A form with a bad field is refused before the code is looked at,
// so a mistyped phone number costs neither the code nor a try. The files are written before the
// row, so that the row names files that exist, and are removed again when a later step fails.
void registerAccount(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    if (!req.is_multipart_form_data())
        return sendMessage(
            res, 415, "The registration must be sent as a multipart form (multipart/form-data).");
    FieldErrors errors;
    // A missing part reads as empty text and is left to the rule of its field. A part with a file
    // name was sent as an upload, so it is reported even if its content would pass as text.
    const auto field = [&](const char *name) {
        if (!req.has_file(name))
            return std::string();
        const auto part = req.get_file_value(name);
        if (!part.filename.empty())
            errors.add(name, "The " + std::string(name) + " must be text, not a file.");
        return part.content;
    };
    // Name and phone are kept as typed: the client accepts a text of blanks, so trimming one
    // here would refuse at the last step a form that passed every rule there.
    const std::string name = field("name");
    // Trimmed exactly as in sendOtp, because the code is looked up by this text: an address with a
    // trailing blank would not find its code.
    const std::string email = trimmedText(field("email"));
    const std::string password = field("password");
    const std::string confirmation = field("password_confirmation");
    const std::string phone = field("phone");
    const std::string code = trimmedText(field("code"));
    errors.add("name", nameProblem(name));
    errors.add("email", emailProblem(email));
    errors.add("password", passwordProblem(password));
    if (confirmation != password)
        errors.add("password_confirmation", "The password confirmation does not match.");
    errors.add("phone", phoneProblem(phone));
    errors.add("code", codeProblem(code));

    // The order counts: the stored names are collected in the same order and picked by index when
    // the user is created.
    std::array<Upload, 2> uploads{Upload{"money_receipt", "money receipt", {}, {}},
                                  Upload{"identification_card", "identification card", {}, {}}};
    // In bytes, and a file of exactly this size still passes. The message shows it divided by 1024
    // and rounded down, so 2097152 would read as 2048 kilobytes.
    const std::size_t limit = context.settings.maxImageBytes;
    for (Upload &upload : uploads) {
        // A missing part is replaced by an empty one, so it gets the same "required" message as an
        // empty file.
        const auto part = req.has_file(upload.field) ? req.get_file_value(upload.field)
                                                     : httplib::MultipartFormData{};
        // The type is judged from the content; the file name and the type stated by the sender are
        // not consulted.
        const auto extension = imageExtension(part.content);
        if (part.content.empty())
            errors.add(upload.field, "The " + std::string(upload.label) + " field is required.");
        else if (part.content.size() > limit)
            errors.add(upload.field, "The " + std::string(upload.label) +
                                         " may not be greater than " +
                                         std::to_string(limit / 1024) + " kilobytes.");
        else if (!extension)
            errors.add(upload.field, "The " + std::string(upload.label) +
                                         " must be an image (PNG, JPEG, GIF, WebP or BMP).");
        else {
            // The other branches all record an error, so once the check below is passed both
            // uploads are filled.
            upload.extension = *extension;
            upload.content = part.content;
        }
    }
    if (!errors.empty())
        return errors.send(res);

    // Asked before the code is consumed, so a refusal here does not use it up.
    if (context.accounts.emailTaken(email)) {
        errors.add("email", "The email has already been taken.");
        return errors.send(res);
    }
    // A match deletes the code and a mismatch costs a try. If a step below fails after a match,
    // the client needs a new code for its next attempt.
    switch (context.accounts.consumeCode(email, code)) {
    case CodeCheck::Accepted:
        break;
    case CodeCheck::Wrong:
        errors.add("code", "The verification code is incorrect.");
        return errors.send(res);
    case CodeCheck::Missing:
        errors.add("code",
                   "The verification code has expired or was not requested. Ask for a new code.");
        return errors.send(res);
    }
    // Left until the code is accepted, so that refused forms do not cost a password hash.
    const auto hash = hashPassword(password, context.settings.passwordCost);
    if (!hash)
        return sendMessage(res, 500, "The account could not be created. Try again later.");

    // Names written so far. If the second image cannot be written, the first one is removed
    // through this list.
    std::vector<std::string> stored;
    for (const Upload &upload : uploads) {
        // Stored names are ours alone: nothing of the sender's file name reaches the disk.
        const std::string fileName = randomHex(16) + "." + upload.extension;
        if (!writeFileAtomically(uploadsDir(context) / fileName, upload.content)) {
            removeUploads(context, stored);
            return sendMessage(res, 500, "The account could not be created. Try again later.");
        }
        stored.push_back(fileName);
    }
    // The members are set by position: false keeps a registered user from being an administrator,
    // stored[1] is the identification card and stored[0] the money receipt.
    const auto user = context.accounts.createUser(
        NewUser{name, email, phone, *hash, false, stored[1], stored[0]});
    // None means that another registration took the address after the check above. No row refers
    // to the new files then, so they go too.
    if (!user) {
        removeUploads(context, stored);
        errors.add("email", "The email has already been taken.");
        return errors.send(res);
    }
    logLine("account: registered user " + std::to_string(user->id));
    sendJson(res, 201,
             {{"message", "Your account has been created. You can sign in now."},
              {"data", userJson(*user, {})}});
}

// A valid token is not enough here: the old password has to be given as well.
void changePassword(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto user = authenticate(req, res, context.accounts);
    if (!user)
        return;
    const auto body = jsonObjectBody(req, res);
    if (!body)
        return;
    FieldErrors errors;
    // Passwords are not trimmed, here or at registration, because a blank may be part of one and
    // the hash covers it.
    const std::string oldPassword = textMember(*body, "old_password", errors);
    const std::string password = textMember(*body, "password", errors);
    const std::string confirmation = textMember(*body, "password_confirmation", errors);
    if (oldPassword.empty())
        errors.add("old_password", "The old password field is required.");
    errors.add("password", passwordProblem(password));
    if (confirmation != password)
        errors.add("password_confirmation", "The password confirmation does not match.");
    if (!errors.empty())
        return errors.send(res);

    // Checked only once the fields have passed. The hash can be absent although the token was
    // valid, if the account was deleted in between; that gets the same answer as a wrong password.
    const auto current = context.accounts.passwordHash(user->id);
    if (!current || !verifyPassword(oldPassword, *current)) {
        errors.add("old_password", "The old password is incorrect.");
        return errors.send(res);
    }
    const auto hash = hashPassword(password, context.settings.passwordCost);
    if (!hash)
        return sendMessage(res, 500, "The password could not be changed. Try again later.");
    context.accounts.setPasswordHash(user->id, *hash);
    sendMessage(res, 200, "Your password has been changed.");
}

// Writes the address, name and phone together, so a client that changes one of them sends the
// other two unchanged.
void updateProfile(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto user = authenticate(req, res, context.accounts);
    if (!user)
        return;
    const auto body = jsonObjectBody(req, res);
    if (!body)
        return;
    FieldErrors errors;
    const std::string email = trimmedText(textMember(*body, "email", errors));
    // Kept as typed, like at registration.
    const std::string name = textMember(*body, "name", errors);
    const std::string phone = textMember(*body, "phone", errors);
    errors.add("email", emailProblem(email));
    errors.add("name", nameProblem(name));
    errors.add("phone", phoneProblem(phone));
    if (!errors.empty())
        return errors.send(res);
    // The store leaves the user's own row out of the check, so keeping the same address is not a
    // conflict.
    if (!context.accounts.updateProfile(user->id, name, email, phone)) {
        errors.add("email", "The email has already been taken.");
        return errors.send(res);
    }
    // The answer is built from the user read at the start plus the three new values, which saves a
    // second query.
    User updated = *user;
    updated.name = name;
    updated.email = email;
    updated.phone = phone;
    sendJson(res, 200,
             {{"message", "Your profile has been updated."}, {"data", userJson(updated, {})}});
}

// Ends only the session of this request. Each sign-in has its own token, so the user's other
// devices stay signed in.
void logout(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    if (!authenticate(req, res, context.accounts))
        return;
    context.accounts.revokeToken(bearerToken(req));
    sendMessage(res, 200, "You have been signed out.");
}

void deleteAccount(ServiceContext &context, const httplib::Request &req, httplib::Response &res)
{
    const auto user = authenticate(req, res, context.accounts);
    if (!user)
        return;
    // The client offers deletion only to students; the administrator stays.
    if (user->isAdmin)
        return sendMessage(res, 403, "Administrator accounts cannot be deleted.");
    // The store returns the user as it was, because the file names are needed after the row is
    // gone. None means that another request deleted the account first, and the answer is still a
    // success.
    const auto deleted = context.accounts.deleteUser(user->id);
    if (deleted)
        removeUploads(context, {deleted->identificationCard, deleted->moneyReceipt});
    logLine("account: deleted user " + std::to_string(user->id));
    sendMessage(res, 200, "Your account has been deleted.");
}

} // namespace

// The routes keep a reference to the context, so it must live as long as the server handles
// requests.
void addAccountRoutes(httplib::Server &server, ServiceContext &context)
{
    // Adapts a handler with three parameters to the two that httplib passes. The inner lambda
    // copies the function pointer and refers to the caller's context, not to anything local, so it
    // stays valid after this function returns.
    const auto bind = [&context](void (*handler)(ServiceContext &, const httplib::Request &,
                                                 httplib::Response &)) {
        return [&context, handler](const httplib::Request &req, httplib::Response &res) {
            handler(context, req, res);
        };
    };
    server.Post("/api/v1/auth/login", bind(login));
    server.Get("/api/v1/auth/user-data", bind(userData));
    server.Post("/api/v1/auth/send-otp", bind(sendOtp));
    server.Post("/api/v1/auth/register", bind(registerAccount));
    server.Put("/api/v1/auth/password", bind(changePassword));
    server.Put("/api/v1/auth/profile", bind(updateProfile));
    server.Post("/api/v1/auth/logout", bind(logout));
    server.Post("/api/v1/auth/delete-account", bind(deleteAccount));
}

} // namespace quorvel::backend
