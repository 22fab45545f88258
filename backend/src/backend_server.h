#pragma once

#include "account_store.h"
#include "catalogue_store.h"
#include "database.h"
#include "outbox.h"
#include "service_context.h"
#include "settings.h"

#include <httplib.h>

#include <memory>
#include <string>

namespace quorvel::backend {

class BackendServer
{
public:
    explicit BackendServer(Settings settings);

    // Opens and seeds the database, binds the port and writes the client's
    // settings file. Gives the reason on failure.
    bool start(std::string &error);
    // Serves until stop() is called from another thread.
    bool run();
    void stop();

private:
    void addRoutes();

    Settings m_settings;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<AccountStore> m_accounts;
    std::unique_ptr<CatalogueStore> m_catalogue;
    std::unique_ptr<Outbox> m_outbox;
    std::unique_ptr<MediaLinks> m_mediaLinks;
    std::unique_ptr<ServiceContext> m_context;
    std::unique_ptr<httplib::SSLServer> m_server;
};

} // namespace quorvel::backend
