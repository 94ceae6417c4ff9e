/*
 * Decodes a response body piece by piece with zlib. The constructor fixes the encoding kind. feed
 * passes identity data straight through and starts the inflater on the first non-empty piece.
 * finish checks that a compressed stream reached its end. For deflate, the first two bytes decide
 * between a zlib-wrapped stream and a raw one, so a lone first byte waits in pending_. decode runs
 * the same calls over a whole body into one string.
 */
#include "net/content_decoder.h"

#include <zlib.h>

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"

namespace tombaro::net {

struct ContentDecoder::Inflater {
  z_stream z{};
  bool initialised = false;
  // inflateEnd runs only after inflateInit2 has succeeded, which start records in `initialised`.
  ~Inflater() {
    if (initialised) inflateEnd(&z);
  }
};

ContentDecoder::ContentDecoder(std::string_view contentEncoding) {
  const std::string e = toLowerAscii(trimView(contentEncoding));
  if (e.empty() || e == "identity") kind_ = Kind::Identity;
  else if (e == "gzip" || e == "x-gzip") kind_ = Kind::Gzip;
  else if (e == "deflate") kind_ = Kind::Deflate;
  else throw Error(strf(Str::NetUnknownEncoding, std::string(contentEncoding)));
}

ContentDecoder::~ContentDecoder() = default;

void ContentDecoder::start(int windowBits) {
  inflater_ = std::make_unique<Inflater>();
  if (inflateInit2(&inflater_->z, windowBits) != Z_OK) throw Error(strf(Str::NetBadContent, "zlib"));
  inflater_->initialised = true;
}

void ContentDecoder::feed(std::string_view data, const Sink& sink) {
  if (data.empty()) return;
  sawData_ = true;
  if (kind_ == Kind::Identity) {
    sink(data);
    return;
  }
  if (!inflater_) {
    if (kind_ == Kind::Gzip) {
      // Window bits of 16 + MAX_WBITS make zlib expect a gzip header and trailer.
      start(16 + MAX_WBITS);
    } else {
      // A zlib header: compression method 8 in the low bits and a header check multiple of 31.
      pending_.append(data);
      if (pending_.size() < 2) return;
      const auto b0 = static_cast<unsigned char>(pending_[0]), b1 = static_cast<unsigned char>(pending_[1]);
      // For example, 0x78 0x9C has low nibble 8, and 0x789C = 30876 = 31 × 996, so the stream is
      // wrapped. Otherwise negative window bits make zlib read raw deflate.
      const bool wrapped = (b0 & 0x0F) == 8 && (b0 * 256 + b1) % 31 == 0;
      start(wrapped ? MAX_WBITS : -MAX_WBITS);
      // pending_ is emptied before inflating, so finish no longer sees a held byte.
      const std::string first = std::move(pending_);
      pending_.clear();
      inflateSome(first, sink);
      return;
    }
  }
  inflateSome(data, sink);
}

void ContentDecoder::inflateSome(std::string_view data, const Sink& sink) {
  if (ended_) return;  // bytes after the end of the compressed stream are ignored
  z_stream& z = inflater_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  char out[16384];
  while (z.avail_in > 0 && !ended_) {
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = sizeof out;
    const int rc = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR only means no progress was possible and is not treated as bad data; any other
    // code throws with zlib's message.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
      throw Error(strf(Str::NetBadContent, z.msg ? z.msg : "zlib"));
    const std::size_t produced = sizeof out - z.avail_out;
    if (produced) sink(std::string_view(out, produced));
    if (rc == Z_STREAM_END) ended_ = true;
    // A round with no progress and no output stops the loop rather than repeating it.
    if (rc == Z_BUF_ERROR && produced == 0) break;
  }
  // Output may still be buffered inside zlib when the input ran out.
  while (!ended_) {
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = sizeof out;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = sizeof out - z.avail_out;
    if (produced) sink(std::string_view(out, produced));
    if (rc == Z_STREAM_END) ended_ = true;
    // Stops when a round produces nothing or zlib reports anything other than Z_OK or
    // Z_STREAM_END. ended_ then stays false, so finish reports the stream unless later data ends
    // it.
    if (produced == 0 || (rc != Z_OK && rc != Z_STREAM_END)) break;
  }
}

void ContentDecoder::finish(const Sink& sink) {
  // Identity bodies and bodies that never sent a byte pass without any check.
  if (kind_ == Kind::Identity || !sawData_) return;
  if (!pending_.empty()) {  // a one-byte deflate body cannot be complete
    throw Error(strf(Str::NetBadContent, "deflate"));
  }
  if (!ended_) throw Error(strf(Str::NetBadContent, kind_ == Kind::Gzip ? "gzip" : "deflate"));
}

std::string ContentDecoder::decode(std::string_view contentEncoding, std::string_view body) {
  std::string out;
  const Sink sink = [&](std::string_view piece) { out.append(piece); };
  ContentDecoder decoder(contentEncoding);
  decoder.feed(body, sink);
  decoder.finish(sink);
  return out;
}

}  // namespace tombaro::net
