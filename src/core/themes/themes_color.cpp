/*
 * Owns the current colour scheme and replaces it as a whole when the seed or the brightness
 * changes. Both change methods generate a complete new scheme and pass it to replaceScheme, which
 * stores it and then signals.
 */
#include "core/themes/themes_color.h"

namespace {

// Gives -1 for anything but an ASCII hex digit, so a leading '#', a space or a "0x" prefix makes
// parseSeed reject the text.
int hexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

} // namespace

AppThemes &AppThemes::instance()
{
    static AppThemes themes;
    return themes;
}

AppThemes::AppThemes() : m_currentScheme(AppColorScheme::fromColor(0xff0d4adb, Brightness::Light))
{
}

std::optional<QRgb> AppThemes::parseSeed(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // For example, "1ff0d4adb" has nine digits; the leading 1 is shifted out and 0xff0d4adb
    // remains.
    quint32 value = 0;
    for (const QChar ch : text) {
        const int digit = hexDigit(ch.unicode());
        if (digit < 0)
            return std::nullopt;
        // Digits beyond the eighth push the high ones out: only the low 32 bits count.
        value = (value << 4) | static_cast<quint32>(digit);
    }
    return value;
}

bool AppThemes::changeCustomScheme(const QString &hexText, Brightness brightness)
{
    const std::optional<QRgb> seed = parseSeed(hexText);
    if (!seed)
        return false;
    replaceScheme(AppColorScheme::fromColor(*seed, brightness));
    return true;
}

void AppThemes::changeBrightness(Brightness brightness)
{
    replaceScheme(AppColorScheme::fromColor(m_currentScheme.primary().rgba(), brightness));
}

void AppThemes::replaceScheme(const AppColorScheme &scheme)
{
    // Stored before the signal, so a slot that reads currentScheme() sees the new colours. The
    // signal is sent even when the scheme is unchanged.
    m_currentScheme = scheme;
    emit currentSchemeChanged();
}
