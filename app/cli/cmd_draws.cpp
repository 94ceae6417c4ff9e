// tombaro-cli draws: import and export the draw archive as CSV, list its draws.

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "archive/archive_commands.h"
#include "archive/draws_csv.h"
#include "archive/sample_archive.h"
#include "cli.h"
#include "draws_download.h"
#include "shell/workspace.h"

namespace tombaro::cli {
namespace {

// The archive of the data folder; the folder is created when it does not exist yet.
bool openArchive(Context& ctx, DrawArchive& archive) {
  // The folder is created before loading, so a first import can run on a data folder that does not
  // exist yet.
  std::filesystem::create_directories(ctx.paths.dataFolder());
  return loadArchive(ctx.host, archive);
}

std::string singleFile(const std::vector<std::string>& args) {
  // args[0] is the subcommand name, present because the caller checked for an empty list. "draws
  // import" with no file, or with two files, is a usage error.
  if (args.size() != 2) throw UsageError{"draws " + args.at(0) + " needs one FILE"};
  return args[1];
}

int run(Context& ctx) {
  // --last and --sample are read for every subcommand so positional() does not reject them. --last
  // only affects list.
  const std::optional<int> last = ctx.args.intOption("last");
  if (last && *last < 0) throw UsageError{"--last must not be negative"};
  const bool sample = ctx.args.flag("sample");
  const auto args = ctx.args.positional();
  if (args.empty()) throw UsageError{"a subcommand is missing"};
  const std::string& sub = args[0];
  // --sample is accepted only with import.
  if (sample && sub != "import") throw UsageError{"--sample goes with draws import only"};
  // download runs before any workspace is built and gets the positional arguments as they are.
  if (sub == "download") return runDrawsDownload(ctx, args);
  Workspace w(ctx.paths);
  DrawArchive& archive = w.archive;

  if (sub == "import") {
    // --sample: the archive shipped with the program instead of a FILE.
    if (sample && args.size() != 1) throw UsageError{"draws import takes either FILE or --sample"};
    // With --sample the shipped archive's path replaces the FILE argument.
    const std::filesystem::path file = sample ? sampleArchivePath(ctx.paths) : std::filesystem::path(singleFile(args));
    // A missing shipped archive is reported on standard error and gives exit code 1 before the
    // archive is opened.
    if (sample && !std::filesystem::is_regular_file(file)) {
      ctx.err << "the shipped archive " << file.string() << " is missing\n";
      return 1;
    }
    if (!openArchive(ctx, archive)) return 1;
    // An empty result means the import failed and its message was already shown, so the exit code
    // is 1. Otherwise the number of draws added is printed.
    const auto added = importDraws(ctx.host, archive, file);
    if (!added) return 1;
    ctx.out << *added << "\n";
    return 0;
  }
  if (sub == "export") {
    const std::string file = singleFile(args);
    if (!openArchive(ctx, archive)) return 1;
    return exportDraws(ctx.host, archive, file) ? 0 : 1;
  }
  if (sub == "list") {
    if (args.size() != 1) throw UsageError{"draws list takes no FILE"};
    if (!openArchive(ctx, archive)) return 1;
    const auto& draws = archive.draws();
    // The count is capped at the archive size: 5 draws with --last 10 prints 5, --last 0 prints
    // none, and no --last prints all.
    const std::size_t count = last ? std::min(draws.size(), static_cast<std::size_t>(*last)) : draws.size();
    // Printing starts count draws from the end, so the selected draws come out oldest first and
    // newest last.
    for (auto it = draws.end() - static_cast<std::ptrdiff_t>(count); it != draws.end(); ++it)
      ctx.out << drawCsvLine(*it) << "\n";
    return 0;
  }
  throw UsageError{"unknown subcommand \"" + sub + "\""};
}

const Registrar reg({"draws",
                     "draws import FILE | draws import --sample | draws export FILE | draws list [--last N] | "
                     "draws download",
                     "Import draws from a CSV file or the archive shipped with the program (prints how many "
                     "were added), export the archive as CSV, list the draws in the CSV form, newest last, "
                     "or download new draws from the results site (prints how many were added).",
                     run});

}  // namespace
}  // namespace tombaro::cli
