#pragma once
// Trusts a certificate (NETWORK.CaFile) for the requests of one test.

#include <filesystem>

#include "net/tls_trust.h"

namespace tombaro::test {

struct TrustedCa {
  explicit TrustedCa(const std::filesystem::path& pem) { net::setExtraCaFile(pem); }
  ~TrustedCa() { net::setExtraCaFile({}); }
  TrustedCa(const TrustedCa&) = delete;
  TrustedCa& operator=(const TrustedCa&) = delete;
};

}  // namespace tombaro::test
