/*
 * Loads the installation's settings on first use and keeps them in one process-wide object that
 * instance() and reload() share. Bad values do not stop loading: they are logged, a doubtful
 * address is still handed on, and a malformed token is left empty.
 */
#include "core/config/app_config.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcConfig, "quorvel.config")

std::optional<AppConfig> &current()
{
    static std::optional<AppConfig> config;
    return config;
}

QUrl readUrl(const QSettings &settings, const char *key)
{
    const QString text = settings.value(QLatin1String(key)).toString().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // An empty setting passes silently as an empty address. Text such as "example.org/x" parses as
    // a relative address, so the missing scheme is what gets it logged.
    if (!text.isEmpty() && (!url.isValid() || url.scheme().isEmpty()))
        qCWarning(lcConfig) << "setting" << key << "is not a valid address:" << text;
    return url;
}

} // namespace

const AppConfig &AppConfig::instance()
{
    std::optional<AppConfig> &config = current();
    if (!config)
        config = load();
    return *config;
}

void AppConfig::reload()
{
    // Assigns into the same optional, so a reference obtained from instance() earlier sees the new
    // values.
    current() = load();
}

AppConfig AppConfig::load()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                             QStringLiteral("quorvel"));
    AppConfig config;
    config.backendOrigin = readUrl(settings, "backendOrigin");
    config.updateFeedUrl = readUrl(settings, "updateFeedUrl");
    config.vimeoApiBase = readUrl(settings, "vimeoApiBase");
    config.makerPage = readUrl(settings, "makerPage");
    config.extraCaCertificates =
        settings.value(QStringLiteral("extraCaCertificates")).toStringList();
    config.offlineLessons = settings.value(QStringLiteral("offlineLessons"), true).toBool();

    const QString token = settings.value(QStringLiteral("vimeoAccessToken")).toString();
    // A missing setting reads as empty text and fails the pattern too; the contains() test keeps
    // that case out of the log.
    if (isWellFormedVimeoToken(token))
        config.m_vimeoAccessToken = token;
    else if (settings.contains(QStringLiteral("vimeoAccessToken")))
        qCWarning(lcConfig) << "setting vimeoAccessToken is malformed (expected 32 lowercase "
                               "hexadecimal digits); lessons cannot be played until it is fixed";
    return config;
}

QUrl AppConfig::apiBaseUrl() const
{
    QUrl base = backendOrigin;
    QString path = base.path();
    // Strips every trailing slash so the join has just one: "/app//" becomes "/app/api/v1/", and a
    // bare "/" becomes "/api/v1/".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    base.setPath(path + QStringLiteral("/api/v1/"));
    return base;
}

bool AppConfig::isWellFormedVimeoToken(const QString &token)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(token).hasMatch();
}
