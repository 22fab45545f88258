/*
 * Puts an HTTPS server with scripted answers in the back-end's place. start() checks the
 * certificates, listens, and only then writes the server's origin into the program's settings and
 * the API service. reset() returns the shared objects to a known state between tests and uses the
 * server, so start() must have succeeded before it.
 */
#include "scripted_backend.h"

#include "core/network/network_access.h"
#include "core/routes/navigator.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "test_environment.h"

#include <QNetworkAccessManager>

bool ScriptedBackend::start(QString *why)
{
    if (!m_certificates.isValid()) {
        *why = m_certificates.error();
        return false;
    }
    m_server = std::make_unique<ScriptedServer>(ScriptedServer::Transport::https,
                                                &m_certificates.trusted());
    if (!m_server->listen()) {
        *why = QStringLiteral("the scripted server cannot listen");
        return false;
    }
    TestEnvironment::writeConfig({
        {QStringLiteral("backendOrigin"), m_server->origin().toString()},
        {QStringLiteral("extraCaCertificates"), m_certificates.trusted().authorityPath},
        {QStringLiteral("vimeoAccessToken"), QStringLiteral("0123456789abcdef0123456789abcdef")},
        {QStringLiteral("vimeoApiBase"),
         QString(m_server->origin().toString() + QStringLiteral("/vimeo/"))},
    });
    useOrigin(m_server->origin());
    return true;
}

void ScriptedBackend::useOrigin(const QUrl &origin)
{
    QUrl base = origin;
    // Replaces whatever path the origin had, leaving scheme, host and port alone.
    base.setPath(QStringLiteral("/api/v1/"));
    ApiService::instance()->setBaseUrl(base);
}

void ScriptedBackend::reset()
{
    m_server->clearRequests();
    // A request the test hasn't scripted gets a 200 with an empty JSON object.
    m_server->setDefaultAnswer(ScriptedServer::json(200, "{}"));
    useOrigin(m_server->origin());
    ApiService::instance()->setTimeouts({});
    Utils::instance()->setAuthToken(QString());
    MyLoading::dismis();
    Navigator::instance()->reset();
    // A connection left from an earlier test must not stand in for a new one.
    NetworkAccess::manager()->clearConnectionCache();
}
