// Prefetch files: bytes taken as well formed are exactly what encoding the counts writes.

#include "combs/prefetch.h"
#include "fuzz_check.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const std::optional<PrefetchData> decoded = decodePrefetch(bytes);
  if (!decoded) return 0;
  check(encodePrefetch(*decoded) == bytes, "a well-formed file encodes back to its bytes");
  check(decoded->minCount <= decoded->maxCount, "the smallest count is not above the largest");
  return 0;
}
