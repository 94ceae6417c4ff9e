/*
 * Decides whether to offer the shipped sample archive and imports it on Yes. shouldOfferSample
 * checks the conditions, sampleDrawCount does a trial import into a scratch archive to get the
 * count shown in the question, and offerSampleArchive asks, stores the answer and runs the
 * ordinary import.
 */
#include "archive/sample_archive.h"

#include "archive/draws_csv.h"
#include "base/error.h"
#include "base/strings.h"

namespace tombaro {

std::filesystem::path sampleArchivePath(const DataPaths& paths) { return paths.shippedFile(kSampleArchiveFile); }

int sampleDrawCount(const std::filesystem::path& sample) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sample, ec)) return 0;
  try {
    // An empty scratch archive, so the count is what an empty archive would gain.
    DrawArchive scratch;
    return importDrawsFile(scratch, sample).added;
  } catch (const Error&) {
    return 0;
  }
}

bool shouldOfferSample(const DataPaths& paths, const LayoutFile& layout, const CommandLine& commandLine) {
  if (commandLine.batch()) return false;
  if (layout.get(layout::SampleArchiveAsked) != kSampleNotAsked) return false;
  std::error_code ec;
  if (std::filesystem::exists(paths.archive(), ec)) return false;
  return std::filesystem::is_regular_file(sampleArchivePath(paths), ec);
}

int offerSampleArchive(Host& host, DrawArchive& archive, const DataPaths& paths, const LayoutFile& layout,
                       const CommandLine& commandLine) {
  if (!shouldOfferSample(paths, layout, commandLine)) return 0;
  const std::filesystem::path sample = sampleArchivePath(paths);
  const int count = sampleDrawCount(sample);
  if (count <= 0) return 0;
  const bool yes = host.confirm(strf(Str::SampleArchiveQuestion, count));
  // The answer is stored before importing, so the question is not asked again even when the import
  // then fails.
  layout.set(layout::SampleArchiveAsked, yes ? kSampleLoaded : kSampleDeclined);
  if (!yes) return 0;
  return importDraws(host, archive, sample).value_or(0);
}

}  // namespace tombaro
