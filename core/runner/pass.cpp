/*
 * Runs a script once at one draw offset and records its effects as a PassResult instead of
 * applying them: Log, ClearStakes, Stakes, Check and Stop steps, plus the proposed stakes that the
 * Stakes steps index. PassWorker::run creates a PassRun for each call. The PassRun walks the
 * non-separator lines. A line without filters builds its start list and places stakes once;
 * otherwise each filter variant builds its start list, applies every used filter part (draw
 * statistics computed, sorted, walked row by row, then values kept or deleted), and places stakes.
 * The worker's lists outlive a pass: the working list with its undo copy, the filter log, the list
 * a current-list line found, and a cached list without the last N draws keyed by offset and N. An
 * exception in any line becomes a Stop step.
 */
#include "runner/pass.h"

#include <algorithm>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "combs/comb_commands.h"
#include "model/text_forms.h"
#include "runner/variants.h"
#include "scripts/script_line.h"
#include "stats/selected_values.h"
#include "views/draw_stats.h"
#include "wheels/system_play.h"
#include "wheels/systems.h"

namespace tombaro {

std::string scriptStakeComment(int line, int variant, const std::string& lineComment, const std::string& body) {
  std::string s = fmt("%.2d.%.3d:", line, variant) + " ";
  if (!lineComment.empty()) s += lineComment + " ";
  return s + "@ " + body;
}

namespace {
// A 64-bit avalanche mix. Adding the constant first means an input of 0 does not map to 0.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
}  // namespace

// Each input is folded in through its own mix, so changing any one of them changes the whole hash.
// Negative ints are cast to their low 32 bits. The result is below n whenever n > 0; for example h
// = 2^63 and n = 10 gives (2^63·10)>>64 = 5.
std::uint64_t seededChoice(std::uint64_t seed, int offset, int line, int variant, std::uint64_t n) {
  std::uint64_t h = mix(seed);
  h = mix(h ^ static_cast<std::uint32_t>(offset));
  h = mix(h ^ static_cast<std::uint32_t>(line));
  h = mix(h ^ static_cast<std::uint32_t>(variant));
  // The high half of a 128-bit product: uniform enough and free of the modulo's bias towards
  // small indexes for any list the runner sees.
  return static_cast<std::uint64_t>((static_cast<unsigned __int128>(h) * n) >> 64);
}

// Only the first non-separator line decides. A script made only of separators, or with no lines,
// counts as independent.
bool passesIndependent(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (isSeparatorLine(line)) continue;
    return parseScriptOptions(readScriptLine(line).options).startKind != kStartCurrent;
  }
  return true;
}

// The work of one pass: the worker's lists, the result being written.
class PassRun {
 public:
  PassRun(const RunSetup& setup, PassWorker& worker, int offset, const std::atomic<bool>& stop,
          const PassProgress& progress)
      : s_(setup), w_(worker), reg_(*setup.registry), stop_(stop), progress_(progress) {
    r_.offset = offset;
    r_.draw = setup.archive->nextDrawNumber(offset);
    newest_ = newestDrawInUse(setup.archive->size(), offset);
  }

  PassResult run() {
    // Resetting the cache keys makes the first exclude start of this pass rebuild excluded_ rather
    // than match keys left by another pass.
    w_.excludedOffset_ = w_.excludedDraws_ = -1;  // the buffer holds nothing of this pass yet
    log(str(Str::LogOffsetRule));
    log(strf(Str::LogOffset, r_.offset));
    log(str(Str::LogOffsetRule));
    for (std::size_t i = 0; i < s_.lines.size() && !ended(); ++i) {
      const std::string& line = s_.lines[i];
      if (isSeparatorLine(line)) continue;
      // 1-based and counting separators, the same numbering that ProposedStake.line and the stake
      // comment use.
      const int number = static_cast<int>(i) + 1;
      if (progress_.line) progress_.line(number);
      log(str(Str::LogLineRule));
      log(strf(Str::LogLine, number, line));
      log(str(Str::LogLineRule));
      // A thrown Error (a bad filter, or a method the list does not offer) becomes a Stop step,
      // and ended() then stops the loop.
      try {
        runLine(number, line);
      } catch (const std::exception& e) {
        fail(e.what());
      }
    }
    // When checks do not run after each variant, a single check closes the pass. A stopped pass
    // gets none; an interrupted one still does.
    if (!s_.checkOnLine && !r_.stopped) step(PassStep::Kind::Check);
    return std::move(r_);
  }

 private:
  bool ended() {
    // Once the stop flag is seen, interrupted stays set, so later calls do not depend on the flag.
    if (!r_.interrupted && stop_.load(std::memory_order_relaxed)) r_.interrupted = true;
    return r_.stopped || r_.interrupted;
  }
  void log(std::string text) {
    // Without logging, no Log steps are recorded at all, so the committer writes nothing to the
    // log for this pass.
    if (s_.logging) r_.steps.push_back({PassStep::Kind::Log, std::move(text)});
  }
  void step(PassStep::Kind kind) { r_.steps.push_back({kind, {}}); }
  void fail(std::string message) {
    r_.steps.push_back({PassStep::Kind::Stop, std::move(message)});
    r_.stopped = true;
  }
  void panel(const std::string& text) {
    if (progress_.message) progress_.message(text);
  }
  CombList& list() { return w_.lists_.list; }

  void runLine(int number, const std::string& text) {
    // Dropping the undo copy keeps an undo in this line from bringing back the previous line's
    // list.
    w_.lists_.discardUndo();
    const ScriptLineFields fields = readScriptLine(text);
    const ScriptLineOptions options = parseScriptOptions(fields.options);
    std::vector<TFilterItem> items;
    for (const std::string& field : fields.filters) {
      if (field.empty()) continue;
      TFilterItem item = parseFilterText(field, reg_);
      if (!item.Used) throw Error(strf(Str::RunBadFilter, field));
      requireOffered(item.Method, item.MethodText, field);
      items.push_back(std::move(item));
    }
    log(str(Str::LogCreatingVariants));
    panel(str(Str::RunPanelCreatingVariants));
    const std::string shortOptions = shortScriptOptions(options);
    // A line without filters places stakes once, with variant 0.
    if (items.empty()) {
      log(str(Str::LogNoFilters));
      log("");
      panel(shortOptions);
      buildStart(options, true);
      placeStakes(options, number, shortOptions, fields.comment, 0);
      if (s_.checkOnLine) step(PassStep::Kind::Check);
      return;
    }
    const FilterVariants variants(items, reg_);
    const auto count = static_cast<long long>(variants.count());
    log(strf(Str::LogVariantsCreated, count));
    // Only a current-list line with several variants saves the list and filter log it found:
    // variant 1 uses them in place, and every later variant restarts from this copy in buildStart.
    if (options.startKind == kStartCurrent && count > 1) {
      w_.lineStart_.assign(list());
      lineStartLog_ = w_.log_.rows();
    }
    for (long long v = 1; v <= count && !ended(); ++v) {
      const TFilterRec rec = variants.variant(static_cast<std::uint64_t>(v - 1));
      const std::string variantText = filterSetText(rec, reg_);
      log(str(Str::LogLineRule));
      log(strf(Str::LogVariant, v, variantText));
      log(str(Str::LogLineRule));
      // On every 1000th variant the running count is shown first; the variant message follows
      // straight after it.
      if (v % 1000 == 0) panel(strf(Str::RunPanelVariantsCount, v));
      panel(strf(Str::RunPanelVariant, v, count, variantText));
      buildStart(options, v == 1);
      for (const TFilterPart& part : rec) {
        // Ending mid-variant leaves the whole line, so no stakes are placed from a half-filtered
        // list.
        if (ended()) return;
        // When the list holds one combination or none, filtering stops and the remaining parts are
        // skipped.
        if (part.Used && list().count() > 1) applyPart(part);
      }
      placeStakes(options, number, shortOptions + " + " + variantText, fields.comment, static_cast<int>(v));
      // A Stop from placeStakes must not let the line's later variants run.
      if (r_.stopped) return;
      log(str(Str::LogLineRule));
      if (s_.checkOnLine) step(PassStep::Kind::Check);
    }
  }

  void requireOffered(int entry, const std::string& methodText, const std::string& field) const {
    // The entry must be inside the offered vector and marked there. A negative entry is described
    // by the raw field text, since it has no registry title.
    if (entry >= 0 && static_cast<std::size_t>(entry) < s_.offered.size() && s_.offered[entry]) return;
    const std::string description =
        entry >= 0 ? reg_.displayTitle(static_cast<std::size_t>(entry), false) : field;
    throw Error(strf(Str::RunMethodNotFound, methodText, description));
  }

  // The start list of a variant; `first` for the line's first variant.
  void buildStart(const ScriptLineOptions& options, bool first) {
    log(str(Str::LogBuildingStart));
    CombLists& lists = w_.lists_;
    // Full and exclude starts drop the list, its undo copy and its log. For exclude with N > 0,
    // the list without the last N draws is computed once per offset and N; a second exclude-5 line
    // in the same pass reuses excluded_.
    if (options.startKind == kStartFull || options.startKind == kStartExclude) {
      lists.list.assign(*s_.pristine);
      lists.discardUndo();
      w_.log_.clear();
      const int n = options.drawsExclude;
      if (options.startKind == kStartExclude && n > 0) {
        if (w_.excludedOffset_ == r_.offset && w_.excludedDraws_ == n) {
          lists.list.assign(w_.excluded_);
        } else {
          keepWithoutLastDraws(lists, s_.archive->draws(), r_.offset, n, nullptr, {}, s_.keepParts);
          w_.excluded_.assign(lists.list);
          w_.excludedOffset_ = r_.offset;
          w_.excludedDraws_ = n;
        }
        w_.log_.add({str(Str::LogLastDraws), std::to_string(n), lists.list.count(), FilterLogRow::Icon::Delete});
      }
    } else if (!first) {
      // Each variant of a current-list line starts from the list the line found.
      lists.list.assign(w_.lineStart_);
      w_.log_ = FilterLog();
      for (const FilterLogRow& row : lineStartLog_) w_.log_.add(row);
    }
    log(strf(Str::LogListCount, static_cast<long long>(lists.list.count())));
    // The clear-stakes step goes in before each variant of a flagged line, not once per line.
    if (options.clearStakes) step(PassStep::Kind::ClearStakes);
  }

  void applyPart(const TFilterPart& part) {
    const int entry = part.Method;
    requireOffered(entry, part.MethodText, filterPartText(part, reg_));
    const auto e = static_cast<std::size_t>(entry);
    log(strf(Str::LogAnalysing, reg_.displayTitle(e, true), part.Length));
    const auto prefetch = s_.prefetch.find(entry);
    // The entry's prefetch data is passed only when the setup holds some for it, and nullptr
    // otherwise. A part with its own coefficients overrides the run's saved weights.
    DrawStatsInput input{reg_, s_.archive->draws(), r_.offset, part.Length, entry, s_.sortedDraws, false,
                         prefetch == s_.prefetch.end() ? nullptr : &prefetch->second};
    input.weights = part.CdlOverride ? &part.Cdl : &s_.weights;
    input.lookAhead = false;
    input.withChart = false;
    DrawStatsTable table = computeDrawStats(input);
    sortDrawStats(table.rows, part.SortColumn, 1);
    if (s_.logging)
      for (const DrawStatsRow& row : table.rows) log(statValuesLogText(statValues(&row)));
    walkRows(part, e, table.rows);
  }

  // Whether the walk ends before this row.
  bool walkEnds(const TFilterPart& part, const TStatValues& row, int stepCount) {
    // Mode 1 (single select) ends once the list count is at most StopValue; with StopValue 10 and
    // 8 combinations left, the walk ends. Mode 3 ends after StopValue steps. Modes 4 and 5 compare
    // the row's count or percentage with StopValue: top-down ends at or below it, bottom-up at or
    // above it, and a cell that does not parse reads as 0. Mode 2 is handled in walkRows.
    switch (part.StopMode) {
      case 1:
        return !part.MultiSelect && static_cast<std::int64_t>(part.StopValue) >=
                                        static_cast<std::int64_t>(list().count());
      case 3:
        return stepCount >= part.StopValue;
      case 4: {
        const long long c = parseInt64(trimView(row.Count)).value_or(0);
        return part.BottomUp ? c >= part.StopValue : c <= part.StopValue;
      }
      case 5: {
        const long double c = parseFloat(row.CountPercent).value_or(0);
        return part.BottomUp ? c >= part.StopValue : c <= part.StopValue;
      }
      default:
        return false;
    }
  }

  void walkRows(const TFilterPart& part, std::size_t entry, const std::vector<DrawStatsRow>& rows) {
    const std::size_t n = rows.size();
    int stepCount = 0;
    std::vector<const DrawStatsRow*> selected;
    for (std::size_t k = 0; k < n; ++k) {
      if (ended()) return;
      // BottomUp walks the sorted rows from the last one back to the first.
      const DrawStatsRow& row = rows[part.BottomUp ? n - 1 - k : k];
      const TStatValues values = statValues(&row);
      if (walkEnds(part, values, stepCount)) break;
      const bool passes = rowPassesSelection(part.LevelMode, part.LevelValues, values);
      // Multi-select only collects passing rows and counts every row visited as a step; the
      // selection is applied once, after the loop.
      if (part.MultiSelect) {
        if (passes) {
          selected.push_back(&row);
          log(strf(Str::LogSelectRow, stepCount + 1, statValuesLogText(values)));
        }
        ++stepCount;
        continue;
      }
      if (!passes) continue;
      log(strf(Str::LogSelectRow, stepCount + 1, statValuesLogText(values)));
      // In single select each passing row is applied at once. In mode 2, a row that emptied the
      // list (and was undone) ends the walk.
      const bool undone = applySelection(part, entry, {&row});
      if (undone && part.StopMode == 2) break;
      // A step counts only when the list is non-empty after the selection.
      if (list().count() > 0) ++stepCount;
    }
    // An empty multi-selection is still applied: Keep then empties the list, which is restored.
    if (part.MultiSelect && !ended()) applySelection(part, entry, selected);
  }

  // Keeps or deletes the rows' values; an emptied list is restored. True when it was.
  bool applySelection(const TFilterPart& part, std::size_t entry, const std::vector<const DrawStatsRow*>& rows) {
    log(str(part.Keep ? Str::LogKeepSelected : Str::LogDeleteSelected));
    CombLists& lists = w_.lists_;
    std::vector<TStatKey> keys;
    std::vector<std::string> texts;
    for (const DrawStatsRow* row : rows) {
      keys.push_back(row->item.Key);
      texts.push_back(row->cells[kColValue]);
    }
    std::size_t left;
    // With nothing selected, Keep clears the list while Delete leaves it as it was, so left is 0
    // or the full count.
    if (keys.empty()) {
      // Nothing selected: keeping leaves nothing, deleting leaves everything.
      lists.saveUndo();
      if (part.Keep) lists.list.clear();
      left = lists.list.count();
    } else {
      left = keepOrDelete(lists, reg_, entry, SelectedValues(keys), part.Keep, newest_, s_.sortedDraws, nullptr,
                          s_.keepParts);
    }
    w_.log_.add({reg_.displayTitle(entry, true), join(texts, "; "), left,
                 part.Keep ? FilterLogRow::Icon::Keep : FilterLogRow::Icon::Delete});
    log(strf(Str::LogListCount, static_cast<long long>(left)));
    // When the list is emptied, the earlier list is restored and the log row just added is
    // removed, so the log matches the list.
    if (left != 0) return false;
    log(str(Str::LogUndo));
    lists.undo();
    w_.log_.removeLast();
    return true;
  }

  void placeStakes(const ScriptLineOptions& options, int line, const std::string& body, const std::string& lineComment,
                   int variant) {
    const int mode = options.resultMode;
    log(strf(Str::LogPlaceStakes, resultModeItem(mode)));
    const CombList& l = list();
    const std::size_t count = l.count();
    // An empty list, or the none mode, records no step and no stakes.
    if (count == 0 || mode == kResultNone) return;
    const std::string comment = scriptStakeComment(line, variant, lineComment, body);
    // Stop and skip act only when more than one combination is left; with exactly one, that
    // combination becomes the stake in every mode.
    if (count > 1 && mode == kResultStop) {
      log(str(Str::LogScriptStopped));
      fail(strf(Str::RunStoppedManyLeft, static_cast<long long>(count), comment));
      return;
    }
    if (count > 1 && mode == kResultSkip) {
      log(str(Str::LogStakeSkipped));
      return;
    }
    StakeRecord pattern;
    pattern.Kind = static_cast<std::uint8_t>(StakeKind::Script);
    pattern.Draw = r_.draw;
    // Every proposed stake carries the list size as Sample, and the result that stakeResult gives
    // for hit count -1 as its Profit until a check replaces it.
    pattern.Sample = static_cast<std::int32_t>(count);
    pattern.Profit = reg_.stakeResult(kNumbersPerDraw, -1);
    pattern.setComment(comment);
    // first is the index of this step's first stake in r_.stakes; count is filled in after the
    // proposals are made.
    PassStep stakes{PassStep::Kind::Stakes, {}, r_.stakes.size(), 0, options.newOnly, false};
    const auto propose = [&](const TCombData& c) {
      ProposedStake p{pattern, line, variant};
      p.record.Numbers = toNumbers(c);
      r_.stakes.push_back(p);
    };
    if (count == 1 || mode == kResultFirst) {
      propose(l[0]);
    } else if (mode == kResultLast) {
      propose(l[count - 1]);
    } else if (mode == kResultRandom) {
      // The same seed, offset, line and variant pick the same combination, whichever thread runs
      // the pass.
      propose(l[seededChoice(s_.seed, r_.offset, line, variant, count)]);
    } else if (mode == kResultAll) {
      // bulk lets the committer throttle its stake-count updates.
      stakes.bulk = true;
      r_.stakes.reserve(r_.stakes.size() + count);
      for (const TCombData& c : l) propose(c);
    } else if (mode == kResultSystemAll || mode == kResultSystemCombs) {
      stakes.bulk = true;
      // The system is looked up from the distinct numbers of the list in order of appearance. When
      // none loads, the failure is logged and nothing is proposed.
      const std::vector<std::uint8_t> numbers = numbersInOrderOfAppearance({l.begin(), l.end()});
      const LoadedSystem system = loadSystemForNumbers(*s_.systems, numbers);
      const int k = static_cast<int>(numbers.size());
      if (!system.ok) {
        log(strf(Str::LogSystemFailed, k, system.failure));
        return;
      }
      const bool filtered = mode == kResultSystemCombs;
      log(strf(filtered ? Str::LogSystemCombs : Str::LogSystemAll, k, system.file.stem().string()));
      for (const TCombData& c : systemPlayCombinations(system.combs, {l.begin(), l.end()}, filtered)) propose(c);
    }
    stakes.count = r_.stakes.size() - stakes.first;
    // A step with zero stakes is not recorded, for example when the system modes yield no
    // combinations.
    if (stakes.count > 0) r_.steps.push_back(std::move(stakes));
  }

  const RunSetup& s_;
  PassWorker& w_;
  const TStatList& reg_;
  const std::atomic<bool>& stop_;
  const PassProgress& progress_;
  PassResult r_;
  // Set once per pass from the archive size and the offset, and passed to keepOrDelete.
  int newest_ = 0;
  std::vector<FilterLogRow> lineStartLog_;
};

PassResult PassWorker::run(const RunSetup& setup, int offset, const std::atomic<bool>& stop,
                           const PassProgress& progress) {
  // Each call builds a fresh PassRun, but the worker's lists and caches carry over into the next
  // call.
  return PassRun(setup, *this, offset, stop, progress).run();
}

}  // namespace tombaro
