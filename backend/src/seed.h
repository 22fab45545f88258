#pragma once

#include "account_store.h"
#include "catalogue_store.h"
#include "settings.h"

namespace quorvel::backend {

// Fills a new database: the category tree with its lessons, the demo student
// and the administrator. Parts that already hold data are left alone.
// False when a password could not be hashed.
bool seedIfEmpty(CatalogueStore &catalogue, AccountStore &accounts, const Settings &settings);

// How many poster images the catalogue refers to (poster-1.jpg ... poster-N.jpg).
constexpr int posterCount = 6;

} // namespace quorvel::backend
