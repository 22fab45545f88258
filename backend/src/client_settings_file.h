#pragma once

#include "settings.h"

#include <string>

namespace quorvel::backend {

// The client's settings file (Qt's INI format) that points the client at this
// server, and a file holding just the origin; both written atomically.
std::string clientSettingsText(const Settings &settings, const std::string &origin);
bool writeClientFiles(const Settings &settings, const std::string &origin);

} // namespace quorvel::backend
