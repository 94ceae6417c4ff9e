/*
 * Runs a loopback test server. The constructor binds a socket on a port the system picks and
 * starts a thread in serve, which polls every 20 ms for a connection until the destructor sets
 * stop_. Each connection is served to its end on that thread: a TLS handshake first when a context
 * exists, then handle parses the request, records it under mutex_ for requests() and answers once
 * with Connection: close. Connections whose response asks for no answer stay open in
 * silentConnections_ until the destructor closes them after joining the thread. compressBody
 * stands apart and deflates a whole body in one call.
 */
#include "support/http_test_server.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "support/test_certificate.h"

namespace tombaro::test {

namespace {

// Compares byte by byte after tolower, so "content-length" matches "Content-Length"; strings of
// different lengths never match.
bool iequals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int listenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

// One accepted connection, plain or TLS.
struct HttpTestServer::Connection {
  int fd = -1;
  SSL* ssl = nullptr;

  // Reads what arrives within one second; false when the peer closed or stayed silent.
  bool readMore(std::string& buffer) {
    // Bytes OpenSSL has already decrypted are invisible to poll on the socket, so poll runs only
    // when none are pending; otherwise such data would wait out the one-second limit.
    if (!ssl || SSL_pending(ssl) == 0) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 1000) <= 0) return false;
    }
    char chunk[4096];
    const ssize_t n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  void sendAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      // Loops because one write may take only part of the data; a failed write just stops sending.
      // Plain sends use MSG_NOSIGNAL, so a vanished client gives an error instead of SIGPIPE.
      const ssize_t n = ssl ? SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent))
                            : ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  // Shutting down the write side before close lets the client see end-of-stream right after the
  // response.
  void close() {
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ssl = nullptr;
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }
};

std::string TestRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (iequals(k, name)) return v;
  return {};
}

// The thread starts last, because serve reads listenFd_ and port_.
HttpTestServer::HttpTestServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = listenOnLoopback(port_);
  thread_ = std::thread([this] { serve(); });
}

HttpTestServer::HttpTestServer(Handler handler, const TestCertificate& certificate) : handler_(std::move(handler)) {
  std::signal(SIGPIPE, SIG_IGN);  // a client gone mid-answer must not end the test
  tls_ = SSL_CTX_new(TLS_server_method());
  if (!tls_ || SSL_CTX_set_min_proto_version(tls_, TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate_chain_file(tls_, certificate.cert.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(tls_, certificate.key.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("the test server cannot use the certificate");
  listenFd_ = listenOnLoopback(port_);
  thread_ = std::thread([this] { serve(); });
}

// Joining the thread before closing the silent connections keeps serve from adding to
// silentConnections_ meanwhile; serve sees stop_ within one 20 ms poll, after finishing any
// connection it is handling.
HttpTestServer::~HttpTestServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  for (Connection& c : silentConnections_) c.close();
  ::close(listenFd_);
  if (tls_) SSL_CTX_free(tls_);
}

std::string HttpTestServer::url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<TestRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Binds a port and closes it at once, so the number was free a moment ago and nothing listens on
// it now.
int HttpTestServer::closedPort() {
  int port = 0;
  const int fd = listenOnLoopback(port);
  ::close(fd);
  return port;
}

void HttpTestServer::serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    Connection connection{::accept(listenFd_, nullptr, nullptr)};
    if (connection.fd < 0) continue;
    if (tls_) {
      // A client that does not trust the certificate ends the handshake: nothing to answer.
      const timeval limit{2, 0};
      ::setsockopt(connection.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      connection.ssl = SSL_new(tls_);
      SSL_set_fd(connection.ssl, connection.fd);
      if (SSL_accept(connection.ssl) != 1) {
        connection.close();
        continue;
      }
    }
    handle(connection);
  }
}

void HttpTestServer::handle(Connection& connection) {
  std::string buffer;
  std::size_t headerEnd;
  // Reads until the blank line that ends the head; a client that closes or stays silent for a
  // second before then gets no answer and is not recorded.
  while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos)
    if (!connection.readMore(buffer)) {
      connection.close();
      return;
    }
  TestRequest request;
  const std::string head = buffer.substr(0, headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  // The method is everything before the first space, the target everything between the first and
  // last space: "GET /a?b HTTP/1.1" gives "GET" and "/a?b", and a proxy-form target stays whole.
  const auto sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
  request.method = requestLine.substr(0, sp1);
  request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
  // Header lines follow the request line. Each splits at its first colon, with leading spaces
  // dropped from the value; a line without a colon is skipped. Names keep their case, and repeated
  // names are all kept.
  std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(pos, end - pos);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      request.headers.emplace_back(line.substr(0, colon), value);
    }
    pos = end + 2;
  }
  // A missing or non-numeric Content-Length gives 0, so the body is only what arrived with the
  // head. Otherwise reading goes on until `length` bytes are in or the client falls silent.
  const std::size_t length = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
  request.body = buffer.substr(headerEnd + 4);
  while (request.body.size() < length && connection.readMore(request.body)) {
  }
  {
    // Recorded before the handler runs, so requests() also lists requests that never get an
    // answer.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  const TestResponse response = handler_(request);
  if (response.noAnswer) {
    // The stored copy keeps the socket and TLS state open; only the destructor closes them.
    silentConnections_.push_back(connection);
    return;
  }
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
  for (const auto& [k, v] : response.headers) out += k + ": " + v + "\r\n";
  // The length is counted from the body itself. Any Content-Length or Connection header from the
  // handler is sent in addition to these.
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  out += response.body;
  connection.sendAll(out);
  connection.close();
}

std::string compressBody(const std::string& data, const std::string& format) {
  z_stream z{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer; MAX_WBITS alone gives the
  // zlib wrapper, used for any format other than "gzip".
  const int windowBits = format == "gzip" ? 16 + MAX_WBITS : MAX_WBITS;
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound is the most the output can need, so a single Z_FINISH call fits everything; the
  // string is then cut to total_out.
  std::string out(deflateBound(&z, data.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace tombaro::test
