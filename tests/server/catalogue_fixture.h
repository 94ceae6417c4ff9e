/*
 * Each draft struct holds defaults that make a valid request. putScriptFields, rateFields and
 * putSystemFields turn a draft into form fields, C-escaping the texts and appending the
 * installation's identity fields last. CatalogueTest owns a server over a new database in a
 * temporary directory, a client for it and two installations with random keys; its helpers post
 * the fields and report any refusal through EXPECT_EQ. CatalogueFile opens that same database
 * directly so a test can backdate rows or count what was stored.
 */
#pragma once
// A catalogue server of the test's own over a fresh database, a client for it, two users, and the
// requests the tests make most.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "refusal.h"
#include "server/catalogue_client.h"
#include "support/catalogue_server.h"
#include "support/temp_dir.h"

namespace tombaro::test {

struct ScriptDraft {
  std::string title = "Сценарий";
  std::string descr = "Описание";
  std::string text = "line 1\r\nline 2\r\n";
  bool isPublic = true;
  bool universal = false;
  std::string author;  // empty: the installation's user name
  int lcid = 1049;
};

// Id -1 asks for a new script, as publish sends, and remove sets del_mode to 1.
inline Fields putScriptFields(const Installation& who, std::int64_t id, const ScriptDraft& d, bool remove = false) {
  return Fields{{"del_mode", remove ? "1" : "0"},
                {"scr_id", std::to_string(id)},
                {"scr_uniapps", d.universal ? "1" : "0"},
                {"scr_publics", d.isPublic ? "1" : "0"},
                {"scr_title", cEscape(d.title)},
                {"scr_descr", cEscape(d.descr)},
                {"scr_script", cEscape(d.text)}} +
         who.identity(d.author, d.lcid);
}

inline Fields rateFields(const Installation& who, std::int64_t id, int value, const std::string& notes = "") {
  return Fields{{"scr_id", std::to_string(id)}, {"rate_value", std::to_string(value)}, {"rate_notes", cEscape(notes)}} +
         who.identity();
}

struct SystemDraft {
  int nums = 7;
  int olap = 0;
  std::string title = "Система на 7 чисел";
  std::string descr = "Описание системы";
  // Three CRLF-ended lines of two-digit numbers, matching csize 3 and nums 7.
  std::string clist = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n02 03 04 05 06 07\r\n";
  int csize = 3;
  std::string url = "https://example.com/systems/7";
  std::string author;
};

// clen is always 6. The combination list is C-escaped and then Base64-encoded, and it is sent
// empty when removing.
inline Fields putSystemFields(const Installation& who, std::int64_t id, const SystemDraft& d, bool remove = false) {
  return Fields{{"del_mode", remove ? "1" : "0"},
                {"sys_id", std::to_string(id)},
                {"nums", std::to_string(d.nums)},
                {"clen", "6"},
                {"olap", std::to_string(d.olap)},
                {"title", cEscape(d.title)},
                {"descr", cEscape(d.descr)},
                {"csize", std::to_string(d.csize)},
                {"clist", remove ? "" : base64Encode(cEscape(d.clist))},
                {"url", d.url}} +
         who.identity(d.author);
}

// Statements straight on the catalogue file (the server keeps it in WAL mode, so this works while
// it runs): for times a test cannot wait for, and for counting what was stored.
class CatalogueFile {
 public:
  // A busy timeout of 10 seconds lets statements wait while the running server holds a lock.
  explicit CatalogueFile(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_busy_timeout(db_, 10'000);
  }
  ~CatalogueFile() { sqlite3_close(db_); }
  // A failing statement throws the SQLite message, or "?" when SQLite gave none.
  void execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message);
    }
  }
  // Number of rows in the named table; the name is pasted into the SQL as it is.
  std::int64_t count(const std::string& table) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, ("SELECT count(*) FROM " + table).c_str(), -1, &st, nullptr);
    sqlite3_step(st);
    const std::int64_t n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// client is built from server.url(), so server must be declared first. make gives ivan and olga
// each a random 32-digit key.
class CatalogueTest : public ::testing::Test {
 protected:
  TempDir dir;
  CatalogueServer server{dir / "catalogue.db"};
  CatalogueClient client{server.url()};
  Installation ivan = Installation::make("Иван Петров", "ivan@example.com");
  Installation olga = Installation::make("Ольга", "Olga.K@Example.com");

  // A refusal fails the EXPECT, and std::stoll then throws on the "<...>" text that single returns
  // instead of an id.
  std::int64_t publish(const Installation& who, const ScriptDraft& draft = {}) {
    const Posted r = client.post(catalogue::kScriptPutPath, putScriptFields(who, -1, draft));
    EXPECT_EQ(r.error(), "");
    return std::stoll(r.single("id_scripts"));
  }
  std::vector<Row> scripts(const Installation& who, int fltid = 1) {
    const Posted r = client.post(catalogue::kScriptListPath, Fields{{"fltid", std::to_string(fltid)}} + who.identity());
    EXPECT_EQ(r.error(), "");
    return r.rows();
  }
  // This lists with fltid 0, unlike scripts' default of 1. When the id is not listed it returns an
  // empty row, on which field yields "<missing tag>".
  Row scriptRow(const Installation& who, std::int64_t id, int fltid = 0) {
    for (const Row& row : scripts(who, fltid)) {
      if (field(row, "id") == std::to_string(id)) return row;
    }
    return {};
  }
  Posted rate(const Installation& who, std::int64_t id, int value, const std::string& notes = "") {
    return client.post(catalogue::kScriptRatePath, rateFields(who, id, value, notes));
  }
  // Id 0 is what this suite's valid requests send to create a system; the answer's id_systems is
  // returned.
  std::int64_t saveSystem(const Installation& who, const SystemDraft& draft = {}, std::int64_t id = 0) {
    const Posted r = client.post(catalogue::kSystemPutPath, putSystemFields(who, id, draft));
    EXPECT_EQ(r.error(), "");
    return std::stoll(r.single("id_systems"));
  }
  std::vector<Row> systems(const Installation& who, int maxnums = 49, int comblen = 6) {
    const Posted r = client.post(catalogue::kSystemListPath,
                                 Fields{{"comblen", std::to_string(comblen)}, {"maxnums", std::to_string(maxnums)}} +
                                     who.identity());
    EXPECT_EQ(r.error(), "");
    return r.rows();
  }
};

}  // namespace tombaro::test
