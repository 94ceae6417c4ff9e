#pragma once
// Splitting one pure computation over the machine's cores while the calling (window) thread keeps
// processing its events. Results must not depend on how the work was split.

#include <functional>

namespace tombaro {

class Host;

// Number of parts worth running at once (the machine's cores, at least 1, at most 8).
int parallelParts();

// Runs work(0) .. work(parts - 1) at the same time and returns when all are done; while waiting,
// the host (when given) processes its window events. The first exception of a part is rethrown.
void runParallel(int parts, const std::function<void(int part)>& work, Host* host = nullptr);

}  // namespace tombaro
