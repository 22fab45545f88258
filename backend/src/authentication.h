#pragma once

#include "account_store.h"

#include <httplib.h>

#include <optional>

namespace quorvel::backend {

// The user behind the request's bearer token. For a missing, unknown or
// revoked token it answers 401 itself and gives none.
std::optional<User> authenticate(const httplib::Request &req, httplib::Response &res,
                                 AccountStore &accounts);

} // namespace quorvel::backend
