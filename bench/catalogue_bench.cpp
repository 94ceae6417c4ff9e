// The catalogue server's script list over 10,000 scripts with 100,000 ratings: the whole list
// reply (one query with the ratings' sums, the requester's own rating and ownership joined in, the
// reply text with its Base64 and times) against a bare SQLite SELECT stepping through the same
// rows in the same order.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "database.h"
#include "identity.h"
#include "schema.h"
#include "script_requests.h"
#include "util/catalogue_protocol.h"

using namespace tombaro;
using namespace tombaro::server;

namespace {

constexpr int kScripts = 10'000;
constexpr int kRaters = 2'000;
constexpr int kRatingsPerRater = 50;  // 100,000 ratings
constexpr std::int64_t kNow = 1'750'000'000;

std::string requesterKey() { return "0123456789abcdef0123456789abcdef"; }
std::string raterKey(int i) { return requesterKey().substr(0, 24) + std::to_string(10'000'000 + i); }

// A catalogue file filled once for the whole run, removed at the end.
class FilledCatalogue {
 public:
  FilledCatalogue() : file_(std::filesystem::temp_directory_path() / ("catalogue-bench-" + std::to_string(getpid()) + ".db")) {
    std::filesystem::remove(file_);
    db_ = openCatalogue(file_, Database::Mode::CreateWhenMissing);
    fill();
  }
  ~FilledCatalogue() {
    db_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
  }
  Database& db() { return *db_; }

 private:
  void fill() {
    std::mt19937 random(49);
    Transaction tx(*db_);
    const std::string appId(catalogue::kProgramAppId);
    // The requester owns every 500th script (every other one of them private); all the rest are
    // public, so the list holds all 10,000 rows.
    bindMail(*db_, caseKey("me@example.com"), keyHash(requesterKey()), kNow);
    Statement& script = db_->prepare(
        "INSERT INTO scripts(id, app_guid, app_ver, author, mail, mail_key, lcid, universal, public, created, "
        "downloads, last_download, title, title_key, descr) VALUES(?1, ?2, '1.0.0', ?3, ?4, ?5, 1049, ?6, ?7, ?8, "
        "?9, ?10, ?11, ?11, ?12)");
    for (int i = 1; i <= kScripts; ++i) {
      script.reset();
      const bool mine = i % 500 == 0;
      const std::string mail = mine ? "me@example.com" : "author" + std::to_string(i % 700) + "@example.com";
      const std::string title = "Сценарий по суммам и каналам № " + std::to_string(i);
      std::string descr;
      while (descr.size() < 400) descr += "Фильтры по суммам, каналам и повторам; ставки по системе. ";
      script.bind(1, i)
          .bind(2, appId)
          .bind(3, "Автор " + std::to_string(i % 700))
          .bind(4, mail)
          .bind(5, caseKey(mail))
          .bind(6, i % 3 == 0 ? 1 : 0)
          .bind(7, mine && i % 1000 == 0 ? 0 : 1)
          .bind(8, kNow - i * 60)
          .bind(9, i % 50);
      if (i % 4 == 0) {
        script.bindNull(10);
      } else {
        script.bind(10, kNow - i * 30);
      }
      script.bind(11, title).bind(12, descr).run();
      db_->prepare("INSERT INTO script_texts(id, body) VALUES(?1, 'NUMS;1')").bind(1, i).run();
    }
    Statement& rating = db_->prepare(
        "INSERT INTO ratings(script_id, key_hash, value, name, app_guid, app_ver, notes, created) "
        "VALUES(?1, ?2, ?3, 'Оценщик', ?4, '1.0.0', '', ?5)");
    for (int r = 0; r < kRaters; ++r) {
      const std::string key = keyHash(r == 0 ? requesterKey() : raterKey(r));
      for (int k = 0; k < kRatingsPerRater; ++k) {
        rating.bind(1, (r * 37 + k * 199) % kScripts + 1)
            .bindBlob(2, key)
            .bind(3, k % 17 == 0 ? -1 : 1 + static_cast<int>(random() % 5))  // some hidden marks
            .bind(4, appId)
            .bind(5, kNow)
            .run();
        rating.reset();  // the statement is used again without prepare
      }
    }
    tx.commit();
  }

  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
};

FilledCatalogue& catalogueFile() {
  static FilledCatalogue c;
  return c;
}

void BM_ScriptListReply(benchmark::State& state) {
  Database& db = catalogueFile().db();
  const RequestFields fields(Form{{"fltid", "0"}, {"hwdid", requesterKey()}});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string reply = listScripts(db, fields, kNow);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScriptListReply)->Unit(benchmark::kMillisecond);

void BM_BareSelectOfTheSameRows(benchmark::State& state) {
  Database& db = catalogueFile().db();
  std::int64_t rows = 0;
  for (auto _ : state) {
    Statement& st = db.prepare(
        "SELECT id, app_guid, app_ver, author, mail, lcid, universal, public, created, rating_sum, rating_cnt, "
        "downloads, last_download, title, descr FROM scripts ORDER BY created DESC, id DESC");
    std::size_t touched = 0;
    rows = 0;
    while (st.step()) {
      ++rows;
      for (int c : {1, 2, 3, 4, 13, 14}) touched += st.text(c).size();
      for (int c : {0, 5, 6, 7, 8, 9, 10, 11, 12}) touched += static_cast<std::size_t>(st.integer(c));
    }
    benchmark::DoNotOptimize(touched);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
