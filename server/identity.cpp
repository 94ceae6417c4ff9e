/*
 * Turns a write's identity fields into the key hash, program id and mail key that the database
 * compares, and enforces who owns an e-mail address. Writer::read checks the fields before any
 * transaction. Inside the transaction, admitWriter requires a registered program before bindMail
 * may bind the address, so an unknown program never binds one.
 */
#include "identity.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "field_checks.h"
#include "refusal.h"
#include "base/text.h"

namespace tombaro::server {

std::string keyHash(std::string_view installationKey) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The digest is kept as 32 raw bytes, not hex, and bound as a blob.
  if (EVP_Digest(installationKey.data(), installationKey.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw DatabaseError("SHA-256 failed");
  }
  return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string caseKey(std::string_view text) { return toUpperUtf8(text); }

std::optional<std::string> programName(Database& db, std::string_view programId) {
  Statement& st = db.prepare("SELECT name FROM apps WHERE guid = ?1");
  st.bind(1, programId);
  if (!st.step()) return std::nullopt;
  return std::string(st.text(0));
}

void requireKnownProgram(Database& db, std::string_view programId) {
  if (!programName(db, programId)) throw Refusal(refusals::unknownProgram());
}

void bindMail(Database& db, std::string_view mailKey, std::string_view keyHash, std::int64_t now) {
  Statement& find = db.prepare("SELECT key_hash FROM owners WHERE mail_key = ?1");
  find.bind(1, mailKey);
  if (find.step()) {
    // A bound address with the same key passes without a write; only a different key refuses.
    if (find.text(0) != keyHash) throw Refusal(refusals::mailOfAnotherKey());
    return;
  }
  db.prepare("INSERT INTO owners(mail_key, key_hash, bound) VALUES(?1, ?2, ?3)")
      .bind(1, mailKey)
      .bindBlob(2, keyHash)
      .bind(3, now)
      .run();
}

bool ownsMail(Database& db, std::string_view mailKey, std::string_view keyHash) {
  Statement& find = db.prepare("SELECT key_hash = ?2 FROM owners WHERE mail_key = ?1");
  find.bind(1, mailKey).bindBlob(2, keyHash);
  // No row means the address is unbound, which counts as not owned.
  return find.step() && find.integer(0) == 1;
}

Writer Writer::read(const RequestFields& fields) {
  Writer w;
  // The order of these reads decides which refusal a request with several bad fields gets: hwdid
  // first, cl_mail last.
  w.keyHash = server::keyHash(installationKey(fields));
  w.programId = server::programId(fields);
  w.programVersion = server::programVersion(fields);
  w.mail = mailAddress(fields);
  w.mailKey = caseKey(w.mail);
  return w;
}

void admitWriter(Database& db, const Writer& writer, std::int64_t now) {
  requireKnownProgram(db, writer.programId);
  bindMail(db, writer.mailKey, writer.keyHash, now);
}

std::int64_t randomEntryId(const std::function<bool(std::int64_t)>& taken) {
  for (;;) {
    std::uint32_t bits = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&bits), sizeof bits) != 1) throw DatabaseError("no random bytes");
    // Masking to 31 bits gives 0..2^31-1. Zero and taken ids are drawn again, so the loop ends
    // only when `taken` says no.
    const std::int64_t id = bits & 0x7FFFFFFFu;
    if (id != 0 && !taken(id)) return id;
  }
}

}  // namespace tombaro::server
