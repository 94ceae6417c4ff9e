#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "support/temp_dir.h"
#include "util/desktop_open.h"

using namespace tombaro;
using test::TempDir;

namespace {

// Puts a stand-in for xdg-open (a shell script body) first on PATH while it lives.
class FakeOpener {
 public:
  explicit FakeOpener(const std::string& body) : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    if (!body.empty()) {
      const auto script = dir_ / "xdg-open";
      writeFileAtomic(script, "#!/bin/sh\n" + body + "\n");
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // Without a stand-in, nothing else either: no xdg-open to be found.
    const std::string path = dir_.path().string() + (body.empty() ? "" : ":/usr/bin:/bin");
    ::setenv("PATH", path.c_str(), 1);
  }
  ~FakeOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string oldPath_;
};

}  // namespace

TEST(DesktopOpen, TheOpenersVerdictDecides) {
  struct Case {
    const char* body;
    bool opened;
  };
  const Case cases[] = {
      {"exit 0", true},
      {"exit 3", false},           // xdg-open: no program for this kind of file
      {"exit 4", false},           // the program failed
      {"sleep 1; exit 3", true},   // still busy after the wait: a program has taken it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    FakeOpener opener(c.body);
    int checks = 0;
    EXPECT_EQ(openWithDesktop("/tmp/x.xlsx", [&] { ++checks; }, std::chrono::milliseconds(300)), c.opened);
  }
}

TEST(DesktopOpen, TheTargetGoesAsOneArgumentAndNoOpenerIsAnError) {
  FakeOpener opener("printf '%s' \"$1\" > \"$(dirname \"$0\")/argument\"");
  const std::string target = "/tmp/Архив тиражей \"$(touch x)\" `id`; 1.xlsx";
  EXPECT_TRUE(openWithDesktop(target, {}, std::chrono::milliseconds(2000)));
  EXPECT_EQ(readFileBytes(opener.dir() / "argument"), target);

  FakeOpener none("");
  EXPECT_THROW(openWithDesktop("/tmp/x.xlsx"), Error);
}
