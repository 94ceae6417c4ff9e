// tombaro-cli update: check and install from the HTTPS update site, trusted through the CaFile of
// the data folder's settings.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "base/ini_file.h"
#include "base/strings.h"
#include "support/cli_runner.h"
#include "support/update_site.h"

namespace tombaro {
namespace {

using test::runCli;

TEST(UpdateCli, ChecksInstallsAndSaysWhyItFailed) {
  test::UpdateSite site;
  site.publishPackage(test::packageScript(site.log), test::kPackageLists);
  site.serve("/files/autoupdates/UpdDescr/UpdDescr_RUS_13.6.1.201.txt", "Исправлены ошибки.\r\nУскорен расчёт.");
  const auto data = site.dir / "data";
  const auto settings = data / "Tombaro_6r49.ini";
  std::filesystem::create_directories(data);
  // The settings point at the site's update configuration and name its certificate as CaFile.
  // Without the certificate, the search fails, as the later steps show.
  IniFile::update(settings, [&](IniFile& ini) {
    ini.write("NETWORK", "UpdateConfig", site.url("/files/autoupdates/Vantro_AU.cfg"));
    ini.write("NETWORK", "CaFile", site.certificate.cert.string());
  });
  const std::string common = "--data " + data.string() + " update ";
  const std::string where = " --program-dir " + site.program.string();

  // check prints a tab-separated line of status, version and description, then the served notes
  // with CRLF turned into LF. It runs no package, so the run log stays empty.
  auto r = runCli(common + "check --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "update\t13.6.1.201\tВерсия 201\nИсправлены ошибки.\nУскорен расчёт.\n");
  EXPECT_EQ(site.runLog(), "");

  r = runCli(common + "install --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "installed\t13.6.1.201\n");
  // install fetches and runs the package, which writes the new program file into the program
  // folder.
  EXPECT_EQ(readFileBytes(site.program / "Tombaro_6r49"), "new program");

  // Already at build 201 there is nothing newer: the output is none and the exit code is 0.
  r = runCli(common + "install --version 13.6.1.201" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "none\n");

  // Without the certificate the search fails: the message on standard error, exit 1.
  IniFile::update(settings, [](IniFile& ini) { ini.write("NETWORK", "CaFile", ""); });
  r = runCli(common + "check --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
  EXPECT_TRUE(r.out.starts_with("Ошибка поиска обновлений!\n\n")) << r.out;

  // apply with no further arguments exits with 2, a code distinct from the failure exit 1 above.
  r = runCli(common + "apply" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.out;
}

// An installed copy (a program in <prefix>/bin beside <prefix>/share/Tombaro_6r49) says that an
// update exists but leaves its files to the system's package manager.
TEST(UpdateCli, InstalledCopyShowsTheUpdateButNeverReplacesItsFiles) {
  test::UpdateSite site;
  site.publishPackage(test::packageScript(site.log), test::kPackageLists);
  const auto prefix = site.dir / "usr";
  const auto bin = prefix / "bin";
  std::filesystem::create_directories(prefix / "share" / "Tombaro_6r49");
  std::filesystem::create_directories(bin);
  writeFileAtomic(bin / "Tombaro_6r49", "packaged program");
  writeFileAtomic(bin / "left.~old", "not ours to clean");
  const auto data = site.dir / "data";
  std::filesystem::create_directories(data);
  IniFile::update(data / "Tombaro_6r49.ini", [&](IniFile& ini) {
    ini.write("NETWORK", "UpdateConfig", site.url("/files/autoupdates/Vantro_AU.cfg"));
    ini.write("NETWORK", "CaFile", site.certificate.cert.string());
  });
  // The installed tree and the data folder are recorded before any command runs, so the test can
  // prove both are unchanged afterwards.
  const auto installed = test::snapshot(prefix);
  const auto dataBefore = test::snapshot(data);
  const std::string common = "--data " + data.string() + " update ";
  const std::string where = " --version 13.6.1.200 --program-dir " + bin.string();

  auto r = runCli(common + "check" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_TRUE(r.out.starts_with("update\t13.6.1.201\tВерсия 201\n")) << r.out;

  r = runCli(common + "install" + where);
  // The install is refused before any download: the package is never requested, nothing runs, and
  // the stray left.~old in bin is not cleaned up.
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
  EXPECT_EQ(r.out, "Ошибка установки обновления!\n\n" + str(Str::UpdInstalledByPackage) + "\n");
  EXPECT_EQ(site.requestsFor("/files/package.run"), 0);
  EXPECT_EQ(site.runLog(), "");
  EXPECT_EQ(test::snapshot(prefix), installed);
  EXPECT_EQ(test::snapshot(data), dataBefore);  // the fetched configuration is gone again
}

}  // namespace
}  // namespace tombaro
