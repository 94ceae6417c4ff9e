/*
 * Dispatches a posted form to one of nine handlers by exact path and applies the per-address write
 * limit around it. post finds the route, refuses an address whose minute is used up, and counts
 * writes before they run. It then parses the body and lends the handler a pooled connection and
 * the clock's time. A Refusal becomes a 200 reply carrying its text; a DatabaseError is logged and
 * becomes a 500.
 */
#include "catalogue.h"

#include <ctime>
#include <iostream>

#include "refusal.h"
#include "reply.h"
#include "script_requests.h"
#include "system_requests.h"
#include "util/catalogue_protocol.h"

namespace tombaro::server {

namespace {

// What a request does, for the write limit: lists are free; writes count always; look-ups by id
// count when the id leads nowhere. Once an address has used up its minute, everything but the
// lists is refused.
enum class Access { List, LookUp, Write };

struct Route {
  std::string_view path;
  Access access;
  std::string (*handle)(Database&, const RequestFields&, std::int64_t now);
};

constexpr Route kRoutes[] = {
    {catalogue::kScriptListPath, Access::List, listScripts},
    {catalogue::kScriptGetPath, Access::LookUp, getScript},
    {catalogue::kScriptRatePath, Access::Write, rateScript},
    {catalogue::kScriptTitlePath, Access::LookUp, checkScriptTitle},
    {catalogue::kScriptPutPath, Access::Write, putScript},
    {catalogue::kScriptRatingsPath, Access::LookUp, listScriptRatings},
    {catalogue::kSystemListPath, Access::List, listSystems},
    {catalogue::kSystemGetPath, Access::LookUp, getSystem},
    {catalogue::kSystemPutPath, Access::Write, putSystem},
};

const Route* findRoute(std::string_view path) {
  for (const Route& r : kRoutes) {
    if (r.path == path) return &r;
  }
  return nullptr;
}

// A refusal keeps status 200: the client reads it from the body. The same text is also kept in
// Answer::refusal for the caller.
Answer refused(const std::string& text) { return {200, Reply::refusal(text), text}; }

}  // namespace

Catalogue::Catalogue(DatabasePool& pool, int writesPerMinute, Clock clock)
    : pool_(pool), limit_(writesPerMinute), clock_(clock ? std::move(clock) : [] {
        return static_cast<std::int64_t>(std::time(nullptr));
      }) {}

bool Catalogue::knows(std::string_view path) { return findRoute(path) != nullptr; }

Answer Catalogue::post(std::string_view path, std::string_view body, const std::string& address) {
  const Route* route = findRoute(path);
  if (!route) return {404, "Not Found\n", {}};
  // Exhaustion is tested before this request is counted, so a write that takes the last slot of
  // the minute still runs. Lists never touch the limit.
  if (route->access != Access::List && limit_.exhausted(address)) return refused(refusals::tooManyRequests());
  // Writes count before the body is parsed, so a malformed or refused write still uses up a slot.
  if (route->access == Access::Write) limit_.count(address);
  auto form = parseForm(body);
  if (!form) return refused(refusals::badForm());
  try {
    auto db = pool_.take();
    // The lease hands the connection back to the pool when this scope ends, also when the handler
    // throws.
    return {200, route->handle(*db, RequestFields(std::move(*form)), clock_()), {}};
  } catch (const Refusal& r) {
    // A look-up whose id leads nowhere counts against the address, so guessing ids is limited like
    // writing. A write is not counted twice, since it was counted before it ran.
    if (r.kind() == Refusal::Kind::NotFound && route->access != Access::Write) limit_.count(address);
    return refused(r.text());
  } catch (const DatabaseError& e) {
    std::cerr << "database error: " << e.what() << std::endl;
    return {500, "Internal Server Error\n", {}};
  }
}

}  // namespace tombaro::server
