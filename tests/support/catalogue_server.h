#pragma once
// The project's catalogue server (tombaro-catalogue, its path is the TOMBARO_CATALOGUE
// definition) for tests: started on 127.0.0.1 with a free port over a database of the test's own,
// stopped with SIGTERM at the end.
//
//   test::TempDir dir;
//   test::CatalogueServer server(dir / "catalogue.db");
//   settings: NETWORK.CatalogueSite = server.url()          // "http://127.0.0.1:PORT"
//
// The server writes one line per request to its log (log() reads it): time, address, path,
// status and the refusal text of a refused request.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tombaro::test {

class CatalogueServer {
 public:
  // Starts `tombaro-catalogue serve --db DATABASE --listen 127.0.0.1:0 ARGS...` and waits (10 s at
  // most) for its "listening<TAB>URL" line; throws std::runtime_error when it does not come.
  // The default ARGS switch the write limit off: tests write more than 30 times a minute.
  explicit CatalogueServer(std::filesystem::path database, std::vector<std::string> args = {"--write-limit", "0"});
  ~CatalogueServer();
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;

  // "http://127.0.0.1:PORT", or "https://..." when ARGS named a certificate.
  const std::string& url() const { return url_; }
  const std::filesystem::path& database() const { return database_; }
  std::string log() const;

  // Sends SIGTERM and waits for the server to end: its exit status, or -1 when a signal ended it
  // (or it had to be killed after 10 s). Later calls give the same result.
  int stop();
  // Sends the signal without waiting (see stop for the end).
  void signal(int number);

 private:
  std::filesystem::path database_;
  std::filesystem::path logFile_;
  pid_t pid_ = -1;
  std::string url_;
  int status_ = -1;
  bool stopped_ = false;
};

struct CatalogueRun {
  int status = -1;  // exit status, -1 when a signal ended it
  std::string out;  // standard output and standard error together
};
// Points a settings file at a catalogue site as one user: NETWORK.CatalogueSite,
// CATALOGUE.UserName and CATALOGUE.UserMail.
void pointAtCatalogue(const std::filesystem::path& settings, const std::string& site, const std::string& name,
                      const std::string& mail);

// Runs tombaro-catalogue with these arguments (the administration commands) to its end.
CatalogueRun runCatalogue(const std::vector<std::string>& args);

}  // namespace tombaro::test
