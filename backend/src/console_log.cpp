#include "console_log.h"

#include <iostream>
#include <mutex>

namespace quorvel::backend {

void logLine(std::string_view line)
{
    static std::mutex mutex;
    const std::scoped_lock guard(mutex);
    // Flushed line by line: the log file shows each request as it is served, and all of them
    // when the server is stopped by a signal.
    std::cout << line << '\n' << std::flush;
}

} // namespace quorvel::backend
