// The archive file: any bytes make an archive whose operations hold (no overflow, no read outside).

#include "archive/archive_file.h"
#include "archive/draw_archive.h"
#include "archive/draws_csv.h"
#include "fuzz_check.h"
#include "model/text_forms.h"
#include "base/error.h"

using namespace tombaro;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  DrawArchive archive;
  archive.assign(decodeDraws(bytes));
  check(encodeDraws(archive.draws()) == bytes.substr(0, bytes.size() / kDrawRecordSize * kDrawRecordSize),
        "the records are read byte for byte");
  for (int i = 0; i < archive.size(); ++i) {
    const int found = archive.find(archive[i].Number);
    check(found >= 0 && archive[found].Number == archive[i].Number, "every draw number is found");
    drawCsvLine(archive[i]);
    drawText(archive[i]);
  }
  for (int p = -1; p <= archive.size(); ++p) {
    archive.nextDrawNumber(p);
    archive.numbersAt(p);
    try {
      archive.dateAt(p, 1);
    } catch (const ConvertError&) {
      // a date text that is no date is a failure the download reports
    }
  }
  for (int offset : {0, 1, archive.size() - 1, archive.size()}) {
    archive.setOffset(offset);
    archive.nextDrawNumberSet();
    archive.analysisLength();
  }
  return 0;
}
