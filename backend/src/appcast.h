#pragma once

#include "service_context.h"

#include <httplib.h>

#include <string>

namespace quorvel::backend {

// The update feed: an RSS appcast with a single release item.
std::string appcastXml(const std::string &origin, const std::string &version);
void addAppcastRoute(httplib::Server &server, ServiceContext &context);

} // namespace quorvel::backend
