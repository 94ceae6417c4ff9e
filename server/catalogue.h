#pragma once
// The catalogue's requests without the HTTP around them: a form body posted to a path by an
// address gives a status and a reply text. Safe to call from several threads at once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "database_pool.h"
#include "write_limit.h"

namespace tombaro::server {

struct Answer {
  int status = 200;     // 200, or 404 for an unknown path, 500 when the database fails
  std::string body;
  std::string refusal;  // the refusal text when the request was refused, else empty
};

class Catalogue {
 public:
  using Clock = std::function<std::int64_t()>;  // Unix time in seconds

  Catalogue(DatabasePool& pool, int writesPerMinute, Clock clock = nullptr);

  Answer post(std::string_view path, std::string_view body, const std::string& address);
  // True for the nine request paths.
  static bool knows(std::string_view path);

 private:
  DatabasePool& pool_;
  WriteLimit limit_;
  Clock clock_;
};

}  // namespace tombaro::server
