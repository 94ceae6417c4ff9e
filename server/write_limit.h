#pragma once
// The number of writes (and failed look-ups) one address may make per minute. Shared by the
// worker threads.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tombaro::server {

class WriteLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // perMinute 0: no limit.
  explicit WriteLimit(int perMinute) : perMinute_(perMinute) {}

  // True when the address has used up its writes of the last minute.
  bool exhausted(const std::string& address, Clock::time_point now = Clock::now());
  // Counts one write (or failed look-up) of the address.
  void count(const std::string& address, Clock::time_point now = Clock::now());

 private:
  void forget(std::deque<Clock::time_point>& times, Clock::time_point now) const;
  void sweep(Clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> times_;
  Clock::time_point lastSweep_{};
};

}  // namespace tombaro::server
