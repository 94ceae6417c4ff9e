/*
 * Reads a zip archive held in memory into a map from member name to contents, using only the
 * end-of-central-directory record and the central and local headers. Members with method 0 are
 * copied as stored, and every other method is inflated as raw deflate. le performs every
 * little-endian field read.
 */
#pragma once
// The members of a zip file (an .xlsx workbook), inflated: enough of the format to read back what
// the spreadsheet export wrote.

#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>

namespace tombaro::test {

namespace zip_detail {
// Reads an unsigned little-endian value of the given number of bytes, highest byte first, so bytes
// 0x34 0x12 give 0x1234. at() throws std::out_of_range when a field runs past the end.
inline std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}
}  // namespace zip_detail

inline std::map<std::string, std::string> unzip(const std::string& zip) {
  using zip_detail::le;
  std::map<std::string, std::string> files;
  const std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
  if (eocd == std::string::npos) return files;
  std::size_t entry = le(zip, eocd + 16, 4);
  const std::uint32_t count = le(zip, eocd + 10, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t method = le(zip, entry + 10, 2), packed = le(zip, entry + 20, 4), size = le(zip, entry + 24, 4);
    const std::uint32_t nameLen = le(zip, entry + 28, 2), extra = le(zip, entry + 30, 2), comment = le(zip, entry + 32, 2);
    const std::uint32_t local = le(zip, entry + 42, 4);
    const std::string name = zip.substr(entry + 46, nameLen);
    // Member data starts after the 30-byte local header plus that header's own name and extra
    // lengths, which need not match the lengths in the central entry.
    const std::size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    std::string out(size, '\0');
    if (method == 0) {
      out = zip.substr(data, size);
    } else {
      z_stream z{};
      inflateInit2(&z, -MAX_WBITS);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      z.avail_in = packed;
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = size;
      inflate(&z, Z_FINISH);
      inflateEnd(&z);
    }
    files[name] = out;
    entry += 46 + nameLen + extra + comment;
  }
  return files;
}

}  // namespace tombaro::test
