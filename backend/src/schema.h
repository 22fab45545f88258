#pragma once

#include "database.h"

namespace quorvel::backend {

// Creates the tables that are missing; the caller holds the database lock.
void createSchema(Database &db);

} // namespace quorvel::backend
