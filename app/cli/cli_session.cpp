/*
 * Gives the analysis and library commands their shared start. It builds a Workspace from the data
 * folder, reading the archive when it exists and preparing the registry from the stored analysis
 * settings. It reads common option sets, checks them against the workspace, and picks the starting
 * combination list. Option readers must run before the positional check, because that check
 * rejects any option left over. Bad arguments become UsageError, and failures already shown
 * through the host become Failed.
 */
#include "cli_session.h"

#include "archive/archive_file.h"
#include "base/error.h"
#include "combs/generation.h"
#include "model/settings.h"
#include "shell/languages.h"
#include "scripts/script_commands.h"

namespace tombaro::cli {

std::unique_ptr<Workspace> openWorkspace(Context& ctx, bool withArchive) {
  auto w = std::make_unique<Workspace>(ctx.paths);
  if (withArchive) {
    TDrawsArray draws;
    std::error_code ec;
    // A missing archive file is not an error: the workspace then gets an empty archive. The
    // error_code overload of exists does not throw, so a failed check is treated like a missing
    // file.
    if (std::filesystem::exists(ctx.paths.archive(), ec)) readArchiveFile(ctx.paths.archive(), draws);
    w->archive.assign(std::move(draws));
  }
  // The registry is prepared only after the archive has been assigned to the workspace.
  prepareRegistry(ctx, *w);
  return w;
}

std::unique_ptr<Workspace> openCurrentScript(Context& ctx) {
  auto w = std::make_unique<Workspace>(ctx.paths);
  Script& script = w->script;
  std::error_code ec;
  // A missing script file leaves the workspace's own script as it is. Only a file that exists but
  // fails to load aborts with Failed.
  if (std::filesystem::exists(script.file(), ec) && !loadScriptFile(ctx.host, script, script.file(), false))
    throw Failed{};
  return w;
}

net::CatalogueAccess catalogueAccess(Context& ctx) {
  try {
    return net::catalogueAccess(AnalysisSettings(ctx.paths.settings()), kBuiltinLanguage, nullptr);
  } catch (const std::exception& e) {
    ctx.host.error(e.what());
    throw Failed{};
  }
}

void prepareRegistry(Context& ctx, Workspace& w) {
  w.registry.readSettings(AnalysisSettings(ctx.paths.settings()));
  w.prepareRegistry(ctx.paths, ctx.host);
}

StretchOptions parseStretchOptions(Context& ctx, int defaultLength) {
  StretchOptions o;
  // All three options are read before positional(), which would otherwise reject them as unknown.
  o.length = ctx.args.intOption("len", defaultLength);
  o.offset = ctx.args.intOption("offset", 0);
  o.sorted = ctx.args.flag("sorted");
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError{"one method code expected"};
  // Range checks come after positional(), so an unknown option or a wrong count is reported first.
  if (o.length < 1) throw UsageError{"--len must be at least 1"};
  if (o.offset < 0) throw UsageError{"--offset must not be negative"};
  o.code = pos[0];
  return o;
}

void checkOffset(const Workspace& w, int offset) {
  // Offset 0 always passes, even on an empty archive. Otherwise it must stay below the size: with
  // 10 draws, offsets 1..9 pass and 10 is rejected.
  if (offset > 0 && offset >= w.archive.size())
    throw UsageError{"--offset must be below the number of draws (" + std::to_string(w.archive.size()) + ")"};
}

void startCombList(CombList& list, const std::optional<std::string>& in) {
  // Without --in the list is filled with every combination, whatever the stored generation
  // settings say.
  list.reserve(kTotalCombinations);
  if (in) readCombinationFile(*in, list);
  else generateCombinations(list, kGenerateAll, "");
}

void startupCombList(Context& ctx, CombList& list, const std::optional<std::string>& in) {
  // With a file given, neither the reserve nor the stored settings are used.
  if (in) return readCombinationFile(*in, list);
  const GenerationSettings g = AnalysisSettings(ctx.paths.settings()).loadGeneration();
  list.reserve(kTotalCombinations);
  generateCombinations(list, g.mode, g.parameters);
}

std::size_t entryOfCode(const Workspace& w, const std::string& code) {
  const int i = w.registry.indexOfCode(code);
  // A negative index from indexOfCode means the code is unknown.
  if (i < 0) throw UsageError{"unknown method code \"" + code + "\" (see: tombaro-cli methods)"};
  return static_cast<std::size_t>(i);
}

}  // namespace tombaro::cli
