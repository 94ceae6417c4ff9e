/*
 * Decides whether a catalogue entry is downloadable and whether its author e-mail matches the
 * user's.
 */
#include "wheels/system_info.h"

#include "net/catalogue_request.h"

namespace tombaro {

bool isDownloadable(const tSystemInfo& s) {
  return s.id > 0 && s.nums >= kSystemMinNumbers && s.nums <= kSystemMaxNumbers && s.olap >= 0 &&
         s.olap <= kSystemMaxBlock && s.csize >= 1;
}

bool isOwnSystem(const tSystemInfo& s, std::string_view userMail) { return net::isUserMail(s.cl_mail, userMail); }

}  // namespace tombaro
