// The update check end to end: an HTTPS update site on 127.0.0.1 with a certificate made for the
// test and trusted through CaFile, a package that is a shell script, the program folder in a
// temporary folder.

#include <gtest/gtest.h>

#include <thread>

#include "base/codec.h"
#include "base/error.h"
#include "base/files.h"
#include "base/strings.h"
#include "base/text.h"
#include "shell/update/progress_window.h"
#include "support/update_site.h"
#include "util/checksums.h"

namespace tombaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::HttpTestServer;
using test::packageScript;
using test::ScriptedHost;
using test::snapshot;
using test::TestRequest;
using test::TestResponse;
using test::UpdateSite;

// The package's list entries used when a test passes no lists of its own.
const std::string& kLists = test::kPackageLists;

TEST(SelfUpdate, OffersANewerBuildWithItsDescriptionAndLeavesNothingBehindWhenDeclined) {
  UpdateSite site;
  site.publishPackage(packageScript(site.log));
  // The description is served under the offered version's name, so the offer can show its text.
  site.serve("/files/autoupdates/UpdDescr/UpdDescr_13.6.1.201.txt", "Что нового: всё");
  const auto before = snapshot(site.program);
  // The consent question is answered no, so the check stops after the offer.
  site.consent = false;
  EXPECT_EQ(site.check(), UpdateOutcome::NothingInstalled);
  ASSERT_TRUE(site.offered);
  EXPECT_EQ(site.offered->currentVersion, "13.6.1.200");
  EXPECT_EQ(site.offered->data.verId, "13.6.1.201");
  EXPECT_EQ(site.offered->data.description, "Версия 201");
  EXPECT_EQ(site.offered->descriptionText, "Что нового: всё");
  EXPECT_TRUE(site.host.boxes.empty());
  // The configuration and description downloaded into the program folder are removed again, so the
  // folder matches the snapshot.
  EXPECT_EQ(snapshot(site.program), before);  // configuration and description deleted, nothing run
  EXPECT_EQ(site.runLog(), "");
  // Declining stops the check before the package is ever requested.
  EXPECT_EQ(site.requestsFor("/files/package.run"), 0);
  // The search's progress window: its text, five steps, closed; busy again at rest.
  ASSERT_EQ(site.host.progressWindows.size(), 1u);
  const auto& progress = site.host.progressWindows[0];
  EXPECT_EQ(progress.caption, "Поиск доступных обновлений...");
  EXPECT_EQ(progress.maximum, 5);
  EXPECT_FALSE(progress.stoppable);
  // One step per stage of the search, ending at the maximum of 5.
  EXPECT_EQ(progress.positions, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(progress.open);
  EXPECT_TRUE(site.host.notBusy());
}

TEST(SelfUpdate, NoUpdateIsSaidOnlyWhenAsked) {
  UpdateSite site;
  const std::string sections[] = {
      "VerId=13.7.0.150\r\nDownloadUrl=" + site.url("/p") + "\r\nOriginalFileName=p\r\n",  // lower build
      "VerId=13.6.1.201\r\nDownloadUrl=\r\n",                                            // no package
  };
  for (const auto& section : sections) {
    site.publish(section);
    site.host.boxes.clear();
    EXPECT_EQ(site.check(), UpdateOutcome::NothingInstalled);
    EXPECT_FALSE(site.offered);
    // A manual check reports that no update was found in an information box.
    EXPECT_EQ(site.host.texts(BoxKind::Information), std::vector<std::string>{"Обновлений не найдено!"});
    // An automatic check says nothing, so the box count stays at the one from the manual check.
    EXPECT_EQ(site.check(true), UpdateOutcome::NothingInstalled);
    EXPECT_EQ(site.host.boxes.size(), 1u) << "automatic: nothing more shown";
  }
  // No section for this program file.
  site.serve("/files/autoupdates/Vantro_AU.cfg", "[Tombaro_5r36]\r\nVerId=1.1.1.999\r\nDownloadUrl=https://x/p\r\n");
  EXPECT_EQ(site.check(), UpdateOutcome::NothingInstalled);
  EXPECT_FALSE(site.offered);
  // The downloaded configuration does not stay in the program folder.
  EXPECT_FALSE(fs::exists(site.program / kUpdateConfigFile));
}

// The description is looked up under three names in a fixed order. The name with the language's
// abbreviation comes first, then the one with its number, then the name with neither. A file
// holding only whitespace counts as missing, a Windows-1251 file is read as text, and with none
// found a placeholder is shown.
TEST(SelfUpdate, DescriptionIsTheFirstOfTheThreeNamesFound) {
  UpdateSite site;
  site.publishPackage(packageScript(site.log));
  site.consent = false;
  const std::string folder = "/files/autoupdates/UpdDescr/";
  const struct {
    std::map<std::string, std::string> published;
    std::string expected;
  } cases[] = {
      {{{"UpdDescr_RUS_13.6.1.201.txt", "по сокращению"},
        {"UpdDescr_1049_13.6.1.201.txt", "по номеру"},
        {"UpdDescr_13.6.1.201.txt", "общее"}},
       "по сокращению"},
      {{{"UpdDescr_1049_13.6.1.201.txt", "по номеру"}, {"UpdDescr_13.6.1.201.txt", "общее"}}, "по номеру"},
      {{{"UpdDescr_13.6.1.201.txt", utf8ToCp1251("в кодировке Windows-1251")}}, "в кодировке Windows-1251"},
      {{{"UpdDescr_RUS_13.6.1.201.txt", " \r\n"}, {"UpdDescr_13.6.1.201.txt", "общее"}}, "общее"},  // empty: next
      {{}, "< Описание обновления не доступно >"},
  };
  for (const auto& c : cases) {
    // Each case starts from no description files: the three names are served empty and then every
    // file under the folder is erased.
    for (const char* name : {"UpdDescr_RUS_13.6.1.201.txt", "UpdDescr_1049_13.6.1.201.txt", "UpdDescr_13.6.1.201.txt"})
      site.serve(folder + name, "");
    {
      // The site's file map is guarded by this mutex.
      std::lock_guard lock(site.mutex);
      for (auto it = site.files.begin(); it != site.files.end();)
        it = it->first.starts_with(folder) ? site.files.erase(it) : std::next(it);
    }
    for (const auto& [name, text] : c.published) site.serve(folder + name, text);
    EXPECT_EQ(site.check(), UpdateOutcome::NothingInstalled);
    ASSERT_TRUE(site.offered);
    EXPECT_EQ(site.offered->descriptionText, c.expected);
  }
  // The description file does not stay in the program folder.
  EXPECT_FALSE(fs::exists(site.program / "UpdDescr_13.6.1.201.txt"));
}

TEST(SelfUpdate, InstallsInOrderAndKeepsTheReplacedFilesAsideUntilTheNextCheck) {
  UpdateSite site;
  site.publishPackage(packageScript(site.log), kLists, /*lowerCase=*/true);
  EXPECT_EQ(site.check(), UpdateOutcome::Installed);
  EXPECT_TRUE(site.errors().empty()) << site.errors().front();
  EXPECT_EQ(site.host.texts(BoxKind::Attention),
            std::vector<std::string>{"Установка обновления \"Версия 201\" успешно выполнена.\r\rДля завершения "
                                     "установки необходимо перезапустить программу!"});
  // DeleteBefore, ExecBefore, copy, ExecAfter, DeleteAfter.
  EXPECT_EQ(site.runLog(),
            "package\nbefore: old program obsolete-gone stale-here\nafter: new program new help stale-here\n");
  const std::map<std::string, std::string> installed = {
      {"Tombaro_6r49", "new program"},
      {"Tombaro_6r49.~old", "old program"},
      {"help/", ""},
      {"help/guide.txt", "new help"},
      {"obsolete.txt.~old", "obsolete"},
      {"stale.dat.~old", "stale"},
      {"before.sh", readFileBytes(site.program / "before.sh").value_or("<missing>")},
      {"after.sh", readFileBytes(site.program / "after.sh").value_or("<missing>")},
  };
  // Replaced and deleted files stay beside the new ones with a .~old suffix, until the next check.
  EXPECT_EQ(snapshot(site.program), installed);  // no unpack folder, no configuration
  ASSERT_EQ(site.host.progressWindows.size(), 2u);
  const auto& progress = site.host.progressWindows[1];
  EXPECT_EQ(progress.caption, "Загрузка и установка обновления \"13.6.1.201\"...");
  EXPECT_EQ(progress.maximum, 14);
  EXPECT_EQ(progress.positions.back(), 14);
  EXPECT_TRUE(site.host.notBusy());

  // The next check deletes what the install set aside.
  site.publish("VerId=13.6.1.201\r\n");
  writeFileAtomic(site.program / "help" / "old.txt.~old", "x");
  fs::create_directories(site.program / "lang.~old");
  // A set-aside folder with a file inside, to check that whole folders are removed too.
  writeFileAtomic(site.program / "lang.~old" / "ENU.lng", "x");  // a folder a DeleteAfter set aside
  EXPECT_EQ(site.check(true), UpdateOutcome::NothingInstalled);
  // Every .~old entry is expected gone, in subfolders as well, while the new program stays.
  for (const char* gone :
       {"Tombaro_6r49.~old", "obsolete.txt.~old", "stale.dat.~old", "help/old.txt.~old", "lang.~old"})
    EXPECT_FALSE(fs::exists(site.program / gone)) << gone;
  EXPECT_EQ(readFileBytes(site.program / "Tombaro_6r49"), "new program");
}

TEST(SelfUpdate, AConfigurationFileNamesItsDescriptionAndPackageBesideIt) {
  UpdateSite site;
  // Package, description and configuration all lie in a local folder, beside one another.
  const fs::path local = site.dir / "local";
  const std::string script = packageScript(site.log);
  fs::create_directories(local / "UpdDescr");
  writeFileAtomic(local / "package.run", script);
  writeFileAtomic(local / "UpdDescr" / "UpdDescr_13.6.1.201.txt", "из папки");
  writeFileAtomic(local / "Vantro_AU.cfg",
                  "[Tombaro_6r49]\r\nVerId=13.6.1.201\r\nDescription=D\r\nDownloadUrl=package.run\r\n"
                  "OriginalFileName=package.run\r\nChecksumSHA256=" + fileSha256Hex(local / "package.run") + "\r\n");
  const UpdateSetup setup = site.setup((local / "Vantro_AU.cfg").string());
  EXPECT_EQ(site.check(false, &setup), UpdateOutcome::Installed);
  ASSERT_TRUE(site.offered);
  EXPECT_EQ(site.offered->descriptionText, "из папки");
  EXPECT_EQ(readFileBytes(site.program / "Tombaro_6r49"), "new program");
  // The local package is still there afterwards.
  EXPECT_EQ(readFileBytes(local / "package.run"), script);  // copied, not moved
  // Nothing went over HTTP.
  EXPECT_TRUE(site.server.requests().empty());
}

TEST(SelfUpdate, RefusalsLeaveTheProgramFolderAsItWasAndNeverRunThePackage) {
  const std::string search = "Ошибка поиска обновлений!\r\r";
  const std::string install = "Ошибка установки обновления!\r\r";
  HttpTestServer plain([](const TestRequest&) { return TestResponse::ok("[Tombaro_6r49]\r\nVerId=13.6.1.201\r\n"); });
  const struct {
    const char* name;
    std::function<void(UpdateSite&)> prepare;
    // A single space names no configuration at all.
    std::string config;  // empty: the site's https configuration
    std::string error;   // the message, or its start when it ends in "..."
    int packageRequests;
  } cases[] = {
      {"SHA-256 wrong, CRC-32 right",
       [](UpdateSite& s) {
         s.publishPackage(packageScript(s.log));
         s.publish("VerId=13.6.1.201\r\nDescription=D\r\nDownloadUrl=" + s.url("/files/package.run") +
                   "\r\nOriginalFileName=package.run\r\nChecksumCRC32=" + fileCrc32Hex(s.dir / "package") +
                   "\r\nChecksumSHA256=" + std::string(64, '0') + "\r\n");
       },
       "", install + "Неверная контрольная сумма скачанного файла.", 3},
      {"no SHA-256",
       [](UpdateSite& s) {
         s.serve("/files/package.run", packageScript(s.log));
         s.publish("VerId=13.6.1.201\r\nDownloadUrl=" + s.url("/files/package.run") + "\r\nOriginalFileName=package.run\r\n");
       },
       "", install + str(Str::UpdNoSha256), 0},
      {"http:// package",
       [](UpdateSite& s) {
         s.publish("VerId=13.6.1.201\r\nDownloadUrl=http://127.0.0.1:1/files/package.run\r\n"
                   "OriginalFileName=package.run\r\nChecksumSHA256=" + std::string(64, 'a') + "\r\n");
       },
       "", install + strf(Str::UpdInsecureLocation, "http://127.0.0.1:1/files/package.run"), 0},
      {"file package named by an https:// configuration",
       [](UpdateSite& s) {
         writeFileAtomic(s.dir / "package.run", packageScript(s.log));
         s.publish("VerId=13.6.1.201\r\nDownloadUrl=" + (s.dir / "package.run").string() +
                   "\r\nOriginalFileName=package.run\r\nChecksumSHA256=" + fileSha256Hex(s.dir / "package.run") + "\r\n");
       },
       "", install + "Расположение пакета обновления \"...", 0},
      {"http:// configuration", [](UpdateSite&) {}, plain.url("/files/autoupdates/Vantro_AU.cfg"),
       search + strf(Str::UpdInsecureLocation, plain.url("/files/autoupdates/Vantro_AU.cfg")), 0},
      {"no configuration set", [](UpdateSite&) {}, " ", search + str(Str::UpdConfigMissing), 0},
      {"untrusted certificate", [](UpdateSite& s) { s.publishPackage(packageScript(s.log)); net::setExtraCaFile({}); },
       "", search + "...", 0},
      {"version with a path in it",
       [](UpdateSite& s) {
         s.publishPackage(packageScript(s.log));
         s.publish("VerId=../13.6.1.201\r\nDownloadUrl=" + s.url("/files/package.run") + "\r\nOriginalFileName=p\r\n");
       },
       "", search + strf(Str::UpdBadVersion, "../13.6.1.201"), 0},
      {"package name with a path in it",
       [](UpdateSite& s) {
         s.publishPackage(packageScript(s.log));
         s.publish("VerId=13.6.1.201\r\nDownloadUrl=" + s.url("/files/package.run") + "\r\nOriginalFileName=../Tombaro_6r49\r\n");
       },
       "", search + strf(Str::UpdBadFileName, "../Tombaro_6r49"), 0},
      {"list entry outside the folder",
       [](UpdateSite& s) { s.publishPackage(packageScript(s.log), "DeleteAfter=../run.log\r\n"); }, "",
       search + strf(Str::UpdBadListEntry, "../run.log", "DeleteAfter"), 0},
      {"not INI text", [](UpdateSite& s) { s.serve("/files/autoupdates/Vantro_AU.cfg", "<html>moved</html>"); }, "",
       search + "...", 0},
  };
  // Each case gets a fresh site. The check must fail with exactly one error box, leave the program
  // folder as it was, run no package and make only the expected package requests.
  for (const auto& c : cases) {
    UpdateSite site;
    c.prepare(site);
    const auto before = snapshot(site.program);
    const UpdateSetup setup = site.setup(c.config);
    EXPECT_EQ(site.check(false, &setup), UpdateOutcome::Failed) << c.name;
    ASSERT_EQ(site.errors().size(), 1u) << c.name;
    // A message ending in "..." is compared by its start only.
    if (c.error.ends_with("..."))
      EXPECT_TRUE(site.errors()[0].starts_with(c.error.substr(0, c.error.size() - 3))) << c.name << site.errors()[0];
    else
      EXPECT_EQ(site.errors()[0], c.error) << c.name;
    EXPECT_EQ(snapshot(site.program), before) << c.name;
    EXPECT_EQ(site.runLog(), "") << c.name;
    EXPECT_EQ(site.requestsFor("/files/package.run"), c.packageRequests) << c.name;
    // A search error at start-up is not shown.
    if (c.error.starts_with(search)) {
      site.host.boxes.clear();
      EXPECT_EQ(site.check(true, &setup), UpdateOutcome::Failed);
      EXPECT_TRUE(site.host.boxes.empty()) << c.name;
    }
  }
  EXPECT_TRUE(plain.requests().empty());
}

TEST(SelfUpdate, AFailedInstallPutsTheProgramFolderBack) {
  const std::string install = "Ошибка установки обновления!\r\r";
  const struct {
    const char* name;
    std::string extra;       // added to the package script
    std::string lists;
    std::string error;
    // Setting this up makes the copy step fail part-way through, after some files are already in
    // place.
    bool inFolder = false;   // a folder stands where the package's data.bin must go
  } cases[] = {
      {"package exits non-zero", "exit 3\n", kLists, install + "Процесс \"package.run\" завершился с кодом 3"},
      {"package leaves nothing", "exit 0\n", kLists, install + "Файл \"" + "PROGRAM/SelfUpdate/*.*" + "\" не найден!"},
      // Copied by name: Tombaro_6r49 (replaced), after.sh and before.sh (new) are in place when data.bin fails.
      {"a folder where a file must go", "printf data > data.bin\n", kLists, install + "Не удалось скопировать файл...",
       true},
  };
  for (const auto& c : cases) {
    UpdateSite site;
    if (c.inFolder) {
      // The folder gets a file inside, so the copy cannot simply replace it.
      fs::create_directories(site.program / "data.bin");
      writeFileAtomic(site.program / "data.bin" / "keep", "k");
    }
    site.publishPackage(packageScript(site.log, c.extra), c.lists);
    const auto before = snapshot(site.program);
    EXPECT_EQ(site.check(), UpdateOutcome::Failed) << c.name;
    ASSERT_EQ(site.errors().size(), 1u) << c.name;
    // The program folder's real path replaces the PROGRAM placeholder in the expected message.
    std::string expected = replaceAll(c.error, "PROGRAM", site.program.string());
    if (expected.ends_with("..."))
      EXPECT_TRUE(site.errors()[0].starts_with(expected.substr(0, expected.size() - 3))) << site.errors()[0];
    else
      EXPECT_EQ(site.errors()[0], expected) << c.name;
    // A failed install puts every replaced and newly copied file back, so the folder matches its
    // snapshot.
    EXPECT_EQ(snapshot(site.program), before) << c.name;
    // No success box is shown.
    EXPECT_TRUE(site.host.texts(BoxKind::Attention).empty());
  }
}

TEST(SelfUpdate, APackageRunningPastTheLimitEndsWithItsWholeProcessGroup) {
  UpdateSite site;
  const fs::path childPid = site.dir / "child.pid";
  // The script starts a background child, writes down its pid and then sleeps past the limit.
  site.publishPackage(packageScript(site.log, "sleep 30 &\necho $! > '" + childPid.string() + "'\nsleep 30\n"));
  UpdateSetup setup = site.setup();
  setup.runLimit = 500ms;
  const auto before = snapshot(site.program);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(site.check(false, &setup), UpdateOutcome::Failed);
  // The whole check must end long before the 30-second sleeps would.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(site.errors(), std::vector<std::string>{"Ошибка установки обновления!\r\r" +
                                                    strf(Str::UpdWaitTimeout, "package.run")});
  EXPECT_EQ(snapshot(site.program), before);
  // The package's own child went with it (gone, or a zombie waiting to be reaped).
  const int pid = std::stoi(readFileBytes(childPid).value_or("0"));
  ASSERT_GT(pid, 0);
  // Gives the signal time to reach the child before its state is read.
  std::this_thread::sleep_for(200ms);
  const std::string stat = readFileBytes("/proc/" + std::to_string(pid) + "/stat").value_or("");
  // Missing from /proc, or in state Z, means the child was ended with the package's process group.
  EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << stat;
}

TEST(SelfUpdate, ThereIsOneProgressWindowAtATime) {
  ScriptedHost host;
  {
    ProgressWindow first(host, "Поиск доступных обновлений...", 5);
    try {
      // Creating a second window while the first is open must throw.
      ProgressWindow second(host, "x", 3);
      FAIL();
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Окно индикатора уже создано!");
    }
    // Seven steps on a window of five stop at 5.
    for (int i = 0; i < 7; ++i) first.step();
    EXPECT_EQ(first.position(), 5);  // never beyond its end
    // A check while a window is open fails as an error of the update facility.
    test::TempDir dir;
    UpdateSetup setup;
    setup.programFolder = dir.path();
    setup.configLocation = "https://127.0.0.1:1/x.cfg";
    // Passed through checkAndInstall, the same refusal fails the check before the configuration
    // location is reached.
    EXPECT_EQ(checkAndInstall(host, setup, true, {}), UpdateOutcome::Failed);
    EXPECT_EQ(host.texts(BoxKind::Error),
              std::vector<std::string>{"Ошибка системы самообновления программы!\r\rОкно индикатора уже создано!"});
    // The busy state is cleared even though the check failed.
    EXPECT_TRUE(host.notBusy());
  }
  // This succeeds only because the first window closed when its scope ended.
  ProgressWindow again(host, "x", 1);  // the first one closed
}

}  // namespace
}  // namespace tombaro
