/*
 * Tests the HTTP client and its helpers against local test servers: the headers it sends, decoding
 * of gzip and both deflate forms, errors that keep the HTTP status, redirects with and without
 * cookies, read timeouts, form posts and proxies, file downloads that replace their target only on
 * success, certificate checks with an extra CA file, refusal of an HTTPS-to-HTTP redirect, and
 * reading bodies as UTF-8 or Windows-1251. HttpClient takes an options triple of redirect
 * following, cookie keeping and timeouts, plus an optional host whose events it processes while
 * waiting. The free functions getText, getFile and postForm build on the same client.
 */
#include "net/http_client.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/strings.h"
#include "model/settings.h"
#include "net/content_decoder.h"
#include "net/requests.h"
#include "support/http_test_server.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"
#include "support/trusted_ca.h"

namespace tombaro::net {
namespace {

using test::HttpTestServer;
using test::TestRequest;
using test::TestResponse;
using namespace std::chrono_literals;

TEST(HttpClient, SendsTheCommonProfileAndLetsTheWindowWorkWhileWaiting) {
  HttpTestServer server([](const TestRequest&) { return TestResponse::ok("hello"); });
  test::ScriptedHost host;
  HttpClient client({}, &host);
  EXPECT_EQ(client.get(server.url("/page?a=1")), "hello");
  const auto r = server.requests().at(0);
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/page?a=1");
  EXPECT_EQ(r.header("Accept"), kAcceptHeader);
  EXPECT_EQ(r.header("Accept-Encoding"), "gzip, deflate, sdch");
  EXPECT_EQ(r.header("User-Agent"), kUserAgent);
  // Passing a host lets the client process window events during the request, which the host
  // counts.
  EXPECT_GT(host.eventsProcessed, 0);
}

TEST(HttpClient, DecodesGzipAndBothDeflateForms) {
  const std::string page(5000, 'x');
  // The raw-deflate body is still labelled "deflate", so the client must recognise deflate data
  // both with and without the zlib wrapper.
  for (std::string encoding : {"gzip", "deflate", "raw-deflate"}) {
    HttpTestServer server([&](const TestRequest&) {
      std::string body = test::compressBody(page, encoding == "gzip" ? "gzip" : "deflate");
      // The zlib wrapper is a 2-byte header and a 4-byte Adler-32 trailer.
      if (encoding == "raw-deflate") body = body.substr(2, body.size() - 6);  // no zlib header/trailer
      TestResponse r = TestResponse::ok(body);
      r.headers.emplace_back("Content-Encoding", encoding == "gzip" ? "gzip" : "deflate");
      return r;
    });
    EXPECT_EQ(HttpClient().get(server.url("/")), page) << encoding;
  }
  // A truncated compressed body is an error, never a short page.
  HttpTestServer broken([&](const TestRequest&) {
    // Only the first 10 bytes of the gzip stream are sent.
    TestResponse r = TestResponse::ok(test::compressBody(page, "gzip").substr(0, 10));
    r.headers.emplace_back("Content-Encoding", "gzip");
    return r;
  });
  EXPECT_THROW(HttpClient().get(broken.url("/")), Error);
}

TEST(HttpClient, StatusErrorsKeepTheStatus) {
  HttpTestServer server([](const TestRequest& r) {
    if (r.target == "/missing") return TestResponse::status404();
    return TestResponse{500, "Internal Server Error", {}, "oops"};
  });
  HttpClient client;
  try {
    client.get(server.url("/missing"));
    FAIL();
  } catch (const HttpError& e) {
    EXPECT_TRUE(e.notFound());
    EXPECT_EQ(std::string(e.what()), "HTTP/1.1 404 Not Found");
  }
  try {
    client.get(server.url("/other"));
    FAIL();
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), 500);
    EXPECT_FALSE(e.notFound());
  }
  try {
    // A connection that fails has no HTTP status, so status() is 0, but the message still says
    // what went wrong.
    client.get("http://127.0.0.1:" + std::to_string(HttpTestServer::closedPort()) + "/");
    FAIL();
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), 0);
    EXPECT_STRNE(e.what(), "");
  }
}

TEST(HttpClient, RedirectSettingACookieIsFollowedAndTheCookieKept) {
  HttpTestServer server([](const TestRequest& r) {
    if (r.target == "/start")
      return TestResponse{302, "Found", {{"Location", "/landing"}, {"Set-Cookie", "session=abc; Path=/"}}, "moved"};
    return TestResponse::ok("landed:" + r.header("Cookie"));
  });
  // Options are {follow redirects, keep cookies, timeouts}. A kept cookie goes with the redirect
  // target and with later requests from the same client.
  HttpClient keeping({true, true, {}});
  EXPECT_EQ(keeping.get(server.url("/start")), "landed:session=abc");
  EXPECT_EQ(keeping.get(server.url("/later")), "landed:session=abc");

  HttpClient plain({true, false, {}});
  // Without keeping cookies the redirect is still followed, but the landing request has no Cookie
  // header.
  EXPECT_EQ(plain.get(server.url("/start")), "landed:");
  HttpClient notFollowing({false, false, {}});
  // Without following, the body of the 302 answer itself is returned.
  EXPECT_EQ(notFollowing.get(server.url("/start")), "moved");
}

TEST(HttpClient, ServerThatNeverAnswersEndsWithTheReadTimeout) {
  HttpTestServer server([](const TestRequest&) {
    TestResponse r;
    r.noAnswer = true;
    return r;
  });
  // 300 ms is the read timeout, and it appears in the error text; the 5 s bound shows the client
  // does not wait for the server.
  HttpClient client({true, true, {1000ms, 300ms}});
  const auto start = std::chrono::steady_clock::now();
  try {
    client.get(server.url("/"));
    FAIL();
  } catch (const HttpError& e) {
    EXPECT_EQ(e.status(), 0);
    EXPECT_NE(std::string(e.what()).find("300"), std::string::npos) << e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(HttpClient, PostsFormsAndGoesThroughAProxy) {
  HttpTestServer server([](const TestRequest& r) { return TestResponse::ok(r.method + " " + r.body); });
  // Form values are URL-encoded, so the space becomes "+" and "&" becomes "%26".
  EXPECT_EQ(postForm(server.url("/scripts/x.php"), {{"scr_id", "5"}, {"name", "a b&c"}}, true),
            "POST scr_id=5&name=a+b%26c");

  HttpTestServer proxy([](const TestRequest& r) {
    return TestResponse::ok("via proxy " + r.target + " auth=" + r.header("Proxy-Authorization"));
  });
  HttpClient client;
  client.setProxy(HttpProxy{"127.0.0.1", proxy.port(), "u", "p"});
  // Through a proxy the request target is the absolute URI, and the proxy's user and password go
  // in a Basic Proxy-Authorization header.
  EXPECT_EQ(client.get("http://results.invalid/en/page"), "via proxy http://results.invalid/en/page auth=Basic dTpw");
}

TEST(HttpClient, GetFileReplacesTheTargetOnlyWhenTheTransferSucceeds) {
  test::TempDir dir;
  const auto target = dir / "update.bin";
  writeFileAtomic(target, "old");
  HttpTestServer server([](const TestRequest& r) {
    if (r.target == "/gone") return TestResponse::status404();
    return TestResponse::ok(std::string("new\0data", 8));
  });
  // A 404 throws before the target is touched, so the old content stays.
  EXPECT_THROW(getFile(server.url("/gone"), target), HttpError);
  EXPECT_EQ(readFileBytes(target), "old");
  getFile(server.url("/file"), target);
  // The body holds a NUL byte, so all 8 bytes must be written, not a C string.
  EXPECT_EQ(readFileBytes(target), std::string("new\0data", 8));
  // The download goes to a ".~tmp" file next to the target, which is gone after the replacement.
  EXPECT_FALSE(std::filesystem::exists(dir / "update.bin.~tmp"));
}

TEST(HttpClient, VerifiesCertificatesWithModernTls) {
  const TlsPolicy tls = tlsPolicy();
  EXPECT_TRUE(tls.verifyPeer);
  EXPECT_TRUE(tls.verifyHost);
  // minimumTlsMinor of at least 2 means TLS 1.2 or newer.
  EXPECT_GE(tls.minimumTlsMinor, 2);

  test::TempDir dir;
  const test::TestCertificate own = test::makeTestCertificate(dir.path(), "own");
  const test::TestCertificate other = test::makeTestCertificate(dir.path(), "other");
  HttpTestServer server([](const TestRequest&) { return TestResponse::ok("secret"); }, own);
  ASSERT_TRUE(server.url().starts_with("https://"));
  // Not trusted: the system's authorities never signed it.
  EXPECT_THROW(getText(server.url("/"), true), HttpError);
  {
    // Trusted through CaFile; another certificate there does not help.
    test::TrustedCa trusted(own.cert);
    // TrustedCa sets the extra CA file only for its scope.
    EXPECT_EQ(tlsPolicy().extraCaFile, own.cert);
    EXPECT_EQ(getText(server.url("/"), true), "secret");
  }
  {
    test::TrustedCa trusted(other.cert);
    EXPECT_THROW(getText(server.url("/"), true), HttpError);
  }
  // A CaFile that cannot be read is said so, not taken for "no extra certificates".
  for (const auto& unreadable : {dir / "missing.pem", dir / "own-key.pem"}) {
    test::TrustedCa trusted(unreadable);
    try {
      getText(server.url("/"), true);
      FAIL() << unreadable;
    } catch (const HttpError& e) {
      EXPECT_EQ(std::string(e.what()), strf(Str::NetCaFileError, unreadable.string()));
    }
  }
}

TEST(HttpClient, WhatCameOverHttpsNeverGoesOnOverHttp) {
  test::TempDir dir;
  const test::TestCertificate own = test::makeTestCertificate(dir.path());
  HttpTestServer plain([](const TestRequest&) { return TestResponse::ok("in the clear"); });
  HttpTestServer secure(
      [&plain](const TestRequest& r) {
        if (r.target == "/moved") return TestResponse::ok("still secure");
        // "/down" redirects to the plain-HTTP server; any other target is redirected within the
        // HTTPS server.
        const std::string to = r.target == "/down" ? plain.url("/landing") : "/moved";
        return TestResponse{302, "Found", {{"Location", to}}, "moved"};
      },
      own);
  test::TrustedCa trusted(own.cert);
  EXPECT_EQ(getText(secure.url("/up"), true), "still secure");
  EXPECT_THROW(getText(secure.url("/down"), true), HttpError);
  EXPECT_TRUE(plain.requests().empty());
}

TEST(HttpClient, CaFileSettingIsTakenFromTheSettingsFolder) {
  NetworkSettings network;
  network.caFile = "certs/own.pem";
  // A relative caFile is resolved against the settings folder, an absolute one is kept as is, and
  // an empty one clears the extra CA file.
  applyNetworkTrust(network, "/srv/tombaro");
  EXPECT_EQ(extraCaFile(), std::filesystem::path("/srv/tombaro/certs/own.pem"));
  network.caFile = "/etc/tombaro/ca.pem";
  applyNetworkTrust(network, "/srv/tombaro");
  EXPECT_EQ(extraCaFile(), std::filesystem::path("/etc/tombaro/ca.pem"));
  network.caFile.clear();
  applyNetworkTrust(network, "/srv/tombaro");
  EXPECT_TRUE(extraCaFile().empty());
}

TEST(HttpClient, Utf8BodiesStayOthersAreReadAsWindows1251) {
  EXPECT_EQ(decodeUtf8Body("Тираж"), "Тираж");
  // A byte sequence that is not valid UTF-8 is decoded as Windows-1251 instead.
  EXPECT_EQ(decodeUtf8Body("\xD2\xE8\xF0\xE0\xE6"), "Тираж");
}

}  // namespace
}  // namespace tombaro::net
