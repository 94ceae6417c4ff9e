#pragma once
// The archive of past draws shipped with the program ("sample-draws.csv" beside the program or in
// the shared folder of an installed copy, in the CSV form of the import). On a first start, when the data folder holds no archive file yet,
// the program offers it once; the answer is kept in the layout file (SampleArchiveAsked) so the
// question is not asked again. Unattended runs (loadonly, fullrecreate, fullrefresh) never ask.

#include <filesystem>

#include "archive/draw_archive.h"
#include "base/command_line.h"
#include "base/host.h"
#include "base/layout_file.h"
#include "base/paths.h"

namespace tombaro {

inline constexpr const char* kSampleArchiveFile = "sample-draws.csv";

// Values of the layout key SampleArchiveAsked.
enum SampleArchiveAnswer : int { kSampleNotAsked = 0, kSampleLoaded = 1, kSampleDeclined = 2 };

// The shipped archive: beside the program, else in the shared folder (DataPaths::shippedFile).
std::filesystem::path sampleArchivePath(const DataPaths& paths);

// Draws the shipped file would bring into an empty archive; 0 when it is absent or unreadable.
int sampleDrawCount(const std::filesystem::path& sample);

// True when the question is due: not an unattended run, not asked before, no archive file in the
// data folder, and the shipped file is there.
bool shouldOfferSample(const DataPaths& paths, const LayoutFile& layout, const CommandLine& commandLine);

// Asks (confirmation box) when the question is due and the shipped file holds draws, remembers the
// answer in the layout file, and on Yes imports the file through the ordinary import (which saves
// the archive). Returns the number of draws imported; 0 when nothing was asked, the answer was No
// or the import failed (its error was shown).
int offerSampleArchive(Host& host, DrawArchive& archive, const DataPaths& paths, const LayoutFile& layout,
                       const CommandLine& commandLine);

}  // namespace tombaro
