#pragma once

#include "service_context.h"

#include <httplib.h>

namespace quorvel::backend {

// The catalogue paths under /api/v1/: categories, children, lesson pages.
void addCatalogueRoutes(httplib::Server &server, ServiceContext &context);

} // namespace quorvel::backend
