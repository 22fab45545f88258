/*
 * Assembles the back-end and runs its HTTPS server. Start-up follows a fixed order: folders,
 * database, schema, seed data, TLS, routes, port, and last the client's files, which need the port
 * that was bound. The route groups share one context by reference, so the origin filled in after
 * binding reaches handlers registered before it. run() may follow only a start() that returned
 * true.
 */
#include "backend_server.h"

#include "account_routes.h"
#include "appcast.h"
#include "catalogue_routes.h"
#include "client_settings_file.h"
#include "console_log.h"
#include "replies.h"
#include "schema.h"
#include "seed.h"
#include "vimeo_routes.h"

#include <exception>
#include <filesystem>

namespace quorvel::backend {
namespace {

// Texts for refusals without a body. Unlisted statuses fall back by class: 503 gives the
// server-failed text, 403 the refused one.
const char *defaultMessage(int status)
{
    switch (status) {
    case 400:
        return "The request is malformed.";
    case 404:
        return "Not found.";
    case 405:
        return "This method is not allowed here.";
    case 413:
        return "The request is too large.";
    case 416:
        return "The requested range is not available.";
    default:
        return status >= 500 ? "The server failed to answer the request."
                             : "The request was refused.";
    }
}

} // namespace

BackendServer::BackendServer(Settings settings) : m_settings(std::move(settings)) {}

bool BackendServer::start(std::string &error)
{
    try {
        // Accepts folders that already exist, so a restart passes. It comes before the database
        // because SQLite creates the file but not its folder.
        std::filesystem::create_directories(m_settings.dataDir / "outbox");
        std::filesystem::create_directories(m_settings.dataDir / "uploads");
        m_db = std::make_unique<Database>(m_settings.dataDir / "quorvel.sqlite3");
        {
            // The guard must be gone before seeding: the catalogue store's methods lock the same
            // mutex, which is not recursive, so holding it would deadlock.
            const auto guard = m_db->lock();
            createSchema(*m_db);
        }
        m_accounts = std::make_unique<AccountStore>(*m_db);
        m_catalogue = std::make_unique<CatalogueStore>(*m_db);
        if (!seedIfEmpty(*m_catalogue, *m_accounts, m_settings)) {
            error = "cannot hash the seed accounts' passwords";
            return false;
        }
    } catch (const std::exception &failure) {
        error = failure.what();
        return false;
    }
    m_outbox = std::make_unique<Outbox>(m_settings.dataDir / "outbox");
    m_mediaLinks = std::make_unique<MediaLinks>(std::chrono::seconds(m_settings.mediaLinkSeconds));
    m_context = std::make_unique<ServiceContext>(
        ServiceContext{m_settings, *m_accounts, *m_catalogue, *m_outbox, *m_mediaLinks, {}});

    m_server = std::make_unique<httplib::SSLServer>(m_settings.tlsCertificate.c_str(),
                                                    m_settings.tlsPrivateKey.c_str());
    if (!m_server->is_valid()) {
        error =
            "cannot load the TLS certificate " + m_settings.tlsCertificate.string() + " or its key";
        return false;
    }
    addRoutes();
    // Port 0 lets the system choose, and bind_to_any_port gives the chosen number. bind_to_port
    // gives only true or false, so its false becomes -1 for the shared test below.
    const int port =
        m_settings.port == 0
            ? m_server->bind_to_any_port(m_settings.host)
            : (m_server->bind_to_port(m_settings.host, m_settings.port) ? m_settings.port : -1);
    if (port <= 0) {
        error = "cannot listen on " + m_settings.host + ":" + std::to_string(m_settings.port);
        return false;
    }
    // An IPv6 address needs brackets in a URL, or its colons would run into the port's.
    const std::string host = m_settings.host == "::1" ? "[::1]" : m_settings.host;
    m_context->origin = "https://" + host + ":" + std::to_string(port);
    if (!writeClientFiles(m_settings, m_context->origin)) {
        error = "cannot write the client settings into " + m_settings.dataDir.string();
        return false;
    }
    return true;
}

void BackendServer::addRoutes()
{
    httplib::Server &server = *m_server;
    server.set_payload_max_length(m_settings.maxRequestBytes);
    // An idle kept-open connection holds one of httplib's worker threads, so it is let go after
    // two seconds.
    server.set_keep_alive_timeout(2);
    // Headers and body leave in separate writes: without this, Nagle's algorithm
    // meets the peer's delayed ACK and every answer waits ~40 ms.
    server.set_tcp_nodelay(true);
    addAccountRoutes(server, *m_context);
    addCatalogueRoutes(server, *m_context);
    addVimeoRoutes(server, *m_context);
    // httplib keeps a single pre-routing handler: setting another one on this server would replace
    // the guard.
    guardMediaLinks(server, *m_mediaLinks);
    addAppcastRoute(server, *m_context);

    // Every refusal carries a "message", also those that httplib makes itself.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
            // A body means that the route has already given its own message, which stays as it is.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            sendMessage(res, res.status, defaultMessage(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [](const httplib::Request &req, httplib::Response &res, const std::exception_ptr &failure) {
            std::string what = "unknown failure";
            try {
                if (failure)
                    std::rethrow_exception(failure);
            } catch (const std::exception &e) {
                what = e.what();
            } catch (...) {
                what = "a failure that is not a standard exception";
            }
            logLine("error: " + req.method + " " + req.path + ": " + what);
            sendMessage(res, 500, defaultMessage(500));
        });
    // Paths and statuses only: queries, headers and bodies may hold secrets.
    server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        // For a signed media link the guard has already replaced the path, so the signature is not
        // printed.
        logLine(req.method + " " + req.path + " " + std::to_string(res.status));
    });
}

bool BackendServer::run()
{
    logLine("Quorvel back-end listening on " + m_context->origin +
            " (client settings: " + (m_settings.dataDir / "client.ini").string() + ")");
    // Blocks until stop() or a failure of the listening socket; main turns the result into the
    // exit code.
    return m_server->listen_after_bind();
}

void BackendServer::stop()
{
    if (m_server)
        m_server->stop();
}

} // namespace quorvel::backend
