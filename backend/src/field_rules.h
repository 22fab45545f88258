#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::backend {

// Each rule gives the message to answer with, or none when the value passes.
// Every rule first refuses text that is not UTF-8 or holds control characters.
std::optional<std::string> nameProblem(std::string_view name);
std::optional<std::string> emailProblem(std::string_view email);
std::optional<std::string> phoneProblem(std::string_view phone);
std::optional<std::string> passwordProblem(std::string_view password,
                                           std::string_view label = "password");
std::optional<std::string> codeProblem(std::string_view code);

// Surrounding blanks are not part of an address or a code.
std::string trimmedText(std::string_view text);

// The stored file's extension for a supported image, judged by its leading
// bytes (the client labels every file application/octet-stream).
std::optional<std::string> imageExtension(std::string_view bytes);

// The length a Qt client counts: UTF-16 units (a character beyond U+FFFF counts two).
std::size_t utf16Length(std::string_view text);

} // namespace quorvel::backend
