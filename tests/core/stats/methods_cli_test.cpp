/*
 * Runs the command-line tool's methods command against an empty temporary data directory and
 * checks the listing: one line per method holding its code, a tab, then its display title, in
 * registry order.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

TEST(MethodsCommand, ListsEntriesInRegistryOrder) {
  tombaro::test::TempDir dir;
  const std::string out = tombaro::test::runCli("--data '" + dir.path().string() + "' methods").out;
  EXPECT_TRUE(out.starts_with("NUMS\t{ num } Числа тиража [ N ]\nDIGS\t{ num } Цифры тиража [ N ]\n")) << out;
  EXPECT_NE(out.find("\nPOS6\t{ num } Число в 6 позиции тиража [ SNG ]\n"), std::string::npos);
  EXPECT_NE(out.find("\nPOE1\t{ num } Extra (Bonus, Star...) - число (!без фильтра!) [ G ]\n"), std::string::npos);
}
