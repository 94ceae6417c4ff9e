#pragma once
// Who may do what. An installation proves itself by its secret key (hwdid), of which only the
// SHA-256 is kept. The first write with an e-mail address binds the address to the writer's key;
// later writes with that address need the same key, and an entry belongs to whoever holds the key
// its author's address is bound to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "database.h"
#include "request_fields.h"

namespace tombaro::server {

// SHA-256 of the installation key (32 bytes).
std::string keyHash(std::string_view installationKey);
// The form in which e-mail addresses and titles are compared: letters folded to upper case
// (Latin and Cyrillic).
std::string caseKey(std::string_view text);

// The name a program is registered under; nullopt when its id is unknown.
std::optional<std::string> programName(Database& db, std::string_view programId);
// Throws the "unknown program" refusal when the id is not registered.
void requireKnownProgram(Database& db, std::string_view programId);

// For a write with an e-mail address (inside the writer's transaction): refuses when the address
// belongs to another key, binds it to this key when it belongs to none.
void bindMail(Database& db, std::string_view mailKey, std::string_view keyHash, std::int64_t now);
// True when the address is bound to this key.
bool ownsMail(Database& db, std::string_view mailKey, std::string_view keyHash);

// The identity fields of a write (hwdid, appid, appver, cl_mail), read and checked before its
// transaction.
struct Writer {
  std::string keyHash;
  std::string programId;
  std::string programVersion;
  std::string mail;
  std::string mailKey;
  static Writer read(const RequestFields& fields);
};
// Inside the write's transaction: the program must be registered and the e-mail free or bound to
// the writer's key (it is bound now when free).
void admitWriter(Database& db, const Writer& writer, std::int64_t now);

// Largest entry id; ids are drawn at random up to it.
inline constexpr std::int64_t kMaxEntryId = 0x7FFFFFFF;

// A random id in 1..2^31-1 for which `taken` says no.
std::int64_t randomEntryId(const std::function<bool(std::int64_t)>& taken);

}  // namespace tombaro::server
