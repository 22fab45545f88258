#pragma once

#include <QJsonObject>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// The localisation host: one JSON object of texts per locale under assets/translations. The
// program starts in en-US and never changes locale, whatever the system or a saved choice says.
class Translations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale CONSTANT)

public:
    static Translations *instance();
    static Translations *create(QQmlEngine *, QJSEngine *);

    static QStringList supportedLocales()
    {
        return {QStringLiteral("ar-EG"), QStringLiteral("en-US")};
    }
    QString locale() const { return m_locale; }

    // The text for a key in the current locale; the key itself when the file has none (there
    // are no fallback translations).
    Q_INVOKABLE QString tr(const QString &key) const;

private:
    explicit Translations(QObject *parent = nullptr);

    QString m_locale = QStringLiteral("en-US");
    QJsonObject m_texts;
};
