/*
 * Loads the locale's JSON texts once, when the singleton is built, and answers lookups from
 * memory; C++ and QML share that one instance.
 */
#include "core/l10n/translations.h"

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcL10n, "quorvel.l10n")
} // namespace

Translations::Translations(QObject *parent) : QObject(parent)
{
    QFile file(QStringLiteral(":/Quorvel/assets/translations/%1.json").arg(m_locale));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcL10n) << "translation file missing for" << m_locale;
        return;
    }
    // Unparsable JSON yields an empty object, so every lookup then returns its key, as with a
    // missing file.
    m_texts = QJsonDocument::fromJson(file.readAll()).object();
    qCDebug(lcL10n) << "loaded" << m_texts.size() << "texts for" << m_locale;
}

Translations *Translations::instance()
{
    static auto *translations = new Translations;
    return translations;
}

Translations *Translations::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the static instance and delete it on shutdown.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString Translations::tr(const QString &key) const
{
    const QJsonValue text = m_texts.value(key);
    if (!text.isString()) {
        qCDebug(lcL10n) << "no text for key" << key;
        return key;
    }
    return text.toString();
}
