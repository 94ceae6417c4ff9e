#pragma once
// A statistic method class as the registry sees it: its class operations (code, title, group,
// flags, variants, ...) answered without an object, and the factory that makes its objects.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/strings.h"

namespace tombaro {

class TStatList;
class TCustomStat;
struct TConfigData;

// How the parameter values of a class are found.
enum class VariantKind {
  None,      // one entry with parameter 0
  Fixed,     // first..last as given
  Channels,  // 1..channel of 49 (follows the channel size)
  Columns,   // 1..matrix columns
  Rows,      // 1..matrix rows
  Segments,  // lowest..highest segment of the segment map
};

// The fixed value some classes format their title template with ("... через %d тираж(а)" with 1).
struct TitleArg {
  enum class Kind { None, Number, Text } kind = Kind::None;
  int number = 0;
  const char* text = nullptr;
  static constexpr TitleArg numberArg(int n) { return {Kind::Number, n, nullptr}; }
  static constexpr TitleArg textArg(const char* t) { return {Kind::Text, 0, t}; }
};

// What a method object is created with.
struct StatContext;
using StatFactory = std::unique_ptr<TCustomStat> (*)(const StatContext& context);

struct StatClassInfo {
  int row;                       // place in the registry table, 1..143
  const char* name;              // "TstValues"
  const char* codeTemplate;      // "NUMS", "POS%d", "KNM2"
  Str titleId;                   // the title template in the string table
  TitleArg titleArg;             // applied to the template once, for classes that have one
  int group;                     // 0..12
  const char* letters;           // effective flag letters as the table gives them, "SNG"
  VariantKind variants;
  int firstVariant, lastVariant; // for VariantKind::Fixed
  const char* helpCodeTemplate;  // nullptr: the code template
  bool acceptsValueList;
  bool inTable;                  // false for the classes that are never registered

  // Set by the family that implements the class.
  StatFactory create = nullptr;
  bool listed = true;
  std::string (*titleOverride)(int param) = nullptr;  // for templates that take more than the parameter

  std::uint8_t flags() const;           // own flags, without G
  bool graph() const;
  std::uint8_t effectiveFlags() const;  // flags plus G for a graph class
  bool available() const { return inTable && create != nullptr; }
  bool hasNorm() const;
  bool hasVariants() const { return variants != VariantKind::None; }
  // (first, last) of the parameter for the settings; (0, 0) without variants.
  std::pair<int, int> variantRange(const TConfigData& config) const;

  std::string titleTemplate() const;
  std::string code(int param) const;
  std::string title(int param) const;
  std::string helpCode(int param) const;
};

// The 143 classes in registry order, with every implemented family installed.
const std::vector<StatClassInfo>& statClasses();
// The class with the given name, or nullptr.
const StatClassInfo* findStatClass(std::string_view name);

}  // namespace tombaro
