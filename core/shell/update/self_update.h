#pragma once
// The program updates itself: it fetches the update configuration, compares the newest version
// with its own, shows the user what is new and, with the user's consent, downloads the package,
// verifies its SHA-256 (and CRC-32 when given), runs it in the unpack folder "SelfUpdate" and
// copies what it leaves there over the program folder. A failed install puts the program folder
// back as it was. The caller restarts the program when an update was installed.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "model/game.h"
#include "shell/languages.h"
#include "shell/update/run_and_wait.h"
#include "shell/update/update_config.h"

namespace tombaro {

class Host;

inline constexpr const char* kUpdateConfigFile = "SelfUpdates.inf";  // in the program folder
inline constexpr const char* kUnpackFolder = "SelfUpdate";           // in the program folder
inline constexpr const char* kDescriptionFolder = "UpdDescr";        // beside the configuration
inline constexpr int kDownloadAttempts = 3;

// The result of the check: 0 nothing installed, 1 installed (the program restarts), 2 failed.
enum class UpdateOutcome { NothingInstalled, Installed, Failed };

// What the check needs to know about the program.
struct UpdateSetup {
  std::filesystem::path programFolder;
  // Where an installed copy (base/paths.h), whose folder belongs to the system's package manager,
  // fetches the configuration and the description instead of its program folder.
  std::filesystem::path dataFolder;
  std::string programName = kProgramBaseName;  // the configuration's section
  std::string currentVersion;                  // the program file's version, four parts
  std::string configLocation;                  // NETWORK.UpdateConfig: https:// address or file path
  int languageId = kBuiltinLanguage;           // the interface language, for the description
  std::string languageAbbreviation = "RUS";
  std::chrono::milliseconds runLimit = kRunLimit;
};

// An update the search found.
struct UpdateOffer {
  std::string currentVersion;
  TrSU_VerData data;
  std::string descriptionText;  // "< Описание обновления не доступно >" when there is none
};

// Shows the offer to the user; true installs it.
using UpdateConsent = std::function<bool(const UpdateOffer&)>;

// Check and install. Automatic (at start-up): "Обновлений не найдено!" and search errors are not
// shown. "SelfUpdates.inf" is deleted in every case. An installed copy looks for an update and
// shows it, but never touches its program folder: installing is refused, the system's package
// manager updates it.
UpdateOutcome checkAndInstall(Host& host, const UpdateSetup& setup, bool automatic, const UpdateConsent& consent);

}  // namespace tombaro
