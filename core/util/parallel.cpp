/*
 * Runs one computation split into parts. parallelParts picks the part count from the core count.
 * runParallel starts parts 1..parts-1 as async tasks and runs part 0 on the calling thread, then
 * waits on each task in turn. While a task is unfinished, it has the host process its events every
 * 20 ms.
 */
#include "util/parallel.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <thread>
#include <vector>

#include "base/host.h"

namespace tombaro {

int parallelParts() {
  const unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 8u));
}

void runParallel(int parts, const std::function<void(int)>& work, Host* host) {
  if (parts <= 1) {
    work(0);
    return;
  }
  std::vector<std::future<void>> futures;
  futures.reserve(static_cast<std::size_t>(parts - 1));
  for (int p = 1; p < parts; ++p) futures.push_back(std::async(std::launch::async, work, p));
  std::exception_ptr error;
  try {
    work(0);
  } catch (...) {
    error = std::current_exception();
  }
  for (auto& f : futures) {
    if (host)
      while (f.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) host->processEvents();
    try {
      f.get();
    } catch (...) {
      // An exception from part 0 is caught before any task's, so it wins; later failures are
      // dropped, but every future is still waited on.
      if (!error) error = std::current_exception();
    }
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace tombaro
