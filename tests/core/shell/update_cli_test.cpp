// tombaro-cli update: check and install from the HTTPS update site, trusted through the CaFile of
// the data folder's settings.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "base/ini_file.h"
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
  IniFile::update(settings, [&](IniFile& ini) {
    ini.write("NETWORK", "UpdateConfig", site.url("/files/autoupdates/Vantro_AU.cfg"));
    ini.write("NETWORK", "CaFile", site.certificate.cert.string());
  });
  const std::string common = "--data " + data.string() + " update ";
  const std::string where = " --program-dir " + site.program.string();

  auto r = runCli(common + "check --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "update\t13.6.1.201\tВерсия 201\nИсправлены ошибки.\nУскорен расчёт.\n");
  EXPECT_EQ(site.runLog(), "");

  r = runCli(common + "install --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "installed\t13.6.1.201\n");
  EXPECT_EQ(readFileBytes(site.program / "Tombaro_6r49"), "new program");

  r = runCli(common + "install --version 13.6.1.201" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 0) << r.out;
  EXPECT_EQ(r.out, "none\n");

  // Without the certificate the search fails: the message on standard error, exit 1.
  IniFile::update(settings, [](IniFile& ini) { ini.write("NETWORK", "CaFile", ""); });
  r = runCli(common + "check --version 13.6.1.200" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
  EXPECT_TRUE(r.out.starts_with("Ошибка поиска обновлений!\n\n")) << r.out;

  r = runCli(common + "apply" + where);
  EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.out;
}

}  // namespace
}  // namespace tombaro
