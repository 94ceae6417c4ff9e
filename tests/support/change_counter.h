#pragma once
// Counts the changes of one type a notifier carries from now on, keeping the last one; safe to
// outlive the notifier's handlers.
//
//   test::ChangeCounter<RegistryChanged> refilled(window->workspace().changes);
//   ...
//   EXPECT_EQ(refilled.count(), 1);

#include <memory>

#include "base/notifier.h"

namespace tombaro::test {

template <class Change>
class ChangeCounter {
 public:
  explicit ChangeCounter(Notifier& changes) {
    changes.subscribe<Change>([seen = seen_](const Change& change) {
      ++seen->count;
      seen->last = change;
    });
  }
  int count() const { return seen_->count; }
  const Change& last() const { return seen_->last; }

 private:
  struct Seen {
    int count = 0;
    Change last{};
  };
  std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

}  // namespace tombaro::test
