#include "core/media/engine/engine_trust.h"

#include "core/config/app_config.h"
#include "core/media/engine/player_log.h"
#include "core/network/network_access.h"

#include <QSslCertificate>
#include <QTemporaryFile>

#include <memory>

QString EngineTrust::caBundle()
{
    if (AppConfig::instance().extraCaCertificates.isEmpty())
        return {};
    QByteArray pem;
    for (const QSslCertificate &certificate : NetworkAccess::sslConfiguration().caCertificates())
        pem += certificate.toPem();

    // Written once per run (again only if the settings were re-read with other CAs); the file
    // is private to the user and removed when the program ends.
    static std::unique_ptr<QTemporaryFile> bundle;
    static QByteArray written;
    if (bundle && written == pem)
        return bundle->fileName();
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(pem) != pem.size() || !file->flush()) {
        qCWarning(lcPlayer) << "the CA bundle of the media engine could not be written";
        return {};
    }
    bundle = std::move(file);
    written = pem;
    return bundle->fileName();
}
