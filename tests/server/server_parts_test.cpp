// The server's small parts on their own: form bodies, reply times, the counted address.

#include <gtest/gtest.h>

#include "form.h"
#include "reply.h"
#include "serve.h"
#include "write_limit.h"

namespace tombaro::server {
namespace {

// The input mixes "+" as a blank with escaped "+", "/" and "=", an empty pair from "&&", a bare
// name that gets an empty value, two escaped UTF-8 bytes and an empty name. The "&&" pair must be
// skipped, or its empty name would clash with "=e". A duplicate name, a short escape or a non-hex
// escape fails the whole parse, but an empty body gives an empty map.
TEST(CatalogueForm, DecodesPairsAndRefusesBrokenOnes) {
  const auto form = parseForm("a=1&b=x+y%2B%2f%3D&&c&d=%D0%AF&=e");
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(form->at("a"), "1");
  EXPECT_EQ(form->at("b"), "x y+/=");
  EXPECT_EQ(form->at("c"), "");
  EXPECT_EQ(form->at("d"), "Я");
  EXPECT_EQ(form->at(""), "e");
  for (const char* broken : {"a=%", "a=%4", "a=%G0", "a=1&a=2", "%zz=1"}) EXPECT_FALSE(parseForm(broken)) << broken;
  EXPECT_TRUE(parseForm("")->empty());
}

// The cases are the epoch, a leap day in a year divisible by 400, the last second of a year, the
// last second of a leap day, and 4102444800, which lies past the 32-bit signed range.
TEST(CatalogueReply, TimesAreUtcCivilDates) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "1970-01-01 00:00:00"},
      {951782400, "2000-02-29 00:00:00"},
      {946684799, "1999-12-31 23:59:59"},
      {1709251199, "2024-02-29 23:59:59"},
      {4102444800, "2100-01-01 00:00:00"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(formatUtc(t), text) << t;

  Reply reply;
  reply.beginRow();
  // A negative time gives an empty element rather than a date, base64Field stores its text
  // Base64-encoded, and the setters chain.
  reply.field("id", 5).timeField("last_download", -1).base64Field("title", "Я");
  reply.endRow();
  EXPECT_EQ(std::move(reply).finish(), "<result>\n<row>\n<id>5</id>\n<last_download></last_download>\n<title>0K8=</title>\n</row>\n</result>\n");
  EXPECT_EQ(Reply::refusal("Нет."), "<result>\n<row>\n<error>Нет.</error>\n</row>\n</result>\n");
}

// The forwarded header replaces the peer only when the peer is IPv4 or IPv6 loopback and the flag
// is set. Its last comma-separated entry wins, and an empty header falls back to the peer.
TEST(CatalogueAddress, ForwardedForOnlyFromLoopbackWhenAsked) {
  EXPECT_EQ(clientAddress("127.0.0.1", "10.0.0.1, 203.0.113.5", true), "203.0.113.5");
  EXPECT_EQ(clientAddress("::1", "203.0.113.5", true), "203.0.113.5");
  EXPECT_EQ(clientAddress("127.0.0.1", "", true), "127.0.0.1");
  EXPECT_EQ(clientAddress("198.51.100.7", "203.0.113.5", true), "198.51.100.7");  // not through the local proxy
  EXPECT_EQ(clientAddress("127.0.0.1", "203.0.113.5", false), "127.0.0.1");
}

// Counts are kept per address over one minute, and the window's end is exclusive: a write at t0 no
// longer counts at t0+60s. A limit of zero never reports exhaustion.
TEST(CatalogueWriteLimit, SlidingMinutePerAddress) {
  WriteLimit limit(2);
  const auto t0 = WriteLimit::Clock::now();
  limit.count("a", t0);
  limit.count("a", t0 + std::chrono::seconds(30));
  EXPECT_TRUE(limit.exhausted("a", t0 + std::chrono::seconds(59)));
  EXPECT_FALSE(limit.exhausted("b", t0 + std::chrono::seconds(59)));
  EXPECT_FALSE(limit.exhausted("a", t0 + std::chrono::seconds(60)));  // the first write left the window
  WriteLimit off(0);
  for (int i = 0; i < 100; ++i) off.count("a", t0);
  EXPECT_FALSE(off.exhausted("a", t0));
}

}  // namespace
}  // namespace tombaro::server
