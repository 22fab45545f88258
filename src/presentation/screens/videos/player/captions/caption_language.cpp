/*
 * Keeps the viewer's caption choice as one text in the settings box, and compares or names
 * language tags by first reducing each to a QLocale language.
 */
#include "caption_language.h"

#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"

#include <QLocale>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCaptions, "quorvel.captions")

const QString key = QStringLiteral("captionLanguage");

QLocale::Language languageOf(const QString &tag)
{
    // Only the part before the first '-' or '_' counts, so "en-US" and "en_GB" both become "en".
    const QString primary = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (primary.isEmpty())
        return QLocale::AnyLanguage;
    return QLocale::codeToLanguage(primary);
}

} // namespace

QString CaptionLanguage::remembered()
{
    return HiveHelper::readText(key).value_or(QString());
}

void CaptionLanguage::remember(const QString &languageOrOff)
{
    Box *box = HiveHelper::settingBox();
    if (!box) {
        qCWarning(lcCaptions) << "the settings box is not open; the caption choice is kept for "
                                 "this lesson only";
        return;
    }
    box->put(key, languageOrOff);
}

bool CaptionLanguage::sameLanguage(const QString &a, const QString &b)
{
    const QLocale::Language first = languageOf(a);
    // Two unknown tags both read as AnyLanguage; without the first test they would pass for the
    // same language.
    return first != QLocale::AnyLanguage && first == languageOf(b);
}

QString CaptionLanguage::nameOf(const QString &tag)
{
    const QLocale::Language language = languageOf(tag);
    if (language == QLocale::AnyLanguage)
        return tag.isEmpty() ? QStringLiteral("Unknown language") : tag;
    return QLocale::languageToString(language);
}
