/*
 * Carries out the administrator's three commands on the catalogue file. Each command checks its
 * arguments before it opens the database, then runs one statement. A Refusal or a DatabaseError
 * becomes a message on err with status 1, through failed. addProgram opens with CreateWhenMissing,
 * so it can make a new catalogue. removeEntry and resetOwner open only an existing one and learn
 * that no row matched from the database's change count.
 */
#include "admin.h"

#include <charconv>
#include <ostream>

#include "entry_store.h"
#include "field_checks.h"
#include "identity.h"
#include "refusal.h"
#include "schema.h"
#include "base/text.h"

namespace tombaro::server {

namespace {

// Every failure line starts with the tool's name. Returning 1 here lets each caller write return
// failed(...) as its exit status.
int failed(std::ostream& err, const std::string& message) {
  err << "tombaro-catalogue: " << message << std::endl;
  return 1;
}

}  // namespace

int addProgram(const std::filesystem::path& database, const std::string& programId, const std::string& name,
               std::ostream& out, std::ostream& err) {
  if (!isProgramId(programId)) return failed(err, "the program id must look like {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
  const std::string trimmed = trim(name);
  try {
    if (!isValidUtf8(trimmed)) throw Refusal("the name is not UTF-8");
    checkCharacters("NAME", trimmed, LineBreaks::Refused, ShownRaw::Yes);
    // The length is counted in UTF-8 characters after trimming, not in bytes: a name of 64
    // two-byte letters (128 bytes) passes, and a name of spaces only is refused as empty.
    if (trimmed.empty() || utf8Length(trimmed) > kNameMaxChars) throw Refusal("the name must have 1 to 64 characters");
  } catch (const Refusal& r) {
    return failed(err, r.text());
  }
  try {
    auto db = openCatalogue(database, Database::Mode::CreateWhenMissing);
    // The id is stored upper-cased. A lower-case form of an id already registered therefore meets
    // the same row through the conflict on guid and only renames it.
    db->prepare("INSERT INTO apps(guid, name) VALUES(?1, ?2) ON CONFLICT(guid) DO UPDATE SET name = excluded.name")
        .bind(1, toUpperAscii(programId))
        .bind(2, trimmed)
        .run();
  } catch (const DatabaseError& e) {
    return failed(err, e.what());
  }
  out << "program " << toUpperAscii(programId) << "\t" << trimmed << std::endl;
  return 0;
}

int removeEntry(const std::filesystem::path& database, const std::string& kind, const std::string& id,
                std::ostream& out, std::ostream& err) {
  if (kind != "script" && kind != "system") return failed(err, "remove what: script or system?");
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  // The whole id must parse as one 64-bit number: "12x" stops at x and is refused, and so is a
  // number too large for std::int64_t.
  if (error != std::errc() || end != id.data() + id.size()) return failed(err, "not an id: " + id);
  try {
    auto db = openCatalogue(database, Database::Mode::OpenExisting);
    deleteEntry(*db, kind == "script" ? kScriptEntries : kSystemEntries, number);
    // A DELETE that matches nothing raises no error, so a missing entry shows only as zero changed
    // rows.
    if (db->changes() == 0) return failed(err, "no " + kind + " #" + id);
  } catch (const DatabaseError& e) {
    return failed(err, e.what());
  }
  out << "removed " << kind << " #" << number << std::endl;
  return 0;
}

int resetOwner(const std::filesystem::path& database, const std::string& mail, std::ostream& out, std::ostream& err) {
  try {
    auto db = openCatalogue(database, Database::Mode::OpenExisting);
    // The row is matched by caseKey of the trimmed address, not by the address as typed. The reply
    // echoes the trimmed form.
    db->prepare("DELETE FROM owners WHERE mail_key = ?1").bind(1, caseKey(trim(mail))).run();
    if (db->changes() == 0) return failed(err, "no installation holds " + mail);
  } catch (const DatabaseError& e) {
    return failed(err, e.what());
  }
  out << "freed " << trim(mail) << std::endl;
  return 0;
}

}  // namespace tombaro::server
