#pragma once
// The fields of one request, read with the checks every field shares: present, a whole number in
// range, C escapes undone into valid UTF-8. Every failure is a Refusal naming the field.

#include <cstdint>
#include <string>
#include <string_view>

#include "form.h"

namespace tombaro::server {

class RequestFields {
 public:
  explicit RequestFields(Form form) : form_(std::move(form)) {}

  bool has(std::string_view name) const { return form_.find(name) != form_.end(); }
  // The value as posted (after percent-decoding).
  const std::string& raw(std::string_view name) const;
  // A decimal whole number (an optional "-", then digits and nothing else) from min to max.
  std::int64_t integer(std::string_view name, std::int64_t min, std::int64_t max) const;
  // A C-escaped text, unescaped; it must be UTF-8.
  std::string escaped(std::string_view name) const;
  // The same for a field that may be left out (then "").
  std::string escapedOrEmpty(std::string_view name) const;

 private:
  Form form_;
};

}  // namespace tombaro::server
