// Filter texts of scripts: a text read as a filter and written again reads back as the same
// filter, so a script saved and opened again keeps its filters.

#include "combs/filter_item.h"
#include "fuzz_check.h"
#include "stats/stat_list.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TStatList registry = [] {
    TStatList r;
    r.registerAll();
    return r;
  }();
  const TFilterItem item = parseFilterText(fuzz::asText(data, size), registry);
  const std::string text = filterText(item, registry);
  const TFilterItem again = parseFilterText(text, registry);
  check(filterText(again, registry) == text, "text -> filter -> text is stable");
  check(again.Method == item.Method && again.LevelMode == item.LevelMode && again.StopMode == item.StopMode &&
            again.StopValue == item.StopValue && again.CdlOverride == item.CdlOverride,
        "the filter read back is the same");
  if (item.CdlOverride)
    check(again.Cdl.count == item.Cdl.count && again.Cdl.deviation == item.Cdl.deviation &&
              again.Cdl.level == item.Cdl.level,
          "the coefficients read back are the same");
  return 0;
}
