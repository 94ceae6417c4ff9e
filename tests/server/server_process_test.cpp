// The server as a process: HTTP statuses, restart, write limit, TLS, signals, administration.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "server/catalogue_fixture.h"
#include "support/test_certificate.h"

namespace tombaro::test {
namespace {

namespace refusals = server::refusals;

// An unknown path gets 404 whatever the method, and a known path asked by GET gets 405. A body
// over --max-body is answered with HTTP status 413, while a small request to the same server still
// gets 200.
TEST_F(CatalogueTest, HttpStatusesOutsideTheProtocol) {
  EXPECT_EQ(client.get(catalogue::kScriptListPath).status, 405);
  EXPECT_EQ(client.get("/scripts/other.php").status, 404);
  EXPECT_EQ(client.post("/scripts/other.php", {{"a", "b"}}).status, 404);
  EXPECT_EQ(client.post("/", {}).status, 404);

  TempDir small;
  // The body limit is a start-up option, so it needs a second server on its own database.
  CatalogueServer limited(small / "c.db", {"--max-body", "1000"});
  CatalogueClient limitedClient(limited.url());
  EXPECT_EQ(limitedClient.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {.text = std::string(2000, 'x')})).status,
            413);
  EXPECT_EQ(limitedClient.post(catalogue::kScriptListPath, Fields{{"fltid", "1"}} + ivan.identity()).status, 200);
}

// The download before the snapshot makes the comparison cover a nonzero download count and a
// last-download time, as well as the rating.
TEST_F(CatalogueTest, RestartKeepsEverything) {
  const std::int64_t script = publish(ivan);
  const std::int64_t system = saveSystem(ivan);
  ASSERT_EQ(rate(olga, script, 4, "хорошо").single("res_code"), "0");
  client.post(catalogue::kScriptGetPath, {{"scr_id", std::to_string(script)}});
  const auto before = scripts(olga);
  const auto systemsBefore = systems(olga);
  // The second server opens the same file only after the first has exited with status 0.
  ASSERT_EQ(server.stop(), 0);

  CatalogueServer again(server.database());
  CatalogueClient client2(again.url());
  const Posted list = client2.post(catalogue::kScriptListPath, Fields{{"fltid", "1"}} + olga.identity());
  EXPECT_EQ(list.rows(), before);
  const Posted sys = client2.post(catalogue::kSystemListPath, Fields{{"comblen", "6"}, {"maxnums", "49"}} + olga.identity());
  EXPECT_EQ(sys.rows(), systemsBefore);
  // Ownership survives too: the author still edits, the other key still cannot.
  EXPECT_EQ(client2.post(catalogue::kScriptPutPath, putScriptFields(ivan, script, {.title = "Новое"})).single("id_scripts"),
            std::to_string(script));
  EXPECT_EQ(client2.post(catalogue::kSystemPutPath, putSystemFields(olga, system, {}, true)).error(),
            refusals::notYourSystem());
}

// With a limit of three, the publish, the refused publish and the first rating use up the limit.
// The second rating and a script download are then refused, while the list still answers.
TEST(CatalogueServerProcess, WritesAndFailedLookUpsAreLimitedPerAddress) {
  TempDir dir;
  CatalogueServer server(dir / "c.db", {"--write-limit", "3"});
  CatalogueClient client(server.url());
  const Installation ivan = Installation::make("Иван", "ivan@example.com");
  const Posted first = client.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {}));
  const std::string id = first.single("id_scripts");
  // A refused write counts as well.
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {.title = ""})).error(),
            refusals::badLength("scr_title", 1, 64));
  EXPECT_EQ(client.post(catalogue::kScriptRatePath, rateFields(ivan, std::stoll(id), -1)).single("res_code"), "0");
  EXPECT_EQ(client.post(catalogue::kScriptRatePath, rateFields(ivan, std::stoll(id), 0)).error(),
            refusals::tooManyRequests());
  // Look-ups are refused too; lists are not.
  EXPECT_EQ(client.post(catalogue::kScriptGetPath, {{"scr_id", id}}).error(), refusals::tooManyRequests());
  EXPECT_EQ(client.post(catalogue::kScriptListPath, Fields{{"fltid", "0"}} + ivan.identity()).rows().size(), 1u);

  // Look-ups that lead nowhere count: two failures use up a limit of two.
  CatalogueServer lookups(dir / "d.db", {"--write-limit", "2"});
  CatalogueClient client2(lookups.url());
  const std::string known = client2.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {})).single("id_scripts");
  // (the publish was one write: one failed look-up is left)
  EXPECT_EQ(client2.post(catalogue::kScriptGetPath, {{"scr_id", "7"}}).error(), refusals::scriptNotFound(7));
  // The id exists, but the limit is refused before any look-up is made.
  EXPECT_EQ(client2.post(catalogue::kScriptGetPath, {{"scr_id", known}}).error(), refusals::tooManyRequests());

  CatalogueServer unlimited(dir / "e.db", {"--write-limit", "0"});
  CatalogueClient client3(unlimited.url());
  // With limit zero, forty failed look-ups in a row all get the not-found refusal and never the
  // rate refusal.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(client3.post(catalogue::kSystemGetPath, {{"sys_id", "9"}}).error(), refusals::systemNotFound(9));
}

TEST(CatalogueServerProcess, TheForwardedAddressCountsOnlyWhenAsked) {
  TempDir dir;
  const Installation ivan = Installation::make("Иван", "ivan@example.com");
  for (const bool asked : {false, true}) {
    std::vector<std::string> args = {"--write-limit", "1"};
    if (asked) args.push_back("--forwarded-for");
    // Each run gets its own database file, so the runs share no entries.
    CatalogueServer server(dir / (asked ? "a.db" : "b.db"), args);
    CatalogueClient client(server.url());
    // Two users behind a proxy on this machine: one write each when the proxy's header counts.
    client.setHeader("X-Forwarded-For", "192.0.2.1");
    EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {.title = "Первый"})).error(), "") << asked;
    client.setHeader("X-Forwarded-For", "192.0.2.2");
    EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {.title = "Второй"})).error(),
              asked ? "" : refusals::tooManyRequests())
        << asked;
    EXPECT_EQ(server.log().find("192.0.2.") != std::string::npos, asked) << server.log();
  }
}

// The client given the certificate path trusts it, and the server's URL turns to https. A client
// without it gets a negative status, meaning no HTTP reply at all.
TEST(CatalogueServerProcess, ServesOverTlsWithACertificate) {
  TempDir dir;
  const auto [cert, key] = makeTestCertificate(dir.path());
  CatalogueServer server(dir / "c.db", {"--tls-cert", cert.string(), "--tls-key", key.string()});
  ASSERT_TRUE(server.url().starts_with("https://127.0.0.1:")) << server.url();
  CatalogueClient client(server.url(), cert.string());
  const Installation ivan = Installation::make("Иван", "ivan@example.com");
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, -1, {})).error(), "");
  EXPECT_EQ(client.post(catalogue::kScriptListPath, Fields{{"fltid", "1"}} + ivan.identity()).rows().size(), 1u);
  // A client that does not trust the certificate gets no answer.
  CatalogueClient stranger(server.url());
  EXPECT_LT(stranger.post(catalogue::kScriptListPath, Fields{{"fltid", "1"}} + ivan.identity()).status, 0);
}

// Each signal gets a fresh server on the same file, and a request first proves that it was
// serving. waitFor returns -1 for a death by signal, so status 0 means the server handled the
// signal itself and exited normally.
TEST(CatalogueServerProcess, StopSignalsEndItWithStatusZero) {
  TempDir dir;
  for (int number : {SIGTERM, SIGINT}) {
    CatalogueServer server(dir / "c.db");
    CatalogueClient client(server.url());
    const Installation ivan = Installation::make("Иван", "ivan@example.com");
    EXPECT_EQ(client.post(catalogue::kScriptListPath, Fields{{"fltid", "1"}} + ivan.identity()).status, 200);
    server.signal(number);
    EXPECT_EQ(server.stop(), 0) << number;
  }
  // Right after the start, before any request.
  CatalogueServer early(dir / "c.db");
  // The server must also exit cleanly on SIGTERM before it has served anything.
  EXPECT_EQ(early.stop(), 0);
}

// Twelve threads each publish five scripts through their own client, and the mutex guards only the
// shared id set. Sixty distinct ids show that no two concurrent saves got the same id, and a new
// installation's list then sees all sixty.
TEST(CatalogueServerProcess, ServesManyConnectionsAtOnce) {
  TempDir dir;
  CatalogueServer server(dir / "c.db");
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::set<std::string> ids;
  for (int t = 0; t < 12; ++t) {
    threads.emplace_back([&, t] {
      CatalogueClient client(server.url());
      const Installation who = Installation::make("Автор " + std::to_string(t), "a" + std::to_string(t) + "@x.org");
      for (int i = 0; i < 5; ++i) {
        const Posted r = client.post(catalogue::kScriptPutPath,
                                     putScriptFields(who, -1, {.title = std::to_string(t) + "-" + std::to_string(i)}));
        std::lock_guard lock(mutex);
        ids.insert(r.single("id_scripts"));
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ids.size(), 60u);
  CatalogueClient client(server.url());
  EXPECT_EQ(client.post(catalogue::kScriptListPath, Fields{{"fltid", "0"}} + Installation::make("x", "x@y").identity())
                .rows()
                .size(),
            60u);
}

// Status 1 marks a failure while starting (database, certificate, listening address). Status 2
// marks a bad command line. Each case also looks for a fragment of the message.
TEST(CatalogueServerProcess, RefusesToStartOnBadSettings) {
  TempDir dir;
  // This file exists but holds text, not a database.
  std::ofstream(dir / "text.db") << "no database here\n";
  const std::string db = (dir / "c.db").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"serve", "--db", (dir / "text.db").string(), "--listen", "127.0.0.1:0"}, 1, "not a database"},
      {{"serve", "--db", db, "--listen", "127.0.0.1:0", "--tls-cert", "/nonexistent.pem", "--tls-key", "/x.pem"},
       1, "cannot load the certificate"},
      {{"serve", "--db", db, "--listen", "256.1.1.1:0"}, 1, "cannot listen"},
      {{"serve", "--db", db, "--tls-cert", "a.pem"}, 2, "go together"},
      {{"serve", "--db", db, "--listen", "127.0.0.1"}, 2, "HOST:PORT"},
      {{"serve", "--db", db, "--write-limit", "-1"}, 2, "--write-limit"},
      {{"serve"}, 2, "--db FILE is required"},
      {{"publish", "--db", db}, 2, "unknown command"},
      {{"remove", "--db", db, "script"}, 2, "wrong number of arguments"},
  };
  // runCatalogue sends standard output and standard error into one pipe, so the message may come
  // on either.
  for (const auto& c : cases) {
    const CatalogueRun run = runCatalogue(c.args);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

// The commands run as separate processes on the live server's database file while it keeps
// serving.
TEST_F(CatalogueTest, AdministrationCommands) {
  const std::string db = server.database().string();
  const std::int64_t script = publish(ivan);
  const std::int64_t system = saveSystem(ivan);
  ASSERT_EQ(rate(olga, script, 5).single("res_code"), "0");

  // Moderation: the entry goes with its ratings; a second removal finds nothing.
  EXPECT_EQ(runCatalogue({"remove", "--db", db, "script", std::to_string(script)}).status, 0);
  EXPECT_EQ(runCatalogue({"remove", "--db", db, "system", std::to_string(system)}).status, 0);
  EXPECT_TRUE(scripts(olga, 0).empty());
  EXPECT_TRUE(systems(olga).empty());
  // Reading the file directly shows that removing the script also removed olga's rating of it.
  EXPECT_EQ(CatalogueFile(server.database()).count("ratings"), 0);
  const CatalogueRun again = runCatalogue({"remove", "--db", db, "script", std::to_string(script)});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("no script"), std::string::npos);
  EXPECT_EQ(runCatalogue({"remove", "--db", (server.database().parent_path() / "missing.db").string(), "script", "1"}).status, 1);

  // A user with a new installation (new key) gets the e-mail back once it is freed.
  const std::int64_t mine = publish(ivan, {.title = "Моё"});
  // A fresh key with the same name and mail cannot edit, because the mail is still bound to ivan's
  // old key.
  Installation ivanReinstalled = Installation::make(ivan.name, ivan.mail);
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivanReinstalled, mine, {})).error(),
            refusals::mailOfAnotherKey());
  // The mail matches in upper case, so case is ignored. A second reset finds nothing to free and
  // returns 1. After the reset the new key claims the mail, and the old key is the one refused.
  EXPECT_EQ(runCatalogue({"owner-reset", "--db", db, "IVAN@example.com"}).status, 0);
  EXPECT_EQ(runCatalogue({"owner-reset", "--db", db, "IVAN@example.com"}).status, 1);
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivanReinstalled, mine, {.title = "Моё"})).single("id_scripts"),
            std::to_string(mine));
  EXPECT_EQ(client.post(catalogue::kScriptPutPath, putScriptFields(ivan, mine, {})).error(), refusals::mailOfAnotherKey());

  // Programs: a bad id or name is refused; a new database knows this program.
  EXPECT_EQ(runCatalogue({"app-add", "--db", db, "nope", "Name"}).status, 1);
  // Besides a malformed id, a name holding markup and a blank name are each refused with status 1.
  EXPECT_EQ(runCatalogue({"app-add", "--db", db, "{0A1B2C3D-0000-4000-8000-00000000ABCD}", "<b>"}).status, 1);
  EXPECT_EQ(runCatalogue({"app-add", "--db", db, "{0A1B2C3D-0000-4000-8000-00000000ABCD}", " "}).status, 1);
}

}  // namespace
}  // namespace tombaro::test
