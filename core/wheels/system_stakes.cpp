/*
 * Carries out system play in two calls: prepareSystemPlay finds the list's numbers and the
 * matching system and proposes a stake form, and playSystem, given that play value and the form
 * the user accepted, turns the system's combinations into stakes.
 */
#include "wheels/system_stakes.h"

#include "base/guarded.h"
#include "base/strings.h"
#include "stakes/stake_commands.h"
#include "wheels/system_play.h"

namespace tombaro {

std::optional<SystemPlay> prepareSystemPlay(Host& host, const SystemFolder& folder, const CombList& list,
                                            const DrawArchive& archive, bool filtered) {
  SystemPlay play;
  play.filtered = filtered;
  {
    // The busy indicator lasts only while the numbers are read and the system is loaded; any error
    // is shown after it ends.
    BusyScope busy(host, str(Str::WheelsPlayWait));
    play.numbers = numbersInOrderOfAppearance({list.begin(), list.end()});
    play.system = loadSystemForNumbers(folder, play.numbers);
  }
  if (!play.system.ok) {
    host.error(play.system.message);
    return std::nullopt;
  }
  play.proposal = multiStakeForm(defaultStakeDraw(archive));
  play.proposal.comment = strf(filtered ? Str::WheelsPlayFilterComment : Str::WheelsPlayAllComment,
                               static_cast<int>(play.numbers.size()), play.system.file.stem().string());
  return play;
}

bool playSystem(Host& host, Stakes& stakes, const SystemPlay& play, const MultiStakeForm& chosen,
                const CombList& list) {
  const TCombsArray combs = systemPlayCombinations(play.system.combs, {list.begin(), list.end()}, play.filtered);
  {
    BusyScope busy(host, str(Str::WheelsPlayCreating));
    // The system's stakes stand apart from what was placed before them.
    const bool separated = guarded(host, Str::StakesAppendError, [&] {
      // When lastDraw() is 0 or less no separator is written.
      if (stakes.file().lastDraw() <= 0) return;
      stakes.file().append(separatorRecord());
      stakes.file().flush();
    });
    if (!separated) return false;
  }
  StakeRecord pattern;
  pattern.Kind = static_cast<std::uint8_t>(StakeKind::System);
  pattern.Draw = chosen.draw;
  pattern.Sample = static_cast<std::int32_t>(play.filtered ? list.count() : play.system.combs.size());
  pattern.setComment(chosen.comment);
  return createStakesFor(host, stakes, pattern, combs, chosen.draws);
}

}  // namespace tombaro
