// tombaro-cli systems: the wheel systems catalogue without windows. list, download, expand, add
// and delete call the same core commands as the systems tab; failures print the program's message
// on standard error and exit 1.

#include <ostream>

#include "base/codec.h"
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/text.h"
#include "cli.h"
#include "cli_session.h"
#include "combs/generation.h"
#include "model/game.h"
#include "model/settings.h"
#include "stakes/stake_form.h"
#include "cli_session.h"
#include "stakes_session.h"
#include "net/catalogue_request.h"
#include "shell/languages.h"
#include "wheels/system_form.h"
#include "wheels/system_stakes.h"
#include "wheels/system_text.h"
#include "wheels/systems.h"

namespace tombaro::cli {
namespace {

namespace fs = std::filesystem;

// Runs the systems subcommands. run sends play to its own handler. It first rejects add-only
// options given to the other subcommands, then sends the rest to list, download, expand, delete or
// add. The subcommands that use the catalogue build a SystemsCatalogue over the data folder's
// systems folder, with the access from catalogueAccess. list, download and delete refresh it
// first, so ids are looked up in freshly fetched rows. Results go to the context's output as
// tab-separated lines. A Failed thrown underneath becomes exit code 1 in run or play, while a
// UsageError passes up to the caller.
int idArgument(const std::string& text) {
  const auto id = parseInt(text);
  // Any text parseInt rejects is a usage error; whether the id exists is decided later, by find in
  // download or by remove.
  if (!id) throw UsageError{"a system id expected, not \"" + text + "\""};
  return *id;
}

// The catalogue's list, fetched as the tab fetches it.
void refresh(Context& ctx, SystemsCatalogue& systems, const net::CatalogueAccess& a) {
  // A false refresh becomes Failed, which run or play catches and turns into exit code 1; any
  // message is whatever refresh gave the host.
  if (!systems.refresh(ctx.host, a)) throw Failed{};
}

int list(Context& ctx, const std::vector<std::string>& args) {
  // args[0] is the subcommand word itself, so exactly one element means no arguments were given.
  if (args.size() != 1) throw UsageError{"systems list takes no arguments"};
  const auto a = catalogueAccess(ctx);
  SystemsCatalogue systems(ctx.paths.systemsFolder());
  refresh(ctx, systems, a);
  // One line per catalogue row with thirteen tab-separated fields. Text fields pass through
  // recordField. The downloaded column is empty for systems the local folder lacks. The last field
  // is 1 when isOwnSystem matches the row to the user's mail.
  for (const auto& s : systems.rows()) {
    ctx.out << s.id << '\t' << recordField(s.title) << '\t' << recordField(s.author) << '\t' << fmt("%.2d", s.nums) << '\t'
            << s.olap << '\t' << s.csize << '\t' << localTimeText(s.created) << '\t'
            << (systems.folder().isDownloaded(s) ? str(Str::WheelsDownloaded) : std::string()) << '\t' << s.downloads
            << '\t' << localTimeText(s.last_download) << '\t' << recordField(s.descr) << '\t' << recordField(s.url) << '\t'
            << (isOwnSystem(s, a.identity.userMail) ? 1 : 0) << '\n';
  }
  return 0;
}

int download(Context& ctx, const std::vector<std::string>& args) {
  // Every id is parsed before any network access, so one bad id is a usage error and nothing is
  // fetched.
  if (args.size() < 2) throw UsageError{"systems download needs at least one ID"};
  std::vector<int> ids;
  for (std::size_t i = 1; i < args.size(); ++i) ids.push_back(idArgument(args[i]));
  const auto a = catalogueAccess(ctx);
  SystemsCatalogue systems(ctx.paths.systemsFolder());
  refresh(ctx, systems, a);
  // An unknown id or a failed download does not stop the loop: the remaining ids are still tried
  // and the exit code becomes 1.
  bool allDone = true;
  for (int id : ids) {
    const tSystemInfo* row = systems.find(id);
    if (!row) {
      // An id missing from the refreshed rows is reported with the download-error text wrapping
      // the no-such-system text.
      ctx.host.error(strf(Str::WheelsDownloadError, id, strf(Str::WheelsNoSuchSystem, id)));
      allDone = false;
      continue;
    }
    const tSystemInfo system = *row;
    // Each successful download prints the id and the saved file's name without its folder.
    if (const auto file = systems.download(ctx.host, a, system)) ctx.out << id << '\t' << file->filename().string() << '\n';
    else allDone = false;
  }
  return allDone ? 0 : 1;
}

// "N1,N2,...": distinct numbers 1..49.
std::vector<std::uint8_t> numberList(const std::string& text) {
  std::vector<std::uint8_t> numbers;
  for (const auto& word : split(text, ",")) {
    const auto n = parseInt(trimView(word));
    // Each piece is trimmed, so "5, 12,40" gives 5, 12 and 40; 0, 50 or a non-number anywhere
    // rejects the whole list, quoting the text as given.
    if (!n || *n < 1 || *n > 49) throw UsageError{"numbers 1..49 separated by commas expected, not \"" + text + "\""};
    // A repeat such as "3,7,3" is refused when the second 3 is reached.
    for (auto m : numbers)
      if (m == *n) throw UsageError{"number " + std::to_string(*n) + " is given twice"};
    numbers.push_back(static_cast<std::uint8_t>(*n));
  }
  return numbers;
}

int expand(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError{"systems expand needs one list of numbers"};
  const auto numbers = numberList(args[1]);
  // The system is looked up only in the local systems folder; the catalogue is neither refreshed
  // nor contacted.
  const LoadedSystem system = loadSystemForNumbers(ctx.host, SystemFolder(ctx.paths.systemsFolder()), numbers);
  // A failed load returns 1 directly rather than throwing Failed, leaving any message to
  // loadSystemForNumbers.
  if (!system.ok) return 1;
  ctx.out << "file\t" << system.file.stem().string() << '\n';
  for (const auto& c : system.combs) {
    // Values are joined by ';' and cast to int so the uint8 values are written as numbers, not
    // characters.
    for (int i = 0; i < kSystemCombinationLength; ++i) ctx.out << (i ? ";" : "") << int(c.Values[i]);
    ctx.out << '\n';
  }
  return 0;
}

// `mail`: the system's author e-mail when it is not the user's own.
int add(Context& ctx, const std::vector<std::string>& args, const SystemFormValues& options,
        const std::optional<std::string>& mail, int id) {
  if (args.size() != 2) throw UsageError{"systems add needs one FILE"};
  // A file that cannot be read is reported inside the add-error text and ends the command before
  // the catalogue access is built.
  const auto bytes = readFileBytes(args[1]);
  if (!bytes) {
    ctx.host.error(strf(Str::WheelsAddError, strf(Str::WheelsFileReadError, args[1])));
    return 1;
  }
  const auto a = catalogueAccess(ctx);
  // The file as the dialog leaves the combinations field.
  const NormalisedSystem normalised = normaliseSystemText(isValidUtf8(*bytes) ? *bytes : cp1251ToUtf8(*bytes));
  SystemFormValues v = options;
  v.combs = normalised.text;
  // nums falls back to the normalised count only when --nums was not given, but csize is always
  // overwritten with the line count.
  if (v.nums.empty()) v.nums = std::to_string(normalised.nums);
  v.csize = std::to_string(normalised.lines);
  if (v.author.empty()) v.author = a.identity.userName;
  // original carries only the id (0 without --id) and the owner mail, falling back to the user's
  // own, for systemFromForm to combine with the form values.
  tSystemInfo original;
  original.id = id;
  original.cl_mail = mail.value_or(a.identity.userMail);
  const tSystemData system = systemFromForm(v, original);
  // A form refused by checkSystemForm prints its message as it stands, and nothing is saved or
  // sent.
  if (const auto problem = checkSystemForm(system)) {
    ctx.host.error(problem->message);
    return 1;
  }
  SystemsCatalogue systems(ctx.paths.systemsFolder());
  const auto saved = systems.save(ctx.host, a, system);
  if (!saved) return 1;
  // The value save returned is printed; an empty result ends with 1.
  ctx.out << *saved << '\n';
  return 0;
}

int remove(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError{"systems delete needs one ID"};
  const int id = idArgument(args[1]);
  const auto a = catalogueAccess(ctx);
  SystemsCatalogue systems(ctx.paths.systemsFolder());
  // The refresh comes before remove so the id is resolved against the current catalogue.
  refresh(ctx, systems, a);
  if (!systems.remove(ctx.host, a, id, false)) return 1;
  ctx.out << 0 << '\n';
  return 0;
}

// "stake DRAW NUMBERS SAMPLE HITS PROFIT COMMENT".
void printStake(Context& ctx, const StakeRecord& r) {
  std::string numbers;
  // Numbers are joined by ';' and capped at kMaxNumbersInSet even if Count is larger.
  for (int i = 0; i < r.Numbers.Count && i < kMaxNumbersInSet; ++i)
    numbers += (i ? ";" : "") + std::to_string(r.Numbers.Values[i]);
  ctx.out << "stake\t" << r.Draw << '\t' << numbers << '\t' << r.Sample << '\t' << r.hits() << '\t'
          << formatFixed(moneyToFloat(r.Profit), 2) << '\t' << recordField(r.comment()) << '\n';
}

// systems play (--all | --filter) [--in FILE.lcv] [--offset K] [--draws N] [--comment TEXT]
int play(Context& ctx) {
  const bool all = ctx.args.flag("all");
  const bool filtered = ctx.args.flag("filter");
  const auto in = ctx.args.option("in");
  const int offset = ctx.args.intOption("offset", 0);
  const int draws = ctx.args.intOption("draws", 1);
  const auto comment = ctx.args.option("comment");
  // positional() still holds "play" here, so one element means nothing else was given.
  if (ctx.args.positional().size() != 1) throw UsageError{"systems play takes no arguments"};
  // Exactly one of --all and --filter must be given; both or neither is refused, and filtered is
  // what prepareSystemPlay receives.
  if (all == filtered) throw UsageError{"either --all or --filter expected"};
  if (offset < 0) throw UsageError{"--offset needs a position in the archive (0 the newest draw)"};
  if (draws < 1 || draws > kStakeDrawsMax) throw UsageError{"--draws must be from 1 to " + std::to_string(kStakeDrawsMax)};
  if (comment) {
    if (const auto refusal = checkStakeComment(*comment)) throw UsageError{*refusal};
  }
  const auto w = openStakesWorkspace(ctx);
  CombList list;
  startupCombList(ctx, list, in);
  // nextDrawNumber gives the draw the stake is for; a value below 1 means the offset lies beyond
  // the archive.
  const int draw = w->archive.nextDrawNumber(offset);
  if (draw < 1) throw UsageError{"--offset " + std::to_string(offset) + " is outside the archive"};
  const auto prepared = prepareSystemPlay(ctx.host, w->systems.folder(), list, w->archive, filtered);
  if (!prepared) throw Failed{};
  // The prepared proposal stands in for the dialog's answer, with only draw, draws and, when
  // given, the comment replaced.
  MultiStakeForm chosen = prepared->proposal;
  chosen.draw = draw;
  chosen.draws = draws;
  if (comment) chosen.comment = *comment;
  // The stake count before playing marks where the new records start, so only records playSystem
  // appended are printed, separators skipped.
  const std::int64_t before = w->stakes.file().count();
  if (!playSystem(ctx.host, w->stakes, *prepared, chosen, list)) throw Failed{};
  w->stakes.file().forEach(before, [&](std::int64_t, const StakeRecord& r) {
    if (!r.isSeparator()) printStake(ctx, r);
  });
  return 0;
}

int run(Context& ctx) {
  // play is picked from the raw arguments before the add options below are read; its Failed is
  // caught here just as for the other subcommands.
  if (!ctx.args.raw().empty() && ctx.args.raw().front() == "play") {
    try {
      return play(ctx);
    } catch (const Failed&) {
      return 1;
    }
  }
  SystemFormValues options;
  options.title = ctx.args.option("title").value_or("");
  options.descr = ctx.args.option("descr").value_or("");
  options.author = ctx.args.option("author").value_or("");
  options.url = ctx.args.option("url").value_or("");
  // olap defaults to "0" when --olap is absent.
  options.olap = ctx.args.option("olap").value_or("0");
  options.nums = ctx.args.option("nums").value_or("");
  const auto mail = ctx.args.option("mail");
  const int id = ctx.args.intOption("id", 0);
  const auto args = ctx.args.positional();
  if (args.empty()) throw UsageError{"a subcommand is missing"};
  const std::string& sub = args[0];
  try {
    // Outside add, --mail, a non-zero --id, or a non-empty --title or --descr is a usage error.
    if (sub != "add" && (mail || id || !options.title.empty() || !options.descr.empty()))
      throw UsageError{"the options go with systems add only"};
    if (sub == "list") return list(ctx, args);
    if (sub == "download") return download(ctx, args);
    if (sub == "expand") return expand(ctx, args);
    if (sub == "delete") return remove(ctx, args);
    if (sub == "add") return add(ctx, args, options, mail, id);
  } catch (const Failed&) {
    return 1;
  }
  // Reached only when sub is none of the five known names.
  throw UsageError{"unknown subcommand " + sub};
}

// Registers "systems" with the usage line and summary that main prints for --help and after a
// usage error.
const Registrar reg({"systems",
                     "systems list | systems download ID... | systems expand N1,N2,... | systems add FILE --title T "
                     "--descr D [--author A] [--mail M] [--url U] [--olap B] [--nums K] [--id ID] | systems delete ID | "
                     "systems play (--all | --filter) [--in FILE.lcv] [--offset K] [--draws N] [--comment TEXT]",
                     "The wheel systems catalogue: list, download, expand a downloaded system, publish, delete; "
                     "system play.", run});

}  // namespace
}  // namespace tombaro::cli
