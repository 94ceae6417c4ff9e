#pragma once
// A self-signed TLS certificate for 127.0.0.1, made at test time with the openssl command line.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tombaro::test {

struct TestCertificate {
  std::filesystem::path cert;  // PEM, also what a client trusts (NETWORK.CaFile)
  std::filesystem::path key;   // PEM
};

// "<name>-cert.pem" and "<name>-key.pem" in `folder`.
inline TestCertificate makeTestCertificate(const std::filesystem::path& folder, const std::string& name = "server") {
  TestCertificate c{folder / (name + "-cert.pem"), folder / (name + "-key.pem")};
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
      "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
      c.key.string() + " -out " + c.cert.string() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a test certificate");
  return c;
}

}  // namespace tombaro::test
