#include "alsa_messages.h"

#include <QLoggingCategory>

#include <alsa/asoundlib.h>

#include <array>
#include <cstdarg>
#include <cstdio>

namespace {

Q_LOGGING_CATEGORY(lcAlsa, "quorvel.player.alsa", QtWarningMsg)

// Called on the engine's audio threads; ALSA's own messages are short, longer ones are cut.
// ALSA's handler type is a C variadic function.
// NOLINTNEXTLINE(modernize-avoid-variadic-functions)
void toDebugLog(const char *file, int line, const char *function, int error, const char *format,
                ...)
{
    if (!lcAlsa().isDebugEnabled())
        return;
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    qCDebug(lcAlsa, "%s:%d (%s) %s%s%s", file, line, function, text.data(), error ? ": " : "",
            error ? snd_strerror(error) : "");
}

} // namespace

void routeAlsaMessages()
{
    snd_lib_error_set_handler(&toDebugLog);
}
