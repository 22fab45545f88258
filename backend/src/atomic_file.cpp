#include "atomic_file.h"

#include "secrets.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quorvel::backend {

bool writeFileAtomically(const std::filesystem::path &target, std::string_view content)
{
    // Appended piece by piece: GCC 12 at -O3 takes `"." + std::string&&` for an overlapping copy
    // (-Wrestrict, a known false alarm) and the warning stops the Release build.
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name += randomHex(6);
    name += ".tmp";
    const auto temporary = target.parent_path() / name;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == content.size();
    if (::close(fd) != 0 || !complete || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace quorvel::backend
