#pragma once

#include "scripted_server.h"
#include "test_certificates.h"

#include <memory>

// The REST client pointed at a scripted HTTPS server: the program's settings name the server
// as the back-end and trust its (throwaway) CA the way a self-hosted back-end is trusted. The
// same server stands in for the Vimeo API under "/vimeo/".
class ScriptedBackend
{
public:
    // Generates the certificates, starts the server and writes the settings; false with the
    // reason in `why` when any of it fails.
    bool start(QString *why);
    // Back to a clean slate between test functions: no recorded requests, queued answers or
    // stored token, no overlay, an empty navigation stack and the real timeouts.
    void reset();

    ScriptedServer &server() { return *m_server; }
    const TestCertificates &certificates() const { return m_certificates; }
    // Points the REST client at another server (for example one the settings do not trust).
    static void useOrigin(const QUrl &origin);

private:
    TestCertificates m_certificates;
    std::unique_ptr<ScriptedServer> m_server;
};
