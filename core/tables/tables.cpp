/*
 * Index checks and removal for the rule list held by Tables; hiding the tab drops every rule,
 * frees the vector's memory and raises TablesChanged so the list shows empty.
 */
#include "tables/tables.h"

#include "base/error.h"
#include "base/strings.h"

namespace tombaro {

void Tables::setShown(bool shown) {
  shown_ = shown;
  if (shown) return;
  rules_.clear();
  rules_.shrink_to_fit();
  refreshList();
}

void Tables::checkIndex(int index) const {
  // An index equal to size() is outside too: with three rules, 0..2 pass and 3 throws.
  if (index < 0 || index >= size()) throw Error(strf(Str::StakesRecordNotFound, index));
}

RegularTableRecord& Tables::at(int index) {
  checkIndex(index);
  return rules_[static_cast<std::size_t>(index)];
}

const RegularTableRecord& Tables::at(int index) const {
  checkIndex(index);
  return rules_[static_cast<std::size_t>(index)];
}

void Tables::remove(int index) {
  checkIndex(index);
  rules_.erase(rules_.begin() + index);
}

}  // namespace tombaro
