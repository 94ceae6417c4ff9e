// tombaro-cli library: the online script catalogue without windows. Every subcommand calls the
// same core command as the script library panel, on the script it names as if that row were
// focused, and its availability rules hold; failures print the program's message on standard
// error and exit 1.

#include <optional>
#include <ostream>

#include "base/layout_file.h"
#include "base/strings.h"
#include "base/text.h"
#include "cli.h"
#include "cli_session.h"
#include "model/settings.h"
#include "scripts/script_library.h"
#include "shell/languages.h"
#include "util/utc_time.h"

namespace tombaro::cli {
namespace {

// The lookups of the commands see every script the user may see, hidden ones too.
constexpr int kLookupFilter = 0;

int intArgument(const std::string& text, const char* what) {
  const auto n = parseInt(text);
  if (!n) throw UsageError{std::string(what) + " expected, not \"" + text + "\""};
  return *n;
}

// The user's name and e-mail must be set: nobody can be asked here.
void requireUser(Context& ctx) {
  if (!ensureCatalogueUser(ctx.host, AnalysisSettings(ctx.paths.settings()))) {
    ctx.host.error(str(Str::LibraryUserMissing));
    throw Failed{};
  }
}

// The catalogue's row of an id, fetched as the panel fetches it; `failure` wraps the message of
// an id the list does not hold.
tScriptInfo lookUp(Context& ctx, ScriptLibrary& library, const net::CatalogueAccess& a, int id, Str failure) {
  if (!library.refresh(ctx.host, a, kLookupFilter)) throw Failed{};
  const tScriptInfo* row = library.find(id);
  if (!row) {
    ctx.host.error(strf(failure, strf(Str::LibraryNoSuchScript, id)));
    throw Failed{};
  }
  library.setFocusedId(id);
  return *row;
}

int singleId(Context& ctx, const char* usage) {
  const auto args = ctx.args.positional();
  if (args.size() != 1) throw UsageError{usage};
  return intArgument(args[0], "a script id");
}

// library list [--filter F]
int list(Context& ctx) {
  const int stored = validLibraryFilterItem(LayoutFile(ctx.paths.layout()).get(layout::ScriptLibraryFilter));
  const int fltid = ctx.args.intOption("filter", libraryFilterId(stored));
  if (!ctx.args.positional().empty()) throw UsageError{"library list takes no arguments"};
  if (fltid < libraryFilterId(0) || fltid > libraryFilterId(kLibraryFilterItems - 1))
    throw UsageError{"--filter must be from -1 to 6"};
  ScriptLibrary library;
  if (!library.refresh(ctx.host, catalogueAccess(ctx), fltid)) return 1;
  for (const tScriptInfo& s : library.rows()) {
    ctx.out << s.id;
    for (const std::string& text : libraryRowTexts(s, languageListText(s.language), '.'))
      ctx.out << '\t' << recordField(text);
    ctx.out << '\t' << s.compatible << '\t' << s.editable << '\t' << s.isPublic << '\n';
  }
  return 0;
}

// library get ID: the command is the consent to replace the current script.
int get(Context& ctx) {
  const int id = singleId(ctx, "library get needs one ID");
  const auto w = openCurrentScript(ctx);
  const auto a = catalogueAccess(ctx);
  lookUp(ctx, w->library, a, id, Str::LibraryDownloadError);
  if (!w->library.download(ctx.host, a, id, w->script, false)) return 1;
  ctx.out << w->script.size() << '\n';
  return 0;
}

// The options of publish and replace; what is not given keeps the value it is applied over.
struct PublishOptions {
  std::optional<std::string> title, author, descr;
  std::optional<int> language;
  std::optional<bool> isPublic, universal;

  explicit PublishOptions(Args& args) : title(args.option("title")), author(args.option("author")),
                                        descr(args.option("descr")) {
    if (const auto lang = args.option("lang")) language = intArgument(*lang, "--lang needs a locale id");
    if (args.flag("private")) isPublic = false;
    if (args.flag("public")) isPublic = true;
    if (args.flag("universal")) universal = true;
    if (args.flag("this-program")) universal = false;
  }
  void applyTo(tScriptData& data) const {
    data.title = title.value_or(data.title);
    data.author = author.value_or(data.author);
    data.description = descr.value_or(data.description);
    data.language = language.value_or(data.language);
    data.isPublic = isPublic.value_or(data.isPublic);
    data.universal = universal.value_or(data.universal);
  }
};

// The dialog's checks, then the publish request: prints the id.
int send(Context& ctx, ScriptLibrary& library, const net::CatalogueAccess& a, const tScriptData& data,
         const Script& script) {
  if (!canPublishScript(script)) {
    ctx.host.error(strf(Str::LibraryPublishError, str(Str::LibraryScriptEmpty)));
    return 1;
  }
  if (const auto problem = checkScriptData(a, data)) {
    ctx.host.error(problem->message);
    return 1;
  }
  const auto id = library.publish(ctx.host, a, data, script);
  if (!id) return 1;
  ctx.out << *id << '\n';
  return 0;
}

// library publish --title T [--author A] [--descr D] [--lang LCID] [--private] [--universal]
int publish(Context& ctx) {
  const PublishOptions options(ctx.args);
  if (!ctx.args.positional().empty()) throw UsageError{"library publish takes options only"};
  requireUser(ctx);
  const auto w = openCurrentScript(ctx);
  const auto a = catalogueAccess(ctx);
  tScriptData data = newScriptData(a.identity.userName, a.identity.languageId);
  options.applyTo(data);
  return send(ctx, w->library, a, data, w->script);
}

// library replace ID [the options of publish, defaulting to the entry's values]
int replace(Context& ctx) {
  const PublishOptions options(ctx.args);
  const int id = singleId(ctx, "library replace needs one ID");
  requireUser(ctx);
  const auto w = openCurrentScript(ctx);
  const auto a = catalogueAccess(ctx);
  const tScriptInfo entry = lookUp(ctx, w->library, a, id, Str::LibraryPublishError);
  if (!entry.editable) {
    ctx.host.error(strf(Str::LibraryPublishError, str(Str::LibraryNotEditable)));
    return 1;
  }
  tScriptData data = scriptDataOf(entry);
  options.applyTo(data);
  return send(ctx, w->library, a, data, w->script);
}

int remove(Context& ctx) {
  requireUser(ctx);
  const int id = singleId(ctx, "library delete needs one ID");
  const auto a = catalogueAccess(ctx);
  ScriptLibrary library;
  lookUp(ctx, library, a, id, Str::LibraryPublishError);
  if (!library.remove(ctx.host, a, id, false)) return 1;
  ctx.out << 0 << '\n';
  return 0;
}

// library rate ID VALUE [--notes TEXT]
int rate(Context& ctx) {
  const std::string notes = ctx.args.option("notes").value_or("");
  const auto args = ctx.args.positional();
  if (args.size() != 2) throw UsageError{"library rate needs ID and VALUE"};
  const int id = intArgument(args[0], "a script id");
  const int value = intArgument(args[1], "a rating from -1 to 5");
  if (value < kRateHide || value > 5) throw UsageError{str(Str::LibraryRateBad)};
  if (value > kRateWithdraw) requireUser(ctx);
  const auto a = catalogueAccess(ctx);
  ScriptLibrary library;
  const tScriptInfo entry = lookUp(ctx, library, a, id, Str::LibraryRateError);
  if (value == kRateWithdraw && !canWithdrawRating(&entry)) {
    ctx.host.error(strf(Str::LibraryRateError, strf(Str::LibraryNotRated, entry.title)));
    return 1;
  }
  return library.rate(ctx.host, a, id, value, notes, kLookupFilter) ? 0 : 1;
}

// library rates ID: name, rate, time, program, version, comment.
int rates(Context& ctx) {
  const int id = singleId(ctx, "library rates needs one ID");
  const auto a = catalogueAccess(ctx);
  ScriptLibrary library;
  lookUp(ctx, library, a, id, Str::LibraryRatesError);
  const auto ratings = library.ratings(ctx.host, a, id);
  if (!ratings) return 1;
  for (const tScriptRating& r : *ratings)
    ctx.out << recordField(r.name) << '\t' << r.rate << '\t' << localTimeText(r.created) << '\t'
            << recordField(r.appName) << '\t' << recordField(r.appVersion) << '\t' << recordField(r.notes) << '\n';
  return 0;
}

int run(Context& ctx) {
  return runSubcommand(ctx, {{"list", list},
                             {"get", get},
                             {"publish", publish},
                             {"replace", replace},
                             {"delete", remove},
                             {"rate", rate},
                             {"rates", rates}});
}

const Registrar reg({"library",
                     "library list [--filter F] | library get ID | library publish --title T [--author A] "
                     "[--descr D] [--lang LCID] [--private] [--universal] | library replace ID [the same options, "
                     "--public, --this-program] | library delete ID | library rate ID VALUE [--notes TEXT] | "
                     "library rates ID",
                     "The online script catalogue: list, download into the current script, publish, replace, "
                     "delete, rate (1..5, 0 withdraws, -1 hides) and the users' ratings.",
                     run});

}  // namespace
}  // namespace tombaro::cli
