/*
 * Runs the catalogue as an HTTP or HTTPS server. serve blocks the stop signals, opens the database
 * pool, and builds the Catalogue and the server. route then installs one POST handler for every
 * path, plus refusals for the other methods. Each POST body goes to Catalogue::post, and every
 * request ends in one RequestLog line. A separate thread waits for SIGTERM or SIGINT and stops the
 * server, while listen_after_bind blocks the calling thread until then.
 */
#include "serve.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <ostream>
#include <thread>

#include "catalogue.h"
#include "refusal.h"
#include "reply.h"
#include "base/text.h"

namespace tombaro::server {

namespace {

// The number of threads in the pool that httplib hands connections to.
constexpr int kWorkers = 64;         // connections served at once
constexpr time_t kReadTimeoutSeconds = 10;
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr const char* kReplyType = "text/plain; charset=utf-8";

// Matches loopback in IPv4 (any 127. address), in IPv6 (::1) and in IPv4-mapped IPv6 form.
bool isLoopback(std::string_view address) {
  return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// The media type of a Content-Type header: what stands before ";", trimmed, in lower case.
std::string mediaType(std::string_view header) { return toLowerAscii(trimView(header.substr(0, header.find(';')))); }

std::string serverUrl(bool tls, const std::string& host, int port) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return std::string(tls ? "https://" : "http://") + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

class RequestLog {
 public:
  explicit RequestLog(std::ostream& out) : out_(out) {}
  // The line holds the time, address, path, status and any refusal text, separated by tabs. It is
  // built before the lock so only the stream write is serialised, and endl flushes each line.
  void write(const std::string& address, const std::string& path, const Answer& answer) {
    const std::string line = formatUtc(std::time(nullptr)) + "\t" + address + "\t" + path + "\t" +
                             std::to_string(answer.status) + (answer.refusal.empty() ? "" : "\t" + answer.refusal);
    std::lock_guard lock(mutex_);
    out_ << line << std::endl;
  }

 private:
  std::ostream& out_;
  std::mutex mutex_;
};

// Posts are read through a content reader: httplib's own reading of form bodies stops at 8 KiB.
// A body over the size limit gets 413 from the reader.
void route(httplib::Server& http, Catalogue& catalogue, RequestLog& log, bool forwardedFor) {
  // forwardedFor is copied: the handler outlives this function.
  http.Post(".*", [&catalogue, &log, forwardedFor](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    const std::string address =
        clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"), forwardedFor);
    Answer answer;
    // A post with no Content-Type is read as a form. A declared other type is answered without
    // reading the body: 200 with a bad-form refusal on a catalogue path, 404 elsewhere.
    if (req.has_header("Content-Type") && mediaType(req.get_header_value("Content-Type")) != kFormType) {
      // Some other body (a multipart one, say) is not read at all.
      answer = Catalogue::knows(req.path) ? Answer{200, Reply::refusal(refusals::badForm()), refusals::badForm()}
                                          : Answer{404, "Not Found\n", {}};
      // The unread body is still on the connection, so the connection is closed rather than kept
      // for another request.
      res.set_header("Connection", "close");
    } else {
      std::string body;
      if (!reader([&](const char* data, std::size_t size) {
            body.append(data, size);
            return true;
          })) {
        // A status of 400 or more already set by the reader (413 for an oversized body) is kept,
        // and any other read failure becomes 400. The catalogue is not called then.
        if (res.status < 400) res.status = 400;
        log.write(address, req.path, {res.status, {}, {}});
        return;
      }
      answer = catalogue.post(req.path, body, address);
    }
    log.write(address, req.path, answer);
    res.status = answer.status;
    res.body = std::move(answer.body);  // set_content would copy a long list
    res.set_header("Content-Type", kReplyType);
  });
  // Every other method: 405 on the catalogue's paths, 404 elsewhere.
  const auto refuseMethod = [](const httplib::Request& req, httplib::Response& res) {
    // A catalogue path answers 405 with Allow: POST; any other path answers 404.
    const bool known = Catalogue::knows(req.path);
    res.status = known ? 405 : 404;
    if (known) res.set_header("Allow", "POST");
    res.set_content(known ? "Method Not Allowed\n" : "Not Found\n", kReplyType);
  };
  http.Get(".*", refuseMethod);
  http.Put(".*", refuseMethod);
  http.Patch(".*", refuseMethod);
  http.Delete(".*", refuseMethod);
  http.Options(".*", refuseMethod);
}

// Binds the port; -1 when it cannot.
int bindPort(httplib::Server& http, const ServeOptions& options) {
  // Port 0 lets httplib choose a free port and returns it, so the printed URL shows the port
  // really bound.
  if (options.port == 0) return http.bind_to_any_port(options.host);
  return http.bind_to_port(options.host, options.port) ? options.port : -1;
}

}  // namespace

std::string clientAddress(const std::string& peer, const std::string& forwardedHeader, bool forwardedFor) {
  // Without forwardedFor, or when the peer is not on this machine, the header is ignored and the
  // peer's own address is used.
  if (!forwardedFor || !isLoopback(peer)) return peer;
  const std::size_t comma = forwardedHeader.rfind(',');
  const std::string last = trim(comma == std::string::npos ? forwardedHeader : forwardedHeader.substr(comma + 1));
  return last.empty() ? peer : last;
}

int serve(const ServeOptions& options, std::ostream& out, std::ostream& log) {
  // The stop signals are taken by one thread with sigwait; every thread made from here on
  // inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before any thread exists, so every later thread inherits the mask and the signals stay
  // pending until the stopper's sigwait takes them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a closed socket then fails with an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<DatabasePool> pool;
  try {
    pool = std::make_unique<DatabasePool>(options.database);
  } catch (const DatabaseError& e) {
    log << "tombaro-catalogue: " << e.what() << std::endl;
    return 1;
  }
  Catalogue catalogue(*pool, options.writesPerMinute);
  RequestLog requestLog(log);

  const bool tls = !options.tlsCertificate.empty();
  std::unique_ptr<httplib::Server> http;
  if (tls) {
    auto https = std::make_unique<httplib::SSLServer>(options.tlsCertificate.c_str(), options.tlsKey.c_str());
    // TLS versions below 1.2 are refused. A server that failed to load is left to the check below.
    if (https->is_valid()) SSL_CTX_set_min_proto_version(https->ssl_context(), TLS1_2_VERSION);
    http = std::move(https);
  } else {
    http = std::make_unique<httplib::Server>();
  }
  if (!http->is_valid()) {
    log << "tombaro-catalogue: cannot load the certificate " << options.tlsCertificate << " with the key "
        << options.tlsKey << std::endl;
    return 1;
  }
  http->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // Each read and write on a connection may wait at most ten seconds.
  http->set_read_timeout(kReadTimeoutSeconds, 0);
  http->set_write_timeout(kReadTimeoutSeconds, 0);
  http->set_payload_max_length(options.maxBody);
  route(*http, catalogue, requestLog, options.forwardedFor);

  const int port = bindPort(*http, options);
  if (port < 0) {
    log << "tombaro-catalogue: cannot listen on " << options.host << ":" << options.port << std::endl;
    return 1;
  }
  out << "listening\t" << serverUrl(tls, options.host, port) << std::endl;

  std::atomic<bool> listenEnded{false}, signalled{false};
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    signalled = true;
    // A signal that comes before the server runs must still stop it.
    while (!listenEnded && !http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    http->stop();
  });
  const bool listened = http->listen_after_bind();
  listenEnded = true;
  // When listen ends without a signal, SIGTERM is sent to the stopper thread itself. Because it is
  // blocked, that thread's sigwait takes it, stops the server, and lets join return.
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return listened || signalled ? 0 : 1;
}

}  // namespace tombaro::server
