#pragma once
// System play from the main window and the command line: the list's numbers take the places of the
// downloaded system for that many numbers, and its combinations (all, or those the list holds)
// become stakes of kind 4 ("Система") in bulk, checked once at the end.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/host.h"
#include "combs/comb_list.h"
#include "stakes/stake_form.h"
#include "stakes/stakes.h"
#include "wheels/systems.h"

namespace tombaro {

struct SystemPlay {
  bool filtered = false;  // only the system combinations the list holds
  std::vector<std::uint8_t> numbers;
  LoadedSystem system;
  MultiStakeForm proposal;  // the draw after the offset, one draw, the comment naming the system
};

// "Подождите пожалуйста...": the list's distinct numbers in order of first appearance (at most
// 49) and the system for that many numbers; nullopt when there is none or it cannot be read (the
// message has been shown).
std::optional<SystemPlay> prepareSystemPlay(Host& host, const SystemFolder& folder, const CombList& list,
                                            const DrawArchive& archive, bool filtered);

// The stakes, with the draw, draw count and comment the multi-stake dialog left: a separator when
// the file's last record is a real stake, then one stake per system combination (numbers
// ascending; sample the list's count when filtered, else the system's size), then the check.
// False when a stake could not be appended (shown); the stakes before it stay.
bool playSystem(Host& host, Stakes& stakes, const SystemPlay& play, const MultiStakeForm& chosen,
                const CombList& list);

}  // namespace tombaro
