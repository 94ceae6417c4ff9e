/*
 * Answers a registry class's questions from its table row. Flag bits come from the letter string,
 * parameter ranges from the settings, and codes and titles from the templates formatted with the
 * entry's parameter.
 */
#include "stats/stat_class.h"

#include <algorithm>

#include "base/error.h"
#include "base/format.h"
#include "model/settings.h"
#include "stats/stat_types.h"

namespace tombaro {

// Letters other than S, N, D and P add no bit, G among them, and an empty string gives 0.
std::uint8_t StatClassInfo::flags() const {
  std::uint8_t f = 0;
  for (const char* c = letters; *c; ++c) {
    switch (*c) {
      case 'S': f |= kFlagSorted; break;
      case 'N': f |= kFlagNorm; break;
      case 'D': f |= kFlagDraw; break;
      case 'P': f |= kFlagPeriod; break;
      default: break;
    }
  }
  return f;
}

bool StatClassInfo::graph() const {
  for (const char* c = letters; *c; ++c)
    if (*c == 'G') return true;
  return false;
}

std::uint8_t StatClassInfo::effectiveFlags() const {
  return static_cast<std::uint8_t>(flags() | (graph() ? kFlagGraph : 0));
}

bool StatClassInfo::hasNorm() const { return (flags() & kFlagNorm) != 0; }

std::pair<int, int> StatClassInfo::variantRange(const TConfigData& c) const {
  switch (variants) {
    case VariantKind::None: return {0, 0};
    case VariantKind::Fixed: return {firstVariant, lastVariant};
    // A width that is not positive has no per-channel, per-column or per-row method.
    case VariantKind::Channels:
      return c.channelSize > 0 ? std::pair{1, tombaro::group(kHighestNumber, c.channelSize)} : std::pair{1, 0};
    case VariantKind::Columns: return {1, c.matrixCols};
    case VariantKind::Rows: return c.matrixCols > 0 ? std::pair{1, matrixRowCount(c.matrixCols)} : std::pair{1, 0};
    case VariantKind::Segments: {
      const auto [lo, hi] = std::minmax_element(c.segments.begin(), c.segments.end());
      return {*lo, *hi};
    }
  }
  return {0, 0};
}

std::string StatClassInfo::titleTemplate() const {
  switch (titleArg.kind) {
    // The fixed argument is put into the template here, and title() then formats the result again
    // with the entry's parameter.
    case TitleArg::Kind::Number: return fmt(str(titleId), titleArg.number);
    case TitleArg::Kind::Text: return fmt(str(titleId), titleArg.text);
    case TitleArg::Kind::None: break;
  }
  return str(titleId);
}

std::string StatClassInfo::code(int param) const { return fmt(codeTemplate, param); }

std::string StatClassInfo::title(int param) const {
  // A class with an override skips all template formatting, its fixed title argument included.
  if (titleOverride) return titleOverride(param);
  const std::string t = titleTemplate();
  try {
    return fmt(t, param);
  } catch (const Error&) {
    return t;  // a translated template that does not take the parameter
  }
}

std::string StatClassInfo::helpCode(int param) const {
  // A class without its own help template uses its code template, so its help code then equals its
  // code.
  return fmt(helpCodeTemplate ? helpCodeTemplate : codeTemplate, param);
}

}  // namespace tombaro
