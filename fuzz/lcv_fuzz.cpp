// Combination list files (".lcv"): the list read, written and read again is the same list.

#include "combs/generation.h"
#include "fuzz_check.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CombList list;
  readCombinationText(fuzz::asText(data, size), list);
  const std::string written = combinationFileText(list);
  CombList again;
  readCombinationText(written, again);
  check(again.count() == list.count(), "every combination written is read back");
  for (std::size_t i = 0; i < list.count(); ++i) check(again[i] == list[i], "the combinations read back are equal");
  check(combinationFileText(again) == written, "writing is stable");
  return 0;
}
