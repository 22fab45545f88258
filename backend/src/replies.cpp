/*
 * Turns results and errors into JSON replies and reads JSON input and tokens from requests. The
 * readers give empty values for absent input, so a handler can run its own rules on them, collect
 * the problems in one FieldErrors and send them together as a 422.
 */
#include "replies.h"

#include <algorithm>
#include <cctype>

namespace quorvel::backend {
namespace {

std::string lowercase(std::string text)
{
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void sendJson(httplib::Response &res, int status, const nlohmann::json &body)
{
    res.status = status;
    // The replace handler swaps invalid UTF-8 for U+FFFD; by default dump() would throw on it.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

void sendMessage(httplib::Response &res, int status, std::string_view message)
{
    sendJson(res, status, nlohmann::json{{"message", message}});
}

void FieldErrors::add(const std::string &field, std::optional<std::string> problem)
{
    // The first problem of a field wins. No problem is a no-op, so a rule's result can be passed
    // in directly.
    if (!problem || m_errors.count(field))
        return;
    // The first problem added overall becomes the reply's top-level message, so the order of add()
    // calls shows to the client.
    if (m_errors.empty())
        m_first = *problem;
    m_errors[field] = *problem;
}

void FieldErrors::send(httplib::Response &res) const
{
    nlohmann::json errors = nlohmann::json::object();
    for (const auto &[field, problem] : m_errors)
        errors[field] = nlohmann::json::array({problem});
    sendJson(res, 422, {{"message", m_first}, {"errors", errors}});
}

std::optional<nlohmann::json> jsonObjectBody(const httplib::Request &req, httplib::Response &res)
{
    // No body counts as {}, whatever the content type, so missing fields are reported by field.
    if (req.body.empty())
        return nlohmann::json::object();
    const std::string type = lowercase(req.get_header_value("Content-Type"));
    // A prefix test, so that "application/json; charset=utf-8" passes too.
    if (!type.starts_with("application/json")) {
        sendMessage(res, 415, "The request body must be JSON (Content-Type: application/json).");
        return std::nullopt;
    }
    // The false turns parse exceptions off; bad input yields a discarded value instead.
    auto body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
        sendMessage(res, 400, "The request body is not valid JSON.");
        return std::nullopt;
    }
    if (!body.is_object()) {
        sendMessage(res, 400, "The request body must be a JSON object.");
        return std::nullopt;
    }
    return body;
}

std::string textMember(const nlohmann::json &body, const std::string &key, FieldErrors &errors)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    if (!found->is_string()) {
        // Recorded before the caller's own rules run, so a later "required" problem for the empty
        // result does not replace it.
        errors.add(key, "The " + key + " must be a string.");
        return {};
    }
    return found->get<std::string>();
}

std::string bearerToken(const httplib::Request &req)
{
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // The scheme matches in any case. "Bearer " with nothing after it has 7 characters and gives
    // an empty token, like a missing header.
    if (header.size() <= scheme.size() || lowercase(header.substr(0, scheme.size())) != "bearer ")
        return {};
    return header.substr(scheme.size());
}

} // namespace quorvel::backend
