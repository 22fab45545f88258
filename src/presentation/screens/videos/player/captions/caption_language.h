#pragma once

#include <QString>

// The student's caption choice, kept by language across lessons in the settings box under
// "captionLanguage": a language tag ("en", "ara"), or "off".
namespace CaptionLanguage {

inline const QString off = QStringLiteral("off");

// "" when nothing is kept (or the box is not open).
QString remembered();
void remember(const QString &languageOrOff);

// Whether two tags name one language, whatever their form: "en", "en-US", "eng".
bool sameLanguage(const QString &a, const QString &b);
// "English", "Arabic"; the tag itself when it names no known language.
QString nameOf(const QString &tag);

} // namespace CaptionLanguage
