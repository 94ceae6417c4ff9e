#pragma once
// The program's failure type: a message (UTF-8) meant for the user.

#include <stdexcept>
#include <string>

namespace tombaro {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A text that does not convert to the expected type (number, date, combination).
class ConvertError : public Error {
 public:
  using Error::Error;
};

}  // namespace tombaro
