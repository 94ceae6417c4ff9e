/*
 * Turns the words of the command line into a CommandLine or an error text. The first word picks
 * one of four commands; options and plain operands are then read in one pass. --db is accepted by
 * every command, but the serve options are known only after serve, so any other command reports
 * them as an unknown option. Checks that need all the words run after the pass: the required
 * database, the TLS pair and the operand count.
 */
#include "command_line.h"

#include <charconv>

namespace tombaro::server {

const char* const kUsage =
    "Usage:\n"
    "  tombaro-catalogue serve --db FILE [--listen HOST:PORT] [--tls-cert PEM --tls-key PEM]\n"
    "                          [--write-limit N] [--max-body BYTES] [--forwarded-for]\n"
    "  tombaro-catalogue app-add --db FILE APPID NAME\n"
    "  tombaro-catalogue remove --db FILE script|system ID\n"
    "  tombaro-catalogue owner-reset --db FILE MAIL\n";

namespace {

template <class T>
bool parseNumber(const std::string& text, T& value, T min, T max) {
  // from_chars must consume the whole text and the value must lie in [min, max]: for a port, both
  // "80x" and "70000" fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

// HOST:PORT, the host of an IPv6 address in brackets.
bool parseListen(const std::string& text, ServeOptions& options) {
  // The last colon splits host from port, so a bracketed IPv6 host keeps its inner colons:
  // "[::1]:8080" gives host "::1" and port 8080. An empty host, as in ":80", is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  // Brackets are stripped only when something lies between them. "[]" stays as written.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  options.host = host;
  return parseNumber(text.substr(colon + 1), options.port, 0, 65535);
}

std::size_t operandCount(const std::string& command) {
  if (command == "serve") return 0;
  if (command == "owner-reset") return 1;
  return 2;  // app-add, remove
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  if (args.empty()) {
    error = "no command";
    return std::nullopt;
  }
  CommandLine line;
  line.command = args[0];
  if (line.command != "serve" && line.command != "app-add" && line.command != "remove" &&
      line.command != "owner-reset") {
    error = "unknown command " + line.command;
    return std::nullopt;
  }
  const bool serving = line.command == "serve";
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that needs a value but stands last has hasValue false. It then falls through to
    // the unknown option error instead of reading past the end.
    const bool hasValue = i + 1 < args.size();
    auto fail = [&](const std::string& why) {
      error = why;
      return std::nullopt;
    };
    if (a == "--db" && hasValue) {
      line.serve.database = args[++i];
    } else if (serving && a == "--listen" && hasValue) {
      if (!parseListen(args[++i], line.serve)) return fail("--listen wants HOST:PORT");
    } else if (serving && a == "--tls-cert" && hasValue) {
      line.serve.tlsCertificate = args[++i];
    } else if (serving && a == "--tls-key" && hasValue) {
      line.serve.tlsKey = args[++i];
    } else if (serving && a == "--write-limit" && hasValue) {
      if (!parseNumber(args[++i], line.serve.writesPerMinute, 0, 1'000'000)) return fail("--write-limit wants a count");
    } else if (serving && a == "--max-body" && hasValue) {
      // The body limit runs from 1 byte to 2 to the 40th bytes. The explicit template argument
      // makes the int literals take maxBody's type.
      if (!parseNumber<std::size_t>(args[++i], line.serve.maxBody, 1, std::size_t(1) << 40)) {
        return fail("--max-body wants a number of bytes");
      }
    } else if (serving && a == "--forwarded-for") {
      line.serve.forwardedFor = true;
    } else if (a.starts_with("--")) {
      return fail("unknown option " + a);
    } else {
      line.operands.push_back(a);
    }
  }
  if (line.serve.database.empty()) {
    error = "--db FILE is required";
    return std::nullopt;
  }
  // The two TLS files are given together or not at all: a certificate without a key is refused,
  // and so is a key without a certificate.
  if (line.serve.tlsCertificate.empty() != line.serve.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  // serve takes no operands, owner-reset one, app-add and remove two; missing or extra words are
  // refused here.
  if (line.operands.size() != operandCount(line.command)) {
    error = "wrong number of arguments for " + line.command;
    return std::nullopt;
  }
  return line;
}

}  // namespace tombaro::server
