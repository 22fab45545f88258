/*
 * Looks the bearer token up in the store on each call, so a revoked token stops working at once.
 */
#include "authentication.h"

#include "replies.h"

namespace quorvel::backend {

std::optional<User> authenticate(const httplib::Request &req, httplib::Response &res,
                                 AccountStore &accounts)
{
    auto user = accounts.userByToken(bearerToken(req));
    if (!user)
        sendMessage(res, 401, "Unauthenticated.");
    return user;
}

} // namespace quorvel::backend
