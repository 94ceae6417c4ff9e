#include "base/notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tombaro;

// Handlers hear their own change type, in the order they subscribed; one added while a change is
// delivered hears the next one only; an object not connected to a notifier raises into nothing.
TEST(Notifier, DeliversInOrderAndHandlersMayJoinDuringDelivery) {
  Notifier changes;
  std::vector<std::string> heard;
  changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) {
    heard.push_back("first");
    if (heard.size() == 1)
      changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { heard.push_back("late"); });
  });
  changes.subscribe<ArchiveChanged>([&](const ArchiveChanged&) { heard.push_back("second"); });
  changes.subscribe<SettingsChanged>([&](const SettingsChanged& s) { heard.push_back("mask " + std::to_string(s.mask)); });

  changes.raise(ArchiveChanged{});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  changes.raise(ArchiveChanged{});
  changes.raise(SettingsChanged{16});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second", "late", "mask 16"}));

  ChangeSource source;
  source.raise(ArchiveChanged{});  // not connected: nobody hears it
  EXPECT_EQ(heard.size(), 6u);
  source.connect(&changes);
  source.raise(OffsetChanged{});  // connected, but nobody follows offsets
  source.raise(ArchiveChanged{});
  EXPECT_EQ(heard.size(), 9u);
}
