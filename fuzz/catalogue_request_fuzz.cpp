// The catalogue server's reading of a request: any body either parses as a form or is refused, and
// every field check either returns or refuses (a Refusal, nothing else). A body the server accepts
// survives the program's own form encoding unchanged, so what the program posts is what the server
// reads.

#include <functional>

#include "field_checks.h"
#include "form.h"
#include "fuzz_check.h"
#include "net/http_client.h"
#include "refusal.h"
#include "request_fields.h"

using namespace tombaro;
using namespace tombaro::server;
using fuzz::check;

namespace {
void refusedOrRead(const std::function<void()>& read) {
  try {
    read();
  } catch (const Refusal&) {
    // a refused field: the reply is an error row
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto form = parseForm(fuzz::asText(data, size));
  if (!form) return 0;

  net::FormFields fields(form->begin(), form->end());
  const auto again = parseForm(net::formEncode(fields));
  check(again && *again == *form, "a parsed form survives the program's form encoding");

  const RequestFields f(*form);
  refusedOrRead([&] { installationKey(f); });
  refusedOrRead([&] { programId(f); });
  refusedOrRead([&] { programVersion(f); });
  refusedOrRead([&] { authorName(f, "cl_name"); });
  refusedOrRead([&] { mailAddress(f); });
  refusedOrRead([&] { entryTitle(f, "scr_title", kScriptTitleMaxChars); });
  refusedOrRead([&] { description(f, "scr_descr", 0); });
  refusedOrRead([&] { ratingNotes(f); });
  refusedOrRead([&] { scriptText(f); });
  refusedOrRead([&] { webLink(f); });
  refusedOrRead([&] { checkEscapes(f, "cl_name"); });
  refusedOrRead([&] {
    const auto nums = static_cast<int>(f.integer("nums", 7, 49));
    const std::string list = systemCombinations(f, nums, f.integer("csize", 1, kSystemMaxLines));
    check(!list.empty(), "an accepted combination list has lines");
  });
  return 0;
}
