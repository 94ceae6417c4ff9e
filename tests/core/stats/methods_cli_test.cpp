#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace {
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}
}  // namespace

TEST(MethodsCommand, ListsEntriesInRegistryOrder) {
  tombaro::test::TempDir dir;
  const std::string out = run(std::string(TOMBARO_CLI) + " --data " + dir.path().string() + " methods");
  EXPECT_TRUE(out.starts_with("NUMS\t{ num } Числа тиража [ N ]\nDIGS\t{ num } Цифры тиража [ N ]\n")) << out;
  EXPECT_NE(out.find("\nPOS6\t{ num } Число в 6 позиции тиража [ SNG ]\n"), std::string::npos);
  EXPECT_NE(out.find("\nPOE1\t{ num } Extra (Bonus, Star...) - число (!без фильтра!) [ G ]\n"), std::string::npos);
}
