// Replies of the catalogue server: any reply gives its rows or an error; every field of a row
// reads as text, a number or an error; a time that reads writes back to the same instant, and a
// Base64 field decodes or is refused.

#include "base/error.h"
#include "fuzz_check.h"
#include "net/catalogue_request.h"
#include "util/base64.h"
#include "wheels/system_info.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<net::CatalogueRow> rows;
  try {
    rows = net::catalogueRows(std::string(fuzz::asText(data, size)));
  } catch (const Error&) {
    return 0;  // no answer, a row left open or a refusal: the request's message says so
  }
  // A field opened and never closed, or a number that does not read, is an Error the request's
  // message wraps.
  const auto guarded = [](auto read) {
    try {
      read();
    } catch (const Error&) {
    }
  };
  for (const net::CatalogueRow& row : rows) {
    for (const char* tag : {"id", "nums", "olap", "csize", "downloads", "id_systems"})
      guarded([&] { row.number(tag); });
    for (const char* tag : {"title", "descr", "clist"}) guarded([&] { base64Decode(row.field(tag)); });
    for (const char* tag : {"created", "last_download"}) {
      guarded([&] {
        const std::optional<std::int64_t> t = parseUtcTime(row.field(tag));
        if (t && *t != 0) check(parseUtcTime(utcTimeText(*t)) == t, "a time read writes back to the same instant");
      });
    }
  }
  return 0;
}
