/*
 * Builders and a fixture for table-rule tests: comb packs a brace list into a TableComb, rule
 * fills a RegularTableRecord, and TablesFixture adds a Tables object whose file sits in the stakes
 * fixture's folder. Both tables and stakes report their changes to the fixture's one Notifier.
 */
#pragma once
// Rules on a fresh folder beside the stakes fixture's stakes file, archive and prize table
// (cost 1.00).

#include <initializer_list>
#include <string>

#include "core/stakes/stakes_support.h"
#include "tables/table_commands.h"

namespace tombaro::test {

inline TableComb comb(std::initializer_list<int> values) {
  TableComb c{};
  int i = 0;
  for (int v : values) c[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(v);
  return c;
}

inline RegularTableRecord rule(const std::string& name, TableStart mode, TableComb start, int step,
                               TableComb current = {}, int stakes = 0) {
  RegularTableRecord r;
  r.setName(name);
  r.StartMode = static_cast<std::uint8_t>(mode);
  r.Start = start;
  // An empty current comb is replaced by the start only in Constant mode; in every other mode it
  // stays as given, empty or not.
  r.Current = emptyComb(current) && mode == TableStart::Constant ? start : current;
  r.Step = step;
  r.Stakes = stakes;
  return r;
}

struct TablesFixture : StakesFixture {
  Notifier notifier;
  Tables tables{dir / "Tombaro_6r49.ltb"};

  TablesFixture() {
    tables.changes.connect(&notifier);
    stakes.changes.connect(&notifier);
  }

  std::filesystem::path ltb() const { return dir / "Tombaro_6r49.ltb"; }
  std::string tableBytes() const { return readFileBytes(ltb()).value_or("<missing>"); }
  std::vector<std::string> names() const {
    std::vector<std::string> r;
    for (const auto& t : tables.rules()) r.push_back(t.name());
    return r;
  }
};

}  // namespace tombaro::test
