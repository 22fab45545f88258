#include "core/media/engine/engine_trust.h"

#include "core/config/app_config.h"
#include "core/media/engine/player_log.h"
#include "core/network/network_access.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSslCertificate>
#include <QStandardPaths>

namespace {

bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(bytes.size() + 1) == bytes;
}

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

QString EngineTrust::caBundle()
{
    if (AppConfig::instance().extraCaCertificates.isEmpty())
        return {};
    QByteArray pem;
    for (const QSslCertificate &certificate : NetworkAccess::sslConfiguration().caCertificates())
        pem += certificate.toPem();

    // One file under a fixed name in the program's cache, replaced whole when the CAs change
    // (an engine reading it meanwhile sees the old set or the new one): a run that ends without
    // cleaning up, killed or crashed, leaves nothing that the next run does not reuse. The
    // certificates are public; nothing secret is written.
    static QString written;
    static QByteArray writtenPem;
    if (!written.isEmpty() && writtenPem == pem)
        return written;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString path = folder + QStringLiteral("/engine-ca.pem");
    if (!QDir().mkpath(folder) || (!holds(path, pem) && !writeWhole(path, pem))) {
        qCWarning(lcPlayer) << "the CA bundle of the media engine could not be written";
        return {};
    }
    written = path;
    writtenPem = pem;
    return written;
}
