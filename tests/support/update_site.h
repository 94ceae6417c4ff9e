#pragma once
// An HTTPS update site on 127.0.0.1 for tests: a certificate made for the test and trusted through
// CaFile, the configuration at "/files/autoupdates/Vantro_AU.cfg", a package that is a shell
// script, and a program folder in a temporary folder holding an old program and two files the
// package's lists delete.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/codec.h"
#include "base/files.h"
#include "shell/update/self_update.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"
#include "support/trusted_ca.h"
#include "util/checksums.h"

namespace tombaro::test {

namespace fs = std::filesystem;

// Every file under the folder with its content ("dir/" for a folder).
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(folder).string();
    if (e.is_directory()) files[name + "/"] = "";
    else files[name] = readFileBytes(e.path()).value_or("<unreadable>");
  }
  return files;
}

// The package: a shell script that leaves the new program, a help file and the two commands that
// run before and after copying; each run is written to the log outside the program folder.
inline std::string packageScript(const fs::path& log, const std::string& extra = "") {
  return "#!/bin/sh\n"
         "echo package >> '" + log.string() + "'\n" +
         extra +
         "printf 'new program' > Tombaro_6r49\n"
         "mkdir -p help && printf 'new help' > help/guide.txt\n"
         "cat > before.sh <<'END'\n#!/bin/sh\n"
         "echo \"before: $(cat ../Tombaro_6r49) $(test -e ../obsolete.txt || echo obsolete-gone) "
         "$(test -e ../stale.dat && echo stale-here)\" >> '" + log.string() + "'\nEND\n"
         "cat > after.sh <<'END'\n#!/bin/sh\n"
         "echo \"after: $(cat ../Tombaro_6r49) $(cat ../help/guide.txt) $(test -e ../stale.dat && echo stale-here)\" >> '" +
         log.string() + "'\nEND\n";
}

struct UpdateSite {
  test::TempDir dir;
  test::TestCertificate certificate = test::makeTestCertificate(dir.path());
  fs::path program = dir / "program";
  fs::path log = dir / "run.log";
  std::mutex mutex;
  std::map<std::string, std::string> files;  // served path → body
  HttpTestServer server{[this](const TestRequest& r) {
                          std::lock_guard lock(mutex);
                          const auto it = files.find(r.target);
                          return it == files.end() ? TestResponse::status404() : TestResponse::ok(it->second);
                        },
                        certificate};
  test::TrustedCa trusted{certificate.cert};
  ScriptedHost host;
  std::optional<UpdateOffer> offered;
  bool consent = true;

  UpdateSite() {
    fs::create_directories(program);
    writeFileAtomic(program / "Tombaro_6r49", "old program");
    writeFileAtomic(program / "obsolete.txt", "obsolete");
    writeFileAtomic(program / "stale.dat", "stale");
  }

  void serve(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex);
    files[path] = body;
  }
  // The configuration at /files/autoupdates/Vantro_AU.cfg (Windows-1251) with a program section.
  void publish(const std::string& section, const std::string& global = "") {
    serve("/files/autoupdates/Vantro_AU.cfg",
          utf8ToCp1251((global.empty() ? "" : "[GlobalOptions]\r\n" + global + "\r\n") + "[Tombaro_6r49]\r\n" + section));
  }
  // The package at /files/package.run and a configuration that offers it with its checksums.
  void publishPackage(const std::string& script, const std::string& lists = "", bool lowerCase = false) {
    serve("/files/package.run", script);
    writeFileAtomic(dir / "package", script);
    std::string sha = fileSha256Hex(dir / "package");
    if (lowerCase) std::transform(sha.begin(), sha.end(), sha.begin(), ::tolower);
    publish("VerId=13.6.1.201\r\nDescription=Версия 201\r\nDownloadUrl=" + url("/files/package.run") +
            "\r\nOriginalFileName=package.run\r\nChecksumSHA256=" + sha + "\r\nChecksumCRC32=" +
            fileCrc32Hex(dir / "package") + "\r\n" + lists);
  }
  std::string url(const std::string& path) const { return server.url(path); }
  int requestsFor(const std::string& path) const {
    int n = 0;
    for (const auto& r : server.requests()) n += r.target == path;
    return n;
  }

  UpdateSetup setup(std::string config = "") const {
    UpdateSetup s;
    s.programFolder = program;
    s.currentVersion = "13.6.1.200";
    s.configLocation = config.empty() ? url("/files/autoupdates/Vantro_AU.cfg") : config;
    s.runLimit = std::chrono::seconds(5);
    return s;
  }
  UpdateOutcome check(bool automatic = false, const UpdateSetup* custom = nullptr) {
    offered.reset();
    return checkAndInstall(host, custom ? *custom : setup(), automatic, [this](const UpdateOffer& o) {
      offered = o;
      return consent;
    });
  }
  std::string runLog() const { return readFileBytes(log).value_or(""); }
  std::vector<std::string> errors() const { return host.texts(BoxKind::Error); }
};

// The lists of the package's commands and deletions: DeleteBefore, ExecBefore, ExecAfter, DeleteAfter.
inline const std::string kPackageLists =
    "DeleteBefore=obsolete.txt\r\nExecBefore=before.sh\r\nExecAfter=after.sh\r\nDeleteAfter=stale.dat\r\n";

}  // namespace tombaro::test
