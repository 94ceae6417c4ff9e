#pragma once
// The six requests of the online script catalogue: list, get script, rate, check title, publish
// (replace, delete) and ratings. Each throws Error (the caller's message wraps its text); the
// field builders give the form fields in the protocol's order.

#include <string>
#include <vector>

#include "net/catalogue_request.h"
#include "scripts/library_info.h"
#include "scripts/script_file.h"

namespace tombaro {

// The list for the filter `fltid`, in the server's order; own, compatible and editable marked for
// the access's user and program. A row without a language takes the interface language.
std::vector<tScriptInfo> requestScriptList(const net::CatalogueAccess& access, int fltid);
net::FormFields scriptListFields(const net::CatalogueIdentity& identity, int fltid);
// The lines of a script: its text decoded, refused when it is no Base64 of UTF-8, holds a NUL or
// a character without a Windows-1251 form, or is empty.
ScriptText requestScriptText(const net::CatalogueAccess& access, int id);
// Sends a rating (1..5, 0 withdraws, -1 hides); a "<res_code>" below 0 fails with "Код возврата: %d".
void requestScriptRate(const net::CatalogueAccess& access, int id, int value, const std::string& notes);
net::FormFields scriptRateFields(const net::CatalogueIdentity& identity, int id, int value, const std::string& notes);
// True when a script other than `id` holds the title. A reply without "<ret_code>" fails.
bool requestTitleTaken(const net::CatalogueAccess& access, int id, const std::string& title);
// Publishes (data.id -1), replaces (data.id) or deletes (`remove`) a script: the "<id_scripts>"
// of the reply. The author's address is the access's user's.
long long requestScriptPut(const net::CatalogueAccess& access, const tScriptData& data, const ScriptText& lines,
                           bool remove);
net::FormFields scriptPutFields(const net::CatalogueIdentity& identity, const tScriptData& data,
                                const ScriptText& lines, bool remove);
// The users' ratings of a script, newest first.
std::vector<tScriptRating> requestScriptRatings(const net::CatalogueAccess& access, int id);

// A received script text checked and split into lines (CR LF, LF or CR; a last line break adds no
// line). Throws Error for a NUL, a character without a Windows-1251 form, or no text at all.
ScriptText receivedScriptLines(std::string_view text);

}  // namespace tombaro
