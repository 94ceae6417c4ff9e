/*
 * Keeps a growable buffer of combination records whose first count_ entries are valid, so clearing
 * or shrinking keeps the storage for reuse.
 */
#include "combs/comb_list.h"

#include <algorithm>
#include <cstring>

namespace tombaro {

void CombList::reserve(std::size_t n) {
  if (storage_.size() < n) storage_.resize(n);
}

void CombList::push_back(const TCombData& c) {
  // When full, the storage doubles, or starts at 16 records when empty.
  if (count_ == storage_.size()) storage_.resize(std::max<std::size_t>(16, storage_.size() * 2));
  storage_[count_++] = c;
}

void CombList::assign(const CombList& other) {
  reserve(other.count_);
  if (other.count_) std::memcpy(storage_.data(), other.storage_.data(), other.count_ * sizeof(TCombData));
  count_ = other.count_;
}

bool CombList::contains(const TCombData& c) const {
  return std::find(begin(), end(), c) != end();
}

void CombLists::undo() {
  list.assign(undoCopy);
  // Clearing the undo copy turns canUndo false, so a second undo does nothing.
  undoCopy.clear();
}

}  // namespace tombaro
