#pragma once
// Web addresses the program opens: the vendor's pages and the lottery operator's site.

#include <string>
#include <string_view>

#include "model/settings.h"

namespace tombaro {

enum class VendorPage { MainSite, AuthorSite, AuthorArticles, Blog, VideoBlog, VKontakte, Odnoklassniki, Telegram };

// The address of the page on the vendor's site; empty when the site is not configured.
std::string vendorPageAddress(VendorPage page, const NetworkSettings& network);
// The lottery operator's page about this game; empty when the site is not configured.
std::string lotterySiteAddress(const NetworkSettings& network);

// A text starting with "http://", "https://", "ftp://" or "ftps://" stays as it is; any other text
// gets "http://" in front.
std::string webAddress(std::string_view text);

}  // namespace tombaro
