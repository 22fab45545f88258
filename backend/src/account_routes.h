#pragma once

#include "service_context.h"

#include <httplib.h>

namespace quorvel::backend {

// The account paths under /api/v1/auth/.
void addAccountRoutes(httplib::Server &server, ServiceContext &context);

} // namespace quorvel::backend
