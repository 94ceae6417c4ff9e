#pragma once
// A failed request: the HTTP status when the server answered with an error (400 and above),
// 0 for failures below HTTP (name resolution, connection, time-out, decoding, writing the file).

#include <string>

#include "base/error.h"

namespace tombaro::net {

class HttpError : public Error {
 public:
  HttpError(int status, const std::string& message) : Error(message), status_(status) {}
  int status() const { return status_; }
  bool notFound() const { return status_ == 404; }

 private:
  int status_;
};

}  // namespace tombaro::net
