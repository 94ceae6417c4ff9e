#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: a thread accepts connections one at a time,
// reads each request and answers with what the handler returns (one request per connection).
// It also answers requests in the proxy form ("GET http://host/path HTTP/1.1"), so it can stand in
// for a proxy server. Given a certificate it speaks HTTPS (TLS 1.2 or newer) instead.

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace tombaro::test {

struct TestCertificate;

struct TestRequest {
  std::string method;
  std::string target;  // as sent: "/path?query", or "http://host:port/path" through a proxy
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The value of a header (case-insensitive name); empty when absent.
  std::string header(const std::string& name) const;
};

struct TestResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  bool noAnswer = false;  // keep the connection open and never answer

  static TestResponse ok(std::string body) {
    TestResponse r;
    r.body = std::move(body);
    return r;
  }
  static TestResponse status404() { return {404, "Not Found", {}, "<html>not found</html>"}; }
};

class HttpTestServer {
 public:
  using Handler = std::function<TestResponse(const TestRequest&)>;

  explicit HttpTestServer(Handler handler);
  // An HTTPS server with this certificate and key (support/test_certificate.h).
  HttpTestServer(Handler handler, const TestCertificate& certificate);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (or "https://...") followed by `path`.
  std::string url(const std::string& path = "") const;
  // Every request received so far, in order.
  std::vector<TestRequest> requests() const;

  // A port on 127.0.0.1 where nothing listens (connections are refused).
  static int closedPort();

 private:
  void serve();
  struct Connection;
  void handle(Connection& connection);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<TestRequest> requests_;
  std::vector<Connection> silentConnections_;
  SSL_CTX* tls_ = nullptr;
  std::thread thread_;
};

// Compresses with gzip (format "gzip") or zlib-wrapped deflate ("deflate").
std::string compressBody(const std::string& data, const std::string& format);

}  // namespace tombaro::test
