#pragma once
// "tombaro-catalogue serve": the catalogue over HTTP (or HTTPS with a certificate) until SIGTERM
// or SIGINT.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace tombaro::server {

struct ServeOptions {
  std::filesystem::path database;
  std::string host = "127.0.0.1";
  int port = 8080;                 // 0: any free port
  std::filesystem::path tlsCertificate;  // PEM; both or neither
  std::filesystem::path tlsKey;
  int writesPerMinute = 30;        // per address; 0: no limit
  std::size_t maxBody = 8u << 20;  // larger bodies get 413
  bool forwardedFor = false;       // behind a reverse proxy on this machine: see clientAddress
};

// Prints "listening<TAB>URL" on `out` once the port is bound, logs one line per request on `log`,
// and returns the exit status: 0 after a stop signal, 1 when it cannot start.
int serve(const ServeOptions& options, std::ostream& out, std::ostream& log);

// The address a request is counted under: the peer's, or with forwardedFor and a loopback peer
// the last address of its X-Forwarded-For header (the one the local proxy added).
std::string clientAddress(const std::string& peer, const std::string& forwardedHeader, bool forwardedFor);

}  // namespace tombaro::server
