#include "field_rules.h"

#include <regex>

namespace quorvel::backend {
namespace {

// Validates UTF-8 and refuses C0/C1 controls and DEL.
bool cleanText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 2 && point < 0x80) || (length == 3 && point < 0x800) ||
                              (length == 4 && point < 0x10000);
        if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        if (point < 0x20 || (point >= 0x7F && point <= 0x9F))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> required(std::string_view value, std::string_view label)
{
    if (value.empty())
        return "The " + std::string(label) + " field is required.";
    if (!cleanText(value))
        return "The " + std::string(label) + " contains characters that are not allowed.";
    return std::nullopt;
}

// The client's text fields hold at most this many UTF-16 units; its rules count length in
// them too, so a text it lets through is never refused here for its length.
constexpr std::size_t longestFieldText = 32767;

std::optional<std::string> tooLong(std::string_view value, std::string_view label)
{
    if (utf16Length(value) > longestFieldText)
        return "The " + std::string(label) + " may not be greater than " +
               std::to_string(longestFieldText) + " characters.";
    return std::nullopt;
}

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.starts_with(prefix);
}

} // namespace

std::size_t utf16Length(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte starts a character; a four-byte one is a surrogate pair in UTF-16.
        if ((byte & 0xC0) != 0x80)
            count += (byte & 0xF8) == 0xF0 ? 2 : 1;
    }
    return count;
}

std::string trimmedText(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string> nameProblem(std::string_view name)
{
    if (auto problem = required(name, "name"))
        return problem;
    return tooLong(name, "name");
}

std::optional<std::string> emailProblem(std::string_view email)
{
    if (auto problem = required(email, "email"))
        return problem;
    // The client's own address rule, so that what it lets through is accepted here.
    static const std::regex pattern(
        R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)");
    if (email.size() > 254 || !std::regex_match(email.begin(), email.end(), pattern))
        return "The email must be a valid email address.";
    return std::nullopt;
}

std::optional<std::string> phoneProblem(std::string_view phone)
{
    // The client asks only for some text: a number written with words or an extension is the
    // student's own business, and refusing it here would strand a registration at its last step.
    if (auto problem = required(phone, "phone"))
        return problem;
    return tooLong(phone, "phone");
}

std::optional<std::string> passwordProblem(std::string_view password, std::string_view label)
{
    if (auto problem = required(password, label))
        return problem;
    if (utf16Length(password) < 6)
        return "The " + std::string(label) + " must be at least 6 characters.";
    return tooLong(password, label);
}

std::optional<std::string> codeProblem(std::string_view code)
{
    if (auto problem = required(code, "code"))
        return problem;
    static const std::regex pattern("^[0-9]{6}$");
    if (!std::regex_match(code.begin(), code.end(), pattern))
        return "The code must be 6 digits.";
    return std::nullopt;
}

std::optional<std::string> imageExtension(std::string_view bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return "png";
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return "jpg";
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return "gif";
    if (bytes.size() >= 12 && startsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
        return "webp";
    if (startsWith(bytes, "BM") && bytes.size() >= 26)
        return "bmp";
    return std::nullopt;
}

} // namespace quorvel::backend
