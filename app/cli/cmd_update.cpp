// tombaro-cli update: the self-update without windows. "check" says whether an update is offered;
// "install" installs it (the command is the consent) and never restarts anything.

#include <optional>
#include <ostream>

#include "base/strings.h"
#include "base/text.h"
#include "cli.h"
#include "model/settings.h"
#include "shell/update/self_update.h"
#include "shell/version.h"

namespace tombaro::cli {
namespace {

// Only errors reach standard error: the lines printed say the rest.
class ErrorsOnlyHost : public ConsoleHost {
 public:
  // Runs the self-update check or install. run builds an UpdateSetup from the options, the data
  // folder and the settings' update configuration. It then calls checkAndInstall with a host that
  // passes on only error boxes. The offer callback records the offer and answers with whether
  // install was asked, so check never installs. The outcome picks the printed form: installed with
  // the version, the offered version with its description, or none.
  void showBox(BoxKind kind, const std::string& text) override {
    if (kind == BoxKind::Error) ConsoleHost::showBox(kind, text);
  }
};

std::string lines(const std::string& text) {
  // Both "\r\n" and a lone "\r" become "\n", and a missing final break is added, so "a\r\nb"
  // prints as "a\nb\n"; empty text stays empty.
  std::string r = replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n");
  if (!r.empty() && r.back() != '\n') r += '\n';
  return r;
}

int run(Context& ctx) {
  UpdateSetup setup;
  // --version and --program-dir replace the running file's version and the program folder in the
  // setup.
  setup.currentVersion = ctx.args.option("version").value_or(fileVersion());
  setup.programFolder = ctx.args.option("program-dir").value_or(ctx.paths.programFolder().string());
  setup.dataFolder = ctx.paths.dataFolder();
  setup.configLocation = AnalysisSettings(ctx.paths.settings()).loadNetwork().updateConfig;
  const auto args = ctx.args.positional();
  // Exactly one positional word is accepted, and it must be check or install.
  if (args.size() != 1 || (args[0] != "check" && args[0] != "install")) throw UsageError{"check or install"};
  const bool install = args[0] == "install";

  std::optional<UpdateOffer> offer;
  ErrorsOnlyHost host;
  const UpdateOutcome outcome = checkAndInstall(host, setup, false, [&](const UpdateOffer& o) {
    offer = o;
    return install;
  });
  // A failure ends with 1 and prints nothing on standard output; any error box has already gone to
  // standard error.
  if (outcome == UpdateOutcome::Failed) return 1;
  if (outcome == UpdateOutcome::Installed) {
    ctx.out << "installed\t" << offer->data.verId << "\n";
  } else if (offer && !install) {
    ctx.out << "update\t" << offer->data.verId << "\t" << offer->data.description << "\n" << lines(offer->descriptionText);
  } else {
    ctx.out << "none\n";
  }
  return 0;
}

const Registrar reg({"update", "update check|install [--version V] [--program-dir DIR]",
                     "Look for an update of the program (check) or install it (install); the settings' "
                     "NETWORK.UpdateConfig names the configuration.",
                     run});

}  // namespace
}  // namespace tombaro::cli
