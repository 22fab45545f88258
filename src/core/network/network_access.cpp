/*
 * Provides the TLS configuration and the access manager that network code shares. The
 * configuration is cached together with the list of CA files it was built from, and is rebuilt
 * when that list differs at the next call. The manager is created once, on first use.
 */
#include "core/network/network_access.h"

#include "core/config/app_config.h"
#include "core/network/idle_limited_access_manager.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QSslCertificate>

namespace {

Q_LOGGING_CATEGORY(lcTls, "quorvel.tls")

QSslConfiguration build(const QStringList &extraCaFiles)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    for (const QString &path : extraCaFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcTls) << "extra CA file cannot be read:" << path;
            // One unreadable file does not cost the other authorities.
            continue;
        }
        const auto certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        if (certificates.isEmpty())
            qCWarning(lcTls) << "extra CA file holds no PEM certificate:" << path;
        authorities += certificates;
    }
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return configuration;
}

} // namespace

QSslConfiguration NetworkAccess::sslConfiguration()
{
    // Reading the CA files once per settings change keeps request set-up cheap. The poster
    // loaders ask from threads of their own.
    static QMutex mutex;
    // Held during the build as well, so threads asking together read the files once, and until the
    // returned copy is made.
    const QMutexLocker lock(&mutex);
    static QStringList builtFor;
    static QSslConfiguration configuration;
    const QStringList &extraCaFiles = AppConfig::instance().extraCaCertificates;
    // The null check covers the first call, when an empty list of extra files would already equal
    // builtFor.
    if (configuration.isNull() || builtFor != extraCaFiles) {
        configuration = build(extraCaFiles);
        builtFor = extraCaFiles;
    }
    return configuration;
}

QNetworkAccessManager *NetworkAccess::manager()
{
    // Belongs to the thread of the first call and is never deleted.
    static QNetworkAccessManager *manager = [] {
        auto *created = new IdleLimitedAccessManager;
        // A finished reply stays readable until its owner deletes it.
        created->setAutoDeleteReplies(false);
        created->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return created;
    }();
    return manager;
}
