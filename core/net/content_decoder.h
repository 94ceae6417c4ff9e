#pragma once
// Decodes a response body by its Content-Encoding while it arrives: identity, gzip and deflate
// (deflate with or without the zlib wrapper, as servers send both).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tombaro::net {

class ContentDecoder {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Throws Error for an encoding other than "", "identity", "gzip", "x-gzip" and "deflate".
  explicit ContentDecoder(std::string_view contentEncoding);
  ~ContentDecoder();
  ContentDecoder(const ContentDecoder&) = delete;
  ContentDecoder& operator=(const ContentDecoder&) = delete;

  // Passes the decoded bytes of the next piece of the body to the sink. Throws Error on bad data.
  void feed(std::string_view data, const Sink& sink);
  // The body ended: throws Error when the compressed stream is incomplete.
  void finish(const Sink& sink);

  // Whole-body decoding.
  static std::string decode(std::string_view contentEncoding, std::string_view body);

 private:
  struct Inflater;
  enum class Kind { Identity, Gzip, Deflate };
  void start(int windowBits);
  void inflateSome(std::string_view data, const Sink& sink);

  Kind kind_ = Kind::Identity;
  std::unique_ptr<Inflater> inflater_;
  std::string pending_;  // the first byte of a deflate body, until the wrapper can be told
  bool ended_ = false;
  bool sawData_ = false;
};

}  // namespace tombaro::net
