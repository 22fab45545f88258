#pragma once

#include "core/themes/colors_schema.h"

#include <QObject>
#include <QString>

#include <optional>

// Holds the one colour scheme of the application. Created on first use with the light scheme
// of 0xFF0D4ADB; SettingsCubit replaces it with the stored appearance right after start-up.
class AppThemes : public QObject
{
    Q_OBJECT

public:
    static AppThemes &instance();

    const AppColorScheme &currentScheme() const { return m_currentScheme; }

    // The seed from its hexadecimal text: the low 32 bits of the base-16 number, so "907955"
    // is a seed with alpha 0. None when the text is not hexadecimal.
    static std::optional<QRgb> parseSeed(const QString &text);

    // Generates the scheme of the seed written in `hexText`; a text that is not hexadecimal
    // leaves the scheme as it is and gives false.
    bool changeCustomScheme(const QString &hexText, Brightness brightness);
    // Same seed, other brightness: primary always holds the seed.
    void changeBrightness(Brightness brightness);

signals:
    void currentSchemeChanged();

private:
    AppThemes();
    void replaceScheme(const AppColorScheme &scheme);

    AppColorScheme m_currentScheme;
};
