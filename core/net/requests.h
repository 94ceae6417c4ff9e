#pragma once
// The direct requests of the catalogues and the self-update: each makes its own client, uses no
// proxy and keeps no cookies. Failures throw HttpError with the server's status line or the
// transport's message.

#include <filesystem>
#include <string>

#include "net/http_client.h"

namespace tombaro::net {

// Time limits of the direct requests: a server that stops answering ends the request instead of
// keeping the program busy for good.
inline constexpr HttpTimeouts kDirectTimeouts{std::chrono::milliseconds(15000), std::chrono::milliseconds(60000)};

// The response body, as the server sent it (after decompression).
std::string getText(const std::string& url, bool followRedirects, Host* host = nullptr,
                    const HttpTimeouts& timeouts = kDirectTimeouts);
std::string postForm(const std::string& url, const FormFields& fields, bool followRedirects, Host* host = nullptr,
                     const HttpTimeouts& timeouts = kDirectTimeouts);
// The body replaces `target` (created when absent); redirects are followed.
void getFile(const std::string& url, const std::filesystem::path& target, Host* host = nullptr,
             const HttpTimeouts& timeouts = kDirectTimeouts);

}  // namespace tombaro::net
