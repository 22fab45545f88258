#include "presentation/screens/videos/posters/poster_network_factory.h"

#include "core/network/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {

// Posters are small; this keeps a few thousand of them.
constexpr qint64 cacheBytes = 100 * 1024 * 1024;

class PosterNetworkAccessManager : public QNetworkAccessManager
{
public:
    PosterNetworkAccessManager(const QSslConfiguration &sslConfiguration, QObject *parent)
        : QNetworkAccessManager(parent), m_sslConfiguration(sslConfiguration)
    {
        setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &original,
                                 QIODevice *outgoingData) override
    {
        QNetworkRequest request(original);
        request.setSslConfiguration(m_sslConfiguration);
        // A cached poster is shown at once; the server is asked only when it has expired.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }

private:
    const QSslConfiguration m_sslConfiguration;
};

} // namespace

QString PosterNetworkFactory::cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/posters");
}

void PosterNetworkFactory::refresh()
{
    const QMutexLocker lock(&m_mutex);
    m_cacheDirectory = cacheDirectory();
}

QNetworkAccessManager *PosterNetworkFactory::create(QObject *parent)
{
    const QMutexLocker lock(&m_mutex);
    // Asked for with the first poster, not at install: the TLS library and the system's CA list
    // would cost the first frame time and memory.
    auto *manager = new PosterNetworkAccessManager(NetworkAccess::sslConfiguration(), parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_cacheDirectory);
    cache->setMaximumCacheSize(cacheBytes);
    manager->setCache(cache);
    return manager;
}

void PosterNetworkFactory::install(QQmlEngine &engine)
{
    // The engine does not own its factory; one for the whole run serves every engine.
    static PosterNetworkFactory factory;
    factory.refresh();
    engine.setNetworkAccessManagerFactory(&factory);
}
