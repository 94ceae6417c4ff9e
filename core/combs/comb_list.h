#pragma once
// The combination list: contiguous 6-byte records whose storage only grows, with a count of the
// valid ones; and the list with its one-step undo copy.

#include <cstddef>
#include <utility>
#include <vector>

#include "base/notifier.h"
#include "model/records.h"

namespace tombaro {

class CombList {
 public:
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t capacity() const { return storage_.size(); }
  TCombData* data() { return storage_.data(); }
  const TCombData* data() const { return storage_.data(); }
  TCombData& operator[](std::size_t i) { return storage_[i]; }
  const TCombData& operator[](std::size_t i) const { return storage_[i]; }
  const TCombData* begin() const { return storage_.data(); }
  const TCombData* end() const { return storage_.data() + count_; }

  // Makes room for n records (the storage grows to n when smaller and never shrinks).
  void reserve(std::size_t n);
  // n must not exceed the capacity.
  void setCount(std::size_t n) { count_ = n; }
  void clear() { count_ = 0; }
  void push_back(const TCombData& c);
  // Copies the valid records of another list.
  void assign(const CombList& other);
  void swap(CombList& other) noexcept {
    storage_.swap(other.storage_);
    std::swap(count_, other.count_);
  }
  // True when an identical record (the same six bytes in the same order) is in the list.
  bool contains(const TCombData& c) const;

 private:
  std::vector<TCombData> storage_;
  std::size_t count_ = 0;
};

// The working list and its undo copy.
class CombLists {
 public:
  CombList list;
  CombList undoCopy;
  // The commands of comb_commands.h and filtering.h raise CombinationsChanged and
  // FilterLogChanged through it.
  ChangeSource changes;

  void saveUndo() { undoCopy.assign(list); }
  // Saves the undo copy by moving the list aside (no copy): the list is then rebuilt from the undo
  // copy by the caller, which finds room for every record of it in the list's storage.
  void moveAside() {
    list.swap(undoCopy);
    list.reserve(undoCopy.count());
    list.clear();
  }
  bool canUndo() const { return !undoCopy.empty(); }
  // Copies the undo copy back and discards it, so one step is undone once.
  void undo();
  void discardUndo() { undoCopy.clear(); }
};

}  // namespace tombaro
