#pragma once
// The three requests of the wheel systems catalogue: list, get data, save or delete. Each throws
// Error (the caller's message wraps its text).

#include <string>
#include <vector>

#include "net/catalogue_request.h"
#include "wheels/system_info.h"

namespace tombaro {

// The systems of combination length 6 and at most 49 numbers, in the server's order.
std::vector<tSystemInfo> requestSystemList(const net::CatalogueAccess& access);
// The combination text of a system (the Base64 of "<clist>" decoded).
std::string requestSystemText(const net::CatalogueAccess& access, int id);
// The fields of a save (del_mode=0) or delete (del_mode=1) request, in the protocol's order.
net::FormFields systemSaveFields(const net::CatalogueIdentity& identity, const tSystemData& system, bool remove);
// Sends a save or delete: the "<id_systems>" of the reply, -1 when it holds none.
long long requestSystemSave(const net::CatalogueAccess& access, const tSystemData& system, bool remove);

}  // namespace tombaro
