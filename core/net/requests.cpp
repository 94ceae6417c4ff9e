/*
 * Each function makes a one-off client without cookies or a proxy, runs a single request and
 * discards the client.
 */
#include "net/requests.h"

namespace tombaro::net {

std::string getText(const std::string& url, bool followRedirects, Host* host, const HttpTimeouts& timeouts) {
  HttpClient client({followRedirects, false, timeouts}, host);
  return client.get(url);
}

std::string postForm(const std::string& url, const FormFields& fields, bool followRedirects, Host* host,
                     const HttpTimeouts& timeouts) {
  HttpClient client({followRedirects, false, timeouts}, host);
  return client.postForm(url, fields);
}

void getFile(const std::string& url, const std::filesystem::path& target, Host* host, const HttpTimeouts& timeouts) {
  // File downloads always follow redirects.
  HttpClient client({true, false, timeouts}, host);
  client.getFile(url, target);
}

}  // namespace tombaro::net
