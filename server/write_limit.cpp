/*
 * Keeps, for each address, the times of its counted writes within the last minute. exhausted drops
 * the stale times and compares what is left with perMinute_, while count records a new time. Both
 * work under the one mutex, and a perMinute_ of zero or less turns both into no-ops.
 */
#include "write_limit.h"

namespace tombaro::server {

namespace {
constexpr auto kWindow = std::chrono::minutes(1);
}

void WriteLimit::forget(std::deque<Clock::time_point>& times, Clock::time_point now) const {
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
}

// Drops the addresses with nothing left in the window, once a minute.
void WriteLimit::sweep(Clock::time_point now) {
  if (now - lastSweep_ < kWindow) return;
  lastSweep_ = now;
  // Erasing returns the next iterator, so the loop advances by std::next only when the address
  // still has times in the window.
  for (auto it = times_.begin(); it != times_.end();) {
    forget(it->second, now);
    it = it->second.empty() ? times_.erase(it) : std::next(it);
  }
}

bool WriteLimit::exhausted(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return false;
  std::lock_guard lock(mutex_);
  const auto it = times_.find(address);
  if (it == times_.end()) return false;
  forget(it->second, now);
  return static_cast<int>(it->second.size()) >= perMinute_;
}

void WriteLimit::count(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return;
  std::lock_guard lock(mutex_);
  sweep(now);
  auto& times = times_[address];
  forget(times, now);
  times.push_back(now);
}

}  // namespace tombaro::server
