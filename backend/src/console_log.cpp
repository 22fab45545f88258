/*
 * Prints lines under one process-wide mutex, flushing each so it appears at once.
 */
#include "console_log.h"

#include <iostream>
#include <mutex>

namespace quorvel::backend {

void logLine(std::string_view line)
{
    static std::mutex mutex;
    const std::scoped_lock guard(mutex);
    std::cout << line << std::endl;
}

} // namespace quorvel::backend
