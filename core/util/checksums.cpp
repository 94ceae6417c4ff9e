/*
 * Computes CRC-32 with zlib and SHA-256 with OpenSSL's EVP interface, both fed by one reader that
 * passes the file in 64 KiB pieces, so the file is never held whole; results are upper-case
 * hexadecimal.
 */
#include "util/checksums.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "base/error.h"

namespace tombaro {

namespace {

// Feeds the file to `consume` piece by piece.
void readPieces(const std::filesystem::path& file, const std::function<void(std::string_view)>& consume) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error(file.string() + ": " + std::strerror(errno));
  char buffer[65536];
  // The last read may fill only part of the buffer and set failbit, so gcount is used before the
  // loop sees the end; only badbit counts as a read error afterwards.
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) consume(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) throw Error(file.string() + ": " + std::strerror(errno));
}

std::string hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::string fileCrc32Hex(const std::filesystem::path& file) {
  // crc32 with a null buffer returns the starting value; each piece then continues from the
  // previous result.
  uLong crc = crc32(0L, Z_NULL, 0);
  readPieces(file, [&](std::string_view piece) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
  });
  // Most significant byte first, so the text reads as the number: 0xCBF43926 gives "CBF43926".
  const unsigned char bytes[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                                  static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
  return hex(bytes, sizeof bytes);
}

std::string fileSha256Hex(const std::filesystem::path& file) {
  // The unique_ptr frees the context on every path, including the throws below.
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) throw Error("SHA-256");
  readPieces(file, [&](std::string_view piece) { EVP_DigestUpdate(context.get(), piece.data(), piece.size()); });
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1) throw Error("SHA-256");
  return hex(digest, size);
}

}  // namespace tombaro
