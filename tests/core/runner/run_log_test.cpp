// The execution log of a small run compared whole (time stamps masked), and a test on one thread
// against two: the same stakes file, reports and log byte for byte.

#include <gtest/gtest.h>

#include <regex>

#include "base/codec.h"
#include "base/files.h"
#include "base/text.h"
#include "model/text_forms.h"
#include "runner/run_log.h"
#include "runner_support.h"

using namespace tombaro;
using test::RunnerFixture;

namespace {
// Reads the log, converts it from Windows-1251 to UTF-8 and puts "[T]: " in place of each time
// stamp, so runs made at different moments compare equal. A missing file gives placeholder text
// instead of throwing, so the comparisons that follow fail and report it.
std::string maskedLog(const std::filesystem::path& file) {
  const std::string text = cp1251ToUtf8(readFileBytes(file).value_or("<missing>"));
  // Only a stamp of this exact width followed by "]: " is masked; a stamp in any other form stays
  // and breaks the whole-text comparison.
  return std::regex_replace(text, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]: )"), "[T]: ");
}
}  // namespace

TEST(RunLog, SmallRunWhole) {
  RunnerFixture f;
  // The line below starts from these three combinations because it is a current-list line.
  f.setCurrent({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12}});
  RunRequest r = f.forecast({"", "CURR:0#FIRST#NEX|TSDM1#NUMS:1#CMV:1#ST:1| | | | | | |Лог"});
  r.logging = true;
  const RunOutcome o = f.run(r);
  ASSERT_TRUE(o.completed) << ::testing::PrintToString(f.errors());
  // Only the length of the name is checked, so any time stamp of the same width passes.
  ASSERT_EQ(o.logFile.filename().string().size(), std::string("ScriptLog_2026-01-01-00-00-00.txt").size());
  const std::string log = maskedLog(o.logFile);
  // rfind at position 0 is a prefix test: the log must open with the start banner.
  EXPECT_EQ(log.rfind("[T]: ### ЗАПУСК СЦЕНАРИЯ #####", 0), 0u);
  // Everything but the rows of the statistics table, which the statistics tests cover.
  std::string kept;
  // Splitting on "\n" leaves the "\r" at each line end, which is why the expected text ends every
  // line with "\r\n". The empty piece after the final newline is dropped.
  for (const std::string& line : split(log, "\n"))
    if (!line.empty() && line.rfind("[T]: < [", 0) != 0) kept += line + "\n";
  // Traced: the list starts at 3, the selected row [12] is deleted, which removes the one
  // combination holding 12 and leaves 2. FIRST then stakes 1-2-3-4-5-6 on draw 140, the one after
  // draw 139.
  EXPECT_EQ(kept,
            "[T]: ### ЗАПУСК СЦЕНАРИЯ ##########################################################################\r\n"
            "[T]: ==============================================================================================\r\n"
            "[T]: === Выполнение сценария для смещения 000000 ==================================================\r\n"
            "[T]: ==============================================================================================\r\n"
            "[T]: ----------------------------------------------------------------------------------------------\r\n"
            "[T]: Выполнение строки 002: \"CURR:0#FIRST#NEX|TSDM1#NUMS:1#CMV:1#ST:1| | | | | | |Лог\"\r\n"
            "[T]: ----------------------------------------------------------------------------------------------\r\n"
            "[T]: Создание всех вариантов фильтров...\r\n"
            "[T]: Создано 1 вариантов фильтров.\r\n"
            "[T]: ----------------------------------------------------------------------------------------------\r\n"
            "[T]: Применение набора фильтров 001: \"TMD#NUMS:1#CMV:1#ST:1\"\r\n"
            "[T]: ----------------------------------------------------------------------------------------------\r\n"
            "[T]: Создание начального списка комбинаций...\r\n"
            "[T]: Количество комбинаций в списке: 3\r\n"
            "[T]: Анализ тиражей и расчет статистики \"{ num } Числа тиража [ N ]\" для выборки в 1 тиражей...\r\n"
            "[T]: Шаг 001. Выделение строки: < [12] кол-во: 1 (16.66667 %), отклонение: - (- %), глубина: 1 "
            "(100.00 %), вес: 1.00 >\r\n"
            "[T]: Удаляем выделенные значения...\r\n"
            "[T]: Количество комбинаций в списке: 2\r\n"
            "[T]: {*} Добавление ставки, режим: \"Выбрать первую комбинацию в списке\"\r\n"
            "[T]: {+} Ставка на тираж 140 добавлена в список ставок: [1;2;3;4;5;6]\r\n"
            "[T]: ----------------------------------------------------------------------------------------------\r\n"
            "[T]: ### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################\r\n");
  // In Windows-1251 on disk.
  const std::string bytes = readFileBytes(o.logFile).value_or("");
  // The raw bytes are searched, so this fails if the file were written as UTF-8.
  EXPECT_NE(bytes.find("\xC2\xFB\xEF\xEE\xEB\xED\xE5\xED\xE8\xE5"), std::string::npos);  // "Выполнение"
  // LogsDelete finds it.
  EXPECT_EQ(runLogFiles(f.paths), std::vector<std::filesystem::path>{o.logFile});
  deleteRunLogs(f.host, f.paths);
  EXPECT_TRUE(runLogFiles(f.paths).empty());
}

// Determinism: a multi-offset test must produce identical output whatever the thread count.
TEST(RunThreads, OneAndTwoThreadsGiveTheSameBytes) {
  const std::vector<std::string> script = {
      "FULL:0#RAND|TSDM1#NUMS:5,10#CMV:2#ST:3| | | | | | |Случайно",
      "EXCL:3#ALL|TSDMF1#NUMS:10#CMV:3,4#SF:0|TSDM1#SUMS:20#LNO:#ST:5| | | | |",
      "",
      "EXCL:3#LAST#NEX|TSD1#EVEN:15#LNO:#SZ:0| | | | | |",
      "CURR:0#FIRST| | | | | | | |после"};
  struct Run {
    std::string stakes, log, reports;
  };
  // Each call builds its own fixture, so the two runs share no files or state. The fixed seed
  // makes the RAND picks repeat.
  const auto run = [&](int threads) {
    RunnerFixture f;
    RunRequest r = f.test(script, 7, threads);
    r.seed = 42;
    r.logging = true;
    const RunOutcome o = f.run(r);
    EXPECT_TRUE(o.completed) << ::testing::PrintToString(f.errors());
    Run result{readFileBytes(f.stakes.file().file()).value_or(""), maskedLog(o.logFile), {}};
    // One line per stake, in the order passDone delivered the reports, so a difference in pass
    // order or hits shows up as a text difference.
    for (const auto& p : f.reports)
      for (const auto& m : p.stakes)
        result.reports += std::to_string(p.offset) + " " + numbersText(m.record.Numbers, ";") + " " +
                          std::to_string(m.record.hits()) + "\n";
    return result;
  };
  // Confirms the two-thread request really runs offsets at once; otherwise both runs could be
  // sequential and the comparison would prove nothing.
  EXPECT_TRUE(runsOffsetsAtOnce(RunnerFixture().test(script, 7, 2)));
  const Run one = run(1);
  const Run two = run(2);
  // Guards against the reports matching only because both are empty.
  EXPECT_FALSE(one.reports.empty());
  EXPECT_EQ(one.stakes, two.stakes);
  EXPECT_EQ(one.reports, two.reports);
  EXPECT_EQ(one.log, two.log);
}
