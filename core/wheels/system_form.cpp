/*
 * Converts a system entry to the dialog's field texts and back, and runs the OK checks.
 * systemFromForm keeps the id and author e-mail of the original entry, since the form values carry
 * neither, and checkSystemForm returns the first failing field with its message, or nullopt when
 * every check passes.
 */
#include "wheels/system_form.h"

#include <ctime>

#include "base/strings.h"
#include "base/text.h"
#include "wheels/system_text.h"

namespace tombaro {

SystemFormValues systemFormValues(const tSystemData& system) {
  const tSystemInfo& s = system.info;
  SystemFormValues v;
  v.title = s.title;
  v.descr = s.descr;
  v.author = s.author;
  v.url = s.url;
  v.combs = system.clist;
  v.nums = std::to_string(s.nums);
  // The length field always shows the fixed combination length; systemFromForm never reads it
  // back.
  v.clen = std::to_string(kSystemCombinationLength);
  v.olap = std::to_string(s.olap);
  v.created = localTimeText(s.created);
  v.csize = std::to_string(s.csize);
  v.downloads = std::to_string(s.downloads);
  v.lastDownload = localTimeText(s.last_download);
  return v;
}

tSystemData systemFromForm(const SystemFormValues& v, const tSystemInfo& original) {
  tSystemData d;
  tSystemInfo& s = d.info;
  s.id = original.id;
  s.cl_mail = original.cl_mail;
  // A blank or non-numeric field reads 0: for K that fails the 7..49 check, while a block of 0 is
  // in range.
  s.nums = parseIntOr(trimView(v.nums), 0);
  s.olap = parseIntOr(trimView(v.olap), 0);
  s.csize = parseIntOr(trimView(v.csize), 0);
  s.downloads = parseIntOr(trimView(v.downloads), 0);
  s.title = v.title;
  s.author = v.author;
  s.descr = v.descr;
  s.url = v.url;
  d.clist = v.combs;
  // An empty creation field takes the current time at the moment OK reads the form.
  s.created = trimView(v.created).empty() ? static_cast<std::int64_t>(std::time(nullptr)) : parseLocalTime(v.created);
  s.last_download = trimView(v.lastDownload).empty() ? 0 : parseLocalTime(v.lastDownload);
  return d;
}

std::optional<SystemFormProblem> checkSystemForm(const tSystemData& system) {
  const tSystemInfo& s = system.info;
  const auto blank = [](const std::string& t) { return trimView(t).empty(); };
  if (blank(s.title)) return SystemFormProblem{SystemField::Title, str(Str::WheelsTitleMissing)};
  if (s.nums < kSystemMinNumbers || s.nums > kSystemMaxNumbers)
    return SystemFormProblem{SystemField::Nums, str(Str::WheelsNumsBad)};
  if (s.olap < 0 || s.olap > kSystemMaxBlock) return SystemFormProblem{SystemField::Olap, str(Str::WheelsOlapBad)};
  if (blank(s.author)) return SystemFormProblem{SystemField::Author, str(Str::WheelsAuthorMissing)};
  if (blank(s.descr)) return SystemFormProblem{SystemField::Descr, str(Str::WheelsDescrMissing)};
  if (blank(system.clist)) return SystemFormProblem{SystemField::Combs, str(Str::WheelsCombsMissing)};
  // Every line must name six distinct places among the K: anything else would stake numbers that
  // are not there, or the same number twice.
  const auto lines = systemTextLines(system.clist);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    try {
      // Lines are checked only after every other field passes; any exception from readSystemLines
      // becomes a problem naming the line, counted from 1, and K.
      readSystemLines(lines[n], s.nums);
    } catch (const std::exception&) {
      return SystemFormProblem{SystemField::Combs, strf(Str::WheelsFormBadLine, static_cast<int>(n + 1), s.nums)};
    }
  }
  return std::nullopt;
}

}  // namespace tombaro
