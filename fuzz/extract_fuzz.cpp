// Marker extraction and the results page: any page and markers give a result, the consuming forms
// only ever take from the front, and the loops over a page end.

#include "archive/download_page.h"
#include "fuzz_check.h"
#include "base/error.h"
#include "util/extract.h"

using namespace tombaro;
using fuzz::check;

namespace {
// The input as "open\0close\0text": markers first, then the text they are looked for in.
struct Parts {
  std::string_view open, close, text;
};
Parts split(std::string_view in) {
  Parts p;
  const auto a = in.find('\0');
  if (a == std::string_view::npos) return {"<li>", "</li>", in};
  p.open = in.substr(0, a);
  const auto b = in.find('\0', a + 1);
  if (b == std::string_view::npos) return {p.open, "", in.substr(a + 1)};
  p.close = in.substr(a + 1, b - a - 1);
  p.text = in.substr(b + 1);
  return p;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = fuzz::asText(data, size);
  try {
    parseResultsPage(in);
  } catch (const Error&) {
    // a broken page is a failure the download reports
  }
  const Parts p = split(in);
  for (MissingClose mode : {MissingClose::Strict, MissingClose::Lenient, MissingClose::ToEnd}) {
    try {
      extractBetween(p.text, p.open, p.close, mode);
      extractNested(p.text, p.open, p.close, p.close, p.open, mode);
      std::string rest(p.text);
      for (std::size_t steps = 0;; ++steps) {
        check(steps <= p.text.size() + 1, "consuming ends");
        const std::size_t before = rest.size();
        const std::string piece = extractBetweenAndConsume(rest, p.open, p.close, mode);
        check(rest.size() <= before && p.text.ends_with(rest), "consuming takes from the front");
        if (piece.empty() || rest.size() == before) break;
      }
    } catch (const Error&) {
      // strict mode: a missing closing marker
    }
  }
  std::string rest(p.text);
  for (std::size_t steps = 0; !rest.empty(); ++steps) {
    check(steps <= p.text.size() + 1, "walking from marker to marker ends");
    const std::size_t before = rest.size();
    extractToNextMarker(rest, p.open);
    check(p.text.ends_with(rest), "the walk takes from the front");
    if (rest.size() == before) break;
  }
  unquote(p.text);
  return 0;
}
