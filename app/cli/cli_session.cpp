#include "cli_session.h"

#include "archive/archive_file.h"
#include "stats/registry_setup.h"
#include "util/error.h"

namespace tombaro::cli {

std::unique_ptr<Session> openSession(Context& ctx) {
  auto s = std::make_unique<Session>();
  s->archive = DrawArchive(ctx.paths.archive());
  TDrawsArray draws;
  std::error_code ec;
  if (std::filesystem::exists(ctx.paths.archive(), ec)) readArchiveFile(ctx.paths.archive(), draws);
  s->archive.assign(std::move(draws));
  prepareRegistry(s->registry, ctx.paths, &s->archive.draws(), ctx.host);
  return s;
}

std::size_t entryOfCode(const Session& s, const std::string& code) {
  const int i = s.registry.indexOfCode(code);
  if (i < 0) throw UsageError{"unknown method code \"" + code + "\" (see: tombaro-cli methods)"};
  return static_cast<std::size_t>(i);
}

}  // namespace tombaro::cli
