#pragma once
// Talks to the catalogue server the way the program's clients do: form posts with the fields in
// the protocol's order, values percent-encoded as UTF-8, texts C-escaped, replies read with the
// strict marker-pair extraction.

#include <httplib.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "util/base64.h"
#include "util/c_escape.h"
#include "util/catalogue_protocol.h"
#include "util/extract.h"

namespace tombaro::test {

using Fields = std::vector<std::pair<std::string, std::string>>;
// One reply row: its fields in the order they came.
using Row = std::vector<std::pair<std::string, std::string>>;

inline std::string percentEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

inline std::string formBody(const Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += percentEncode(name) + "=" + percentEncode(value);
  }
  return body;
}

// The rows of a reply: "<result>" by extractBetween, rows by extractBetweenAndConsume until an
// empty one; each row's fields in order (a field's value also checked to be what extractBetween
// of its tags gives, as a client reads it).
inline std::vector<Row> replyRows(const std::string& reply) {
  std::string result = extractBetween(reply, "<result>", "</result>");
  std::vector<Row> rows;
  for (std::string row; !(row = extractBetweenAndConsume(result, "<row>", "</row>")).empty();) {
    Row fields;
    for (std::size_t at = row.find('<'); at != std::string::npos; at = row.find('<', at)) {
      const std::size_t close = row.find('>', at);
      const std::string tag = row.substr(at + 1, close - at - 1);
      const std::size_t end = row.find("</" + tag + ">", close);
      if (end == std::string::npos) throw std::runtime_error("unclosed field " + tag + " in " + reply);
      const std::string value = extractBetween(row, "<" + tag + ">", "</" + tag + ">");
      if (value != row.substr(close + 1, end - close - 1)) throw std::runtime_error("field " + tag + " reads differently");
      fields.emplace_back(tag, value);
      at = end + tag.size() + 3;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

inline std::string field(const Row& row, std::string_view tag) {
  for (const auto& [name, value] : row) {
    if (name == tag) return value;
  }
  return "<missing " + std::string(tag) + ">";
}

inline std::vector<std::string> tags(const Row& row) {
  std::vector<std::string> names;
  for (const auto& f : row) names.push_back(f.first);
  return names;
}

struct Posted {
  int status = 0;
  std::string body;
  std::vector<Row> rows() const { return replyRows(body); }
  // The refusal text, or "" when the reply is no refusal.
  std::string error() const {
    const auto r = rows();
    return r.size() == 1 && !r[0].empty() && r[0][0].first == "error" ? r[0][0].second : std::string();
  }
  // The one field of a one-row reply.
  std::string single(std::string_view tag) const {
    const auto r = rows();
    return r.size() == 1 ? field(r[0], tag) : "<" + std::to_string(r.size()) + " rows: " + body + ">";
  }
};

class CatalogueClient {
 public:
  explicit CatalogueClient(const std::string& url, const std::string& caFile = "") : http_(url) {
    if (!caFile.empty()) http_.set_ca_cert_path(caFile.c_str());
    http_.set_read_timeout(10, 0);
  }
  // Sent with every later request.
  void setHeader(const std::string& name, const std::string& value) { http_.set_default_headers({{name, value}}); }
  Posted post(std::string_view path, const Fields& fields) {
    return postRaw(path, formBody(fields), "application/x-www-form-urlencoded");
  }
  Posted postRaw(std::string_view path, const std::string& body, const std::string& contentType) {
    auto res = http_.Post(std::string(path), body, contentType.c_str());
    return res ? Posted{res->status, res->body} : Posted{-static_cast<int>(res.error()), ""};
  }
  Posted get(std::string_view path) {
    auto res = http_.Get(std::string(path));
    return res ? Posted{res->status, res->body} : Posted{-static_cast<int>(res.error()), ""};
  }

 private:
  httplib::Client http_;
};

// One installation of the program: its key, the user's name and e-mail.
struct Installation {
  std::string hwdid;
  std::string name;
  std::string mail;
  std::string appid = std::string(catalogue::kProgramAppId);

  static Installation make(std::string name, std::string mail) {
    static std::mt19937_64 random(std::random_device{}());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 32; ++i) key += kHex[random() % 16];
    return {key, std::move(name), std::move(mail)};
  }

  // appid, appver, hwdid, cl_name, cl_mail, cl_lcid: the identity fields closing most requests.
  Fields identity(const std::string& author = "", int lcid = 1049) const {
    return {{"appid", appid},
            {"appver", "1.0.0"},
            {"hwdid", hwdid},
            {"cl_name", cEscape(author.empty() ? name : author)},
            {"cl_mail", cEscape(mail)},
            {"cl_lcid", std::to_string(lcid)}};
  }
};

inline Fields operator+(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string decoded(const std::string& base64) { return base64Decode(base64).value_or("<not Base64>"); }

}  // namespace tombaro::test
