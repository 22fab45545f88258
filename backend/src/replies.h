#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::backend {

void sendJson(httplib::Response &res, int status, const nlohmann::json &body);
void sendMessage(httplib::Response &res, int status, std::string_view message);

// Collects per-field problems and answers 422 with the first as "message" and
// all of them under "errors".
class FieldErrors
{
public:
    void add(const std::string &field, std::optional<std::string> problem);
    bool empty() const { return m_errors.empty(); }
    void send(httplib::Response &res) const;

private:
    std::string m_first;
    std::map<std::string, std::string> m_errors;
};

// The request body as a JSON object. Answers the request itself (415 for
// another content type, 400 for anything but a JSON object) and gives none.
// An empty body counts as {}.
std::optional<nlohmann::json> jsonObjectBody(const httplib::Request &req, httplib::Response &res);

// A text member: "" when absent or null; a problem is recorded when it holds
// another kind of value.
std::string textMember(const nlohmann::json &body, const std::string &key, FieldErrors &errors);

// The token of an "Authorization: Bearer TOKEN" header, or "".
std::string bearerToken(const httplib::Request &req);

} // namespace quorvel::backend
