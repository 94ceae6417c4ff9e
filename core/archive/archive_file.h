#pragma once
// The archive file: a plain sequence of 24-byte TDrawData records, oldest first, no header. The
// number of draws is the file size divided by 24; a trailing partial record is ignored.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/records.h"

namespace tombaro {

inline constexpr std::size_t kDrawRecordSize = sizeof(TDrawData);

std::string encodeDraws(const TDrawsArray& draws);
TDrawsArray decodeDraws(std::string_view bytes);

// Replaces `draws` with the draws of the file; an absent file gives no draws. Throws Error on a
// read failure, leaving in `draws` the records read before it.
void readArchiveFile(const std::filesystem::path& file, TDrawsArray& draws);

// Writes the whole archive through a temporary file renamed over the old one, so that a failed
// write leaves the previous file as it was. Throws Error.
void writeArchiveFile(const std::filesystem::path& file, const TDrawsArray& draws);

}  // namespace tombaro
