#pragma once

#include <filesystem>
#include <string_view>

namespace quorvel::backend {

// Writes beside the target and renames, so that a reader sees either no file
// or the whole of it. The file is readable by its owner only.
bool writeFileAtomically(const std::filesystem::path &target, std::string_view content);

} // namespace quorvel::backend
