#pragma once
// Certificates trusted besides the system's (NETWORK.CaFile): a PEM file whose certificates every
// https request of the program accepts as authorities, e.g. for an update or catalogue server
// with a certificate of its own. The setting is the process's: the program applies it when it
// reads its network settings.

#include <filesystem>
#include <string>

namespace tombaro {
struct NetworkSettings;
}

namespace tombaro::net {

// Empty: the system's certificates alone.
void setExtraCaFile(std::filesystem::path pemFile);
const std::filesystem::path& extraCaFile();

// The CaFile setting of the settings in `settingsFolder` (a relative path is taken from there).
void applyNetworkTrust(const NetworkSettings& settings, const std::filesystem::path& settingsFolder);

// Adds the certificates of the PEM file to the certificate store of an OpenSSL SSL_CTX. False
// (with `error` set to the user's message) when the file cannot be read or holds no certificate.
bool addCertificates(void* sslContext, const std::filesystem::path& pemFile, std::string& error);

}  // namespace tombaro::net
