#pragma once
// The six requests of the online script library. Each returns the reply text or throws a Refusal.

#include <cstdint>
#include <string>

#include "database.h"
#include "request_fields.h"

namespace tombaro::server {

std::string listScripts(Database& db, const RequestFields& fields, std::int64_t now);
std::string getScript(Database& db, const RequestFields& fields, std::int64_t now);
std::string rateScript(Database& db, const RequestFields& fields, std::int64_t now);
std::string checkScriptTitle(Database& db, const RequestFields& fields, std::int64_t now);
std::string putScript(Database& db, const RequestFields& fields, std::int64_t now);
std::string listScriptRatings(Database& db, const RequestFields& fields, std::int64_t now);

}  // namespace tombaro::server
