#pragma once
// The three requests of the wheel systems catalogue. Each returns the reply text or throws a
// Refusal.

#include <cstdint>
#include <string>

#include "database.h"
#include "request_fields.h"

namespace tombaro::server {

std::string listSystems(Database& db, const RequestFields& fields, std::int64_t now);
std::string getSystem(Database& db, const RequestFields& fields, std::int64_t now);
std::string putSystem(Database& db, const RequestFields& fields, std::int64_t now);

}  // namespace tombaro::server
