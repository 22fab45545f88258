#pragma once

#include "service_context.h"

#include <httplib.h>

namespace quorvel::backend {

// A stand-in for the video host's REST API under /vimeo/, and the media files
// its links point at under /media/ (byte ranges supported, for seeking players).
void addVimeoRoutes(httplib::Server &server, ServiceContext &context);

} // namespace quorvel::backend
