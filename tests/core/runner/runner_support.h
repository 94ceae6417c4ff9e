#pragma once
// A runner on a fresh folder: 40 draws made by a fixed rule, a prize table (cost 1.00, 3 hits
// 5.00, 4 hits 50.00), the registry over them, an open stakes file and a start list of the 924
// combinations of 1..12 (generation "only my numbers"), so that a pass takes milliseconds.

#include <initializer_list>
#include <string>
#include <vector>

#include "combs/generation.h"
#include "core/archive/archive_support.h"
#include "runner/runner.h"
#include "stats/stat_list.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tombaro::test {

inline TDrawsArray ruleDraws(int count) {
  TDrawsArray draws;
  std::uint32_t x = 12345;
  for (int i = 0; i < count; ++i) {
    std::vector<int> six;
    while (six.size() < 6) {
      x = x * 1103515245u + 12345u;
      const int n = static_cast<int>((x >> 16) % 12) + 1;  // the numbers 1..12 only
      if (std::find(six.begin(), six.end(), n) == six.end()) six.push_back(n);
    }
    draws.push_back(makeDraw(100 + i, {six[0], six[1], six[2], six[3], six[4], six[5]}, 1));
  }
  return draws;
}

struct RunnerFixture {
  TempDir dir;
  DataPaths paths{dir.path(), dir.path()};
  DrawArchive archive;
  TStatList registry;
  Stakes stakes{paths, archive, registry};
  CombLists combs;
  FilterLog filterLog;
  SystemFolder systems{dir / "Systems"};
  ScriptedHost host;
  RunState state;

  explicit RunnerFixture(int draws = 40) {
    TConfigData c;
    c.stakeCost = moneyFromFloat(1.0);
    c.prizes = {{3, moneyFromFloat(5.0)}, {4, moneyFromFloat(50.0)}};
    registry.setConfig(c);
    archive.assign(ruleDraws(draws));
    registry.setDraws(&archive.draws());
    registry.registerAll();
    registry.setGeneration({2, "1,2,3,4,5,6,7,8,9,10,11,12"});
    stakes.file().open();
  }

  RunContext context() {
    return RunContext{paths, archive, registry, false, combs, filterLog, nullptr, stakes, systems};
  }
  RunRequest forecast(std::vector<std::string> lines, int offset = 0) {
    RunRequest r;
    r.lines = std::move(lines);
    r.offset = offset;
    r.moveOffset = false;
    return r;
  }
  RunRequest test(std::vector<std::string> lines, int n, int threads = 1) {
    RunRequest r = forecast(std::move(lines));
    r.test = true;
    r.tests = n;
    r.threads = threads;
    return r;
  }
  // The run; every pass's report kept.
  RunOutcome run(const RunRequest& request) {
    RunContext c = context();
    RunCallbacks callbacks;
    callbacks.passDone = [this](const PassReport& r) { reports.push_back(r); };
    return runScript(host, c, request, state, callbacks);
  }
  std::vector<PassReport> reports;

  // The current list set to these combinations (for current-list lines).
  void setCurrent(std::initializer_list<std::initializer_list<int>> list) {
    combs.list.clear();
    for (const auto& six : list) {
      TCombData c{};
      int i = 0;
      for (int v : six) c.Values[i++] = static_cast<std::uint8_t>(v);
      combs.list.push_back(c);
    }
  }

  std::vector<StakeRecord> all() {
    std::vector<StakeRecord> r;
    stakes.file().forEach(0, [&](std::int64_t, const StakeRecord& s) { r.push_back(s); });
    return r;
  }
  std::vector<StakeRecord> made() {
    std::vector<StakeRecord> r;
    for (const auto& s : all())
      if (!s.isSeparator()) r.push_back(s);
    return r;
  }
  std::vector<std::string> errors() const { return host.texts(BoxKind::Error); }

  // One pass at an offset on its own, with the log on: what it decided.
  CombList pristine;
  RunSetup setup(std::vector<std::string> lines) {
    generateCombinations(pristine, registry.generation().mode, registry.generation().parameters);
    RunSetup s;
    s.archive = &archive;
    s.registry = &registry;
    s.weights = registry.weights();
    s.pristine = &pristine;
    s.offered.assign(registry.count(), true);
    s.systems = &systems;
    s.lines = std::move(lines);
    s.logging = true;
    return s;
  }
  PassResult pass(std::vector<std::string> lines, int offset = 0) {
    const RunSetup s = setup(std::move(lines));
    PassWorker worker;
    worker.setCurrent(combs.list);
    const std::atomic<bool> stop{false};
    return worker.run(s, offset, stop);
  }
  static std::vector<std::string> logOf(const PassResult& r) {
    std::vector<std::string> lines;
    for (const PassStep& s : r.steps)
      if (s.kind == PassStep::Kind::Log) lines.push_back(s.text);
    return lines;
  }
};

}  // namespace tombaro::test
