#pragma once

#include "account_store.h"
#include "catalogue_store.h"
#include "media_links.h"
#include "outbox.h"
#include "settings.h"

#include <string>

namespace quorvel::backend {

// What the route handlers share. The origin is known once the port is bound,
// which happens before the first request is accepted.
struct ServiceContext
{
    const Settings &settings;
    AccountStore &accounts;
    CatalogueStore &catalogue;
    Outbox &outbox;
    const MediaLinks &mediaLinks;
    std::string origin;
};

} // namespace quorvel::backend
