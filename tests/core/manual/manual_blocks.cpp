/*
 * Builds the HTML fragments that the manual pages must hold for the statistics methods. It
 * produces a facts heading for each method class, a caption and summary for each statistics
 * column, and a worked example computed over the draw archive. Small helpers escape text, turn
 * flag bits into phrases, find a class's first registry entry and choose the Russian plural after
 * a count. blockRange finds the text between an opening marker carrying a key and the next closing
 * marker of that kind. blockText reads that text and replaceBlock overwrites it, so regenerating a
 * page keeps its markers and everything outside them.
 */
#include "core/manual/manual_blocks.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/format.h"
#include "stats/method_manual.h"
#include "stats/stat_row.h"
#include "stats/stat_types.h"
#include "views/draw_stats.h"

namespace tombaro::test {

namespace {

// Each input character is looked at once, so the ampersands that the replacements introduce are
// never escaped a second time.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Bit n selects meaning[n], and bits above 4 are ignored. For example, flags 3 gives the S phrase
// and the N phrase joined by "; ", and flags 0 gives "нет".
std::string flagsText(std::uint8_t flags) {
  static const char* const meaning[] = {"S - зависит от порядка чисел в тираже", "N - есть норма",
                                        "D - сравнивает тираж с последним тиражом выборки",
                                        "P - период повторения", "G - строится график"};
  std::string out;
  for (int bit = 0; bit < 5; ++bit)
    if (flags & (1 << bit)) out += std::string(out.empty() ? "" : "; ") + meaning[bit];
  return out.empty() ? "нет" : out;
}

// "POS1 ... POS6 (6 при настройках по умолчанию)"; empty for a class registered once.
std::string variantsText(const StatClassInfo& c, const TStatList& registry) {
  std::string first, last;
  int count = 0;
  // The first matching entry fills first, and every later one overwrites last. After the loop,
  // last holds the code of the final entry of the class.
  for (std::size_t i = 0; i < registry.count(); ++i) {
    if (registry.entry(i).StatClass != &c) continue;
    (count == 0 ? first : last) = registry.code(i);
    ++count;
  }
  // With zero or one entry the text is empty, and methodBlock then leaves out the variants row.
  if (count <= 1) return {};
  return first + " ... " + last + " (" + std::to_string(count) + " при настройках по умолчанию)";
}

// "раз" after a count: 1 раз, 2 раза, 5 раз, 22 раза, 12 раз.
std::string times(int n) {
  // Trace: 22 has last 2 and lastTwo 22, giving "раза"; 12 has lastTwo 12, giving "раз"; 5 and 1
  // fall outside 2 to 4, giving "раз".
  const int lastTwo = n % 100, last = n % 10;
  return std::to_string(n) + (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? " раза" : " раз");
}

std::size_t firstEntry(const StatClassInfo& c, const TStatList& registry) {
  for (std::size_t i = 0; i < registry.count(); ++i)
    if (registry.entry(i).StatClass == &c) return i;
  // registry.count() serves as "not registered", and callers compare the result against it.
  return registry.count();
}

std::string quoted(const std::string& value) { return "«" + escapeHtml(value) + "»"; }

}  // namespace

// Binary mode keeps line endings byte for byte, so a page written back differs only where a block
// changed. A file that cannot be opened reads as an empty string.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

namespace {
// The space and " -->" after the key in the opening marker keep NUM from matching NUMS. The
// closing marker carries no key, so the block ends at the first closing marker of its kind after
// the opening one. A missing marker yields npos as the start.
std::pair<std::size_t, std::size_t> blockRange(const std::string& page, const std::string& kind, const std::string& key) {
  const std::string open = "<!-- " + kind + " " + key + " -->";
  const std::string close = "<!-- /" + kind + " -->";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) return {std::string::npos, 0};
  const std::size_t from = start + open.size();
  const std::size_t end = page.find(close, from);
  if (end == std::string::npos) return {std::string::npos, 0};
  return {from, end};
}
}  // namespace

std::optional<std::string> blockText(const std::string& page, const std::string& kind, const std::string& key) {
  const auto [from, end] = blockRange(page, kind, key);
  if (from == std::string::npos) return std::nullopt;
  return page.substr(from, end - from);
}

// Only the text between the markers is replaced, so writing the same block twice leaves the page
// unchanged.
bool replaceBlock(std::string& page, const std::string& kind, const std::string& key, const std::string& text) {
  const auto [from, end] = blockRange(page, kind, key);
  if (from == std::string::npos) return false;
  page.replace(from, end - from, text);
  return true;
}

std::string methodBlock(const StatClassInfo& c, const TStatList& registry) {
  const std::size_t entry = firstEntry(c, registry);
  // A class without a registry entry falls back to its own title and code for its first variant.
  const std::string title = entry < registry.count() ? registry.title(entry) : c.title(c.firstVariant);
  const std::string code = entry < registry.count() ? registry.code(entry) : c.code(c.firstVariant);
  // The heading's id is the class's manual anchor, which the registry's help links point to.
  std::string b = "\n<h3 id=\"" + methodManualAnchor(c) + "\">" + escapeHtml(code) + " - " + escapeHtml(title) +
                  "</h3>\n";
  b += "<p class=\"summary\">" + escapeHtml(methodSummary(c)) + "</p>\n";
  b += "<table class=\"facts\">\n";
  b += "<tr><th>Группа</th><td>" + escapeHtml(groupNodeTitle(c.group)) + "</td></tr>\n";
  if (const std::string variants = variantsText(c, registry); !variants.empty())
    b += "<tr><th>Варианты</th><td>" + escapeHtml(variants) + "</td></tr>\n";
  b += "<tr><th>Особенности</th><td>" + escapeHtml(flagsText(c.effectiveFlags())) + "</td></tr>\n";
  b += std::string("<tr><th>Норма</th><td>") + (c.hasNorm() ? "есть (колонки \"Норма\" и \"Отклонение\")" : "нет") +
       "</td></tr>\n";
  b += std::string("<tr><th>Выбор по списку значений</th><td>") + (c.acceptsValueList ? "можно" : "нельзя") +
       "</td></tr>\n";
  b += "</table>\n";
  return b;
}

// The id is "col" followed by the column number, the key that links to a column use.
std::string columnBlock(int column) {
  return "\n<h3 id=\"col" + std::to_string(column) + "\">" + escapeHtml(statColumnCaption(column)) + "</h3>\n" +
         "<p class=\"summary\">" + escapeHtml(statColumnSummary(column)) + "</p>\n";
}

std::string exampleBlock(const StatClassInfo& c, const TStatList& registry,
                         const std::function<const PrefetchData*(std::size_t entry)>& norms) {
  // The code below expects the class to be registered and the archive to hold at least one draw,
  // since it reads registry.code(entry) and draws.back() unchecked.
  const std::size_t entry = firstEntry(c, registry);
  const TDrawsArray& draws = *registry.draws();
  const TDrawData& newest = draws.back();
  const std::string code = registry.code(entry);
  std::string b = "\n<p class=\"example\"><b>Пример</b> (поставляемый архив, метод " + code + "). ";

  // The newest draw alone.
  const DrawStatsTable one =
      computeDrawStats({registry, draws, 0, 1, static_cast<int>(entry), false, false, nullptr});
  std::vector<std::string> values;
  for (const DrawStatsRow& r : one.rows)
    for (int k = 0; k < r.item.Count; ++k) values.push_back(quoted(r.cells[kColValue]));
  std::string numbers;
  for (int v : newest.Values) numbers += (numbers.empty() ? "" : " ") + std::to_string(v);
  b += "Последний тираж №" + std::to_string(newest.Number) + " (" + newest.date() + "), числа в порядке выпадения " +
       numbers + ": ";
  // Rows exist but none has a count, so the values are listed with count 0.
  if (values.empty() && !one.rows.empty()) {
    // Values counted only once the draw after them is known (the stretch moved back).
    std::string listed;
    for (const DrawStatsRow& r : one.rows) listed += (listed.empty() ? "" : ", ") + quoted(r.cells[kColValue]);
    b += "таблица перечисляет значения " + listed + ", все с количеством 0. ";
  } else if (values.empty()) {
    b += "взятый один, без более ранних тиражей, значений не дает. ";
  } else {
    std::string joined;
    for (const auto& v : values) joined += (joined.empty() ? "" : ", ") + v;
    b += (values.size() == 1 ? "значение " : "значения ") + joined + ". ";
  }

  // The last hundred draws, with norms where the method has them.
  const PrefetchData* prefetch = norms(entry);
  // When norms returns nullptr the table is computed without norms, and the norm phrases below are
  // left out.
  DrawStatsTable hundred =
      computeDrawStats({registry, draws, 0, 100, static_cast<int>(entry), false, false, prefetch});
  std::vector<const DrawStatsRow*> seen;
  for (const DrawStatsRow& r : hundred.rows)
    if (r.item.Count > 0) seen.push_back(&r);
  // The sort is stable and descending, so among equal counts the value first in the table's order
  // is reported as the most frequent.
  std::stable_sort(seen.begin(), seen.end(),
                   [](const DrawStatsRow* a, const DrawStatsRow* b) { return a->item.Count > b->item.Count; });
  if (seen.empty() && !hundred.rows.empty()) {
    b += "За последние 100 тиражей все значения таблицы (" + std::to_string(hundred.rows.size()) +
         ") - с количеством 0.";
  } else if (seen.empty()) {
    b += "За последние 100 тиражей значений нет.";
  } else {
    const DrawStatsRow& top = *seen.front();
    b += "За последние 100 тиражей встретилось разных значений: " + std::to_string(seen.size()) + "; чаще всех " +
         quoted(top.cells[kColValue]) + " - " + times(top.item.Count);
    if (hundred.normsOn)
      b += " при норме " + top.cells[kColNorm] + " (отклонение " + top.cells[kColDeviation] + ")";
    b += ", последний раз в тираже №" + top.cells[kColLastDraw] + " (глубина " + top.cells[kColDepth] + ").";
    if (hundred.normsOn) {
      // The value furthest below its norm.
      const DrawStatsRow* low = nullptr;
      // The scan covers every row, zero counts included, and the strict less-than keeps the first
      // row among ties.
      for (const DrawStatsRow& r : hundred.rows)
        if (!low || r.item.Count - r.item.Norm < low->item.Count - low->item.Norm) low = &r;
      // The row is mentioned only when its count is really below its norm.
      if (low && low->item.Count < low->item.Norm)
        b += " Сильнее всех отстает от нормы " + quoted(low->cells[kColValue]) + ": " + times(low->item.Count) +
             " при норме " + low->cells[kColNorm] + ".";
    }
  }
  b += "</p>\n";
  return b;
}

}  // namespace tombaro::test
