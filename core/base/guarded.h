#pragma once
// Work that reports its own failure: an error box with a text of the string table (one %s) around
// the failure's own message.

#include <exception>

#include "base/host.h"
#include "base/strings.h"

namespace tombaro {

// Runs `work`; false, after the box, when it throws.
template <class F>
bool guarded(Host& host, Str message, F&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    host.error(strf(message, e.what()));
    return false;
  }
}

}  // namespace tombaro
