#include "wheels/system_requests.h"

#include "base/error.h"
#include "base/strings.h"
#include "base/text.h"
#include "util/base64.h"
#include "util/c_escape.h"
#include "util/catalogue_protocol.h"
#include "wheels/system_text.h"

namespace tombaro {

namespace {

// A Base64 field holding UTF-8 text.
std::string utf8Field(const net::CatalogueRow& row, std::string_view tag) {
  const std::string value = row.field(tag);
  auto decoded = base64Decode(value);
  if (!decoded || !isValidUtf8(*decoded)) throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return std::move(*decoded);
}

std::int64_t timeField(const net::CatalogueRow& row, std::string_view tag) {
  const std::string value = row.field(tag);
  const auto t = parseUtcTime(value);
  if (!t) throw Error(strf(Str::CatalogueBadField, std::string(tag), value));
  return *t;
}

int intField(const net::CatalogueRow& row, std::string_view tag) {
  const long long v = row.number(tag);
  if (v < INT32_MIN || v > INT32_MAX) throw Error(strf(Str::CatalogueBadField, std::string(tag), row.field(tag)));
  return static_cast<int>(v);
}

tSystemInfo systemOfRow(const net::CatalogueRow& row) {
  tSystemInfo s;
  s.id = intField(row, "id");
  s.nums = intField(row, "nums");
  s.olap = intField(row, "olap");
  s.csize = intField(row, "csize");
  s.title = utf8Field(row, "title");
  s.descr = utf8Field(row, "descr");
  s.author = row.field("author");
  s.cl_mail = row.field("cl_mail");
  s.url = row.field("url");
  s.created = timeField(row, "created");
  s.downloads = intField(row, "downloads");
  s.last_download = timeField(row, "last_download");
  return s;
}

}  // namespace

std::vector<tSystemInfo> requestSystemList(const net::CatalogueAccess& access) {
  net::FormFields fields{{"comblen", std::to_string(kSystemCombinationLength)},
                         {"maxnums", std::to_string(kSystemMaxNumbers)}};
  net::appendIdentity(fields, access.identity, access.identity.userName, access.identity.userMail);
  std::vector<tSystemInfo> systems;
  for (const auto& row : net::catalogueRequest(access, catalogue::kSystemListPath, fields))
    systems.push_back(systemOfRow(row));
  return systems;
}

std::string requestSystemText(const net::CatalogueAccess& access, int id) {
  const auto rows = net::catalogueRequest(access, catalogue::kSystemGetPath, {{"sys_id", std::to_string(id)}});
  if (rows.empty()) throw Error(strf(Str::CatalogueBadField, std::string("clist"), std::string()));
  return utf8Field(rows.front(), "clist");
}

net::FormFields systemSaveFields(const net::CatalogueIdentity& identity, const tSystemData& system, bool remove) {
  const tSystemInfo& s = system.info;
  net::FormFields fields{
      {"del_mode", remove ? "1" : "0"},
      {"sys_id", std::to_string(s.id)},
      {"nums", std::to_string(s.nums)},
      {"clen", std::to_string(kSystemCombinationLength)},
      {"olap", std::to_string(s.olap)},
      {"title", cEscape(s.title)},
      {"descr", cEscape(s.descr)},
      {"csize", std::to_string(s.csize)},
      {"clist", remove ? std::string() : base64Encode(cEscape(systemTextForSending(system.clist)))},
      {"url", s.url},
  };
  net::appendIdentity(fields, identity, s.author, s.cl_mail);
  return fields;
}

long long requestSystemSave(const net::CatalogueAccess& access, const tSystemData& system, bool remove) {
  const auto rows =
      net::catalogueRequest(access, catalogue::kSystemPutPath, systemSaveFields(access.identity, system, remove));
  for (const auto& row : rows) {
    if (row.field("id_systems").empty()) continue;
    return row.number("id_systems");
  }
  return -1;
}

}  // namespace tombaro
