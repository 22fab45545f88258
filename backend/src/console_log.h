#pragma once

#include <string_view>

namespace quorvel::backend {

// One whole line on standard output, never interleaved with another thread's.
// Callers keep tokens and passwords out of it.
void logLine(std::string_view line);

} // namespace quorvel::backend
