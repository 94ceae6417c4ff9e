/*
 * Builds and sends the catalogue's list, get and save requests for wheel systems and turns their
 * reply rows into entries, a combination text or an id. The list request names the fixed
 * combination length and the highest K along with the user's identity; the save request passes the
 * entry's own author and e-mail where the list passes the user's name and e-mail.
 */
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

tSystemInfo systemOfRow(const net::CatalogueRow& row) {
  tSystemInfo s;
  s.id = row.int32("id");
  s.nums = row.int32("nums");
  s.olap = row.int32("olap");
  s.csize = row.int32("csize");
  // Title and description arrive Base64-encoded; author, e-mail and url are taken as they stand.
  s.title = row.base64Text("title");
  s.descr = row.base64Text("descr");
  s.author = row.field("author");
  s.cl_mail = row.field("cl_mail");
  s.url = row.field("url");
  s.created = row.utcTime("created");
  s.downloads = row.int32("downloads");
  s.last_download = row.utcTime("last_download");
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
  // A reply with no rows is reported as a bad clist field with an empty value.
  if (rows.empty()) throw Error(strf(Str::CatalogueBadField, std::string("clist"), std::string()));
  return rows.front().base64Text("clist");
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
    // Rows with an empty id_systems are skipped; the first row holding one gives the result.
    if (row.field("id_systems").empty()) continue;
    return row.number("id_systems");
  }
  return -1;
}

}  // namespace tombaro
