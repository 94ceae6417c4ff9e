/*
 * Keeps the process-wide path of the extra certificate file and, during a TLS handshake, loads its
 * certificates into the connection's store.
 */
#include "net/tls_trust.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

#include "base/strings.h"
#include "model/settings.h"

namespace tombaro::net {

namespace {
// A function-local static holds the setting. extraCaFile returns a reference to it, so a later
// setExtraCaFile changes what holders of that reference see.
std::filesystem::path& extraCaFileSetting() {
  static std::filesystem::path file;
  return file;
}
}  // namespace

void setExtraCaFile(std::filesystem::path pemFile) { extraCaFileSetting() = std::move(pemFile); }

const std::filesystem::path& extraCaFile() { return extraCaFileSetting(); }

void applyNetworkTrust(const NetworkSettings& settings, const std::filesystem::path& settingsFolder) {
  if (settings.caFile.empty()) return setExtraCaFile({});
  const std::filesystem::path file(settings.caFile);
  // A relative path is joined to the settings folder, so "ca.pem" becomes settingsFolder/ca.pem.
  setExtraCaFile(file.is_absolute() ? file : settingsFolder / file);
}

bool addCertificates(void* sslContext, const std::filesystem::path& pemFile, std::string& error) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(pemFile.c_str(), "r"), BIO_free);
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  int added = 0;
  if (bio && store) {
    // Reads certificates until none is left, counting only those the store accepts.
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
      if (X509_STORE_add_cert(store, cert) == 1) ++added;
      X509_free(cert);
    }
  }
  // Clears the OpenSSL error queue, including the error left by reading past the last certificate,
  // so that error does not surface in a later OpenSSL call.
  ERR_clear_error();
  if (added > 0) return true;
  error = strf(Str::NetCaFileError, pemFile.string());
  return false;
}

}  // namespace tombaro::net
