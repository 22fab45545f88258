#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The installation's settings: one INI file read through QSettings (the system-wide file, then
// the user's own file in the standard config location overriding it). Read once per run.
class AppConfig
{
public:
    static const AppConfig &instance();

    // Re-reads the settings file; tests call it after pointing the config location elsewhere.
    static void reload();

    QUrl backendOrigin;
    QUrl updateFeedUrl;
    QUrl vimeoApiBase;
    QUrl makerPage;
    QStringList extraCaCertificates;
    // Whether students may keep lessons for watching without a network (on unless the
    // installation says "false"); off, the downloads are removed at the next start.
    bool offlineLessons = true;

    // Empty when the setting is missing or malformed; the value itself is never logged.
    QString vimeoAccessToken() const { return m_vimeoAccessToken; }

    // The REST base address: the origin followed by "/api/v1/".
    QUrl apiBaseUrl() const;

    static bool isWellFormedVimeoToken(const QString &token);

private:
    AppConfig() = default;
    static AppConfig load();

    QString m_vimeoAccessToken;
};
