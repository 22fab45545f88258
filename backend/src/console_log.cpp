#include "console_log.h"

#include <iostream>
#include <mutex>

namespace quorvel::backend {

void logLine(std::string_view line)
{
    static std::mutex mutex;
    const std::lock_guard guard(mutex);
    std::cout << line << std::endl;
}

} // namespace quorvel::backend
