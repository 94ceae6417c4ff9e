/*
 * Builds the web addresses the program opens from the configured site roots. Each root is trimmed
 * and loses its trailing slashes, then the page's fixed path is appended and webAddress adds a
 * scheme when none is there. An empty root gives an empty address, never a bare path.
 */
#include "shell/links.h"

#include "base/text.h"

namespace tombaro {

namespace {
// Dropping trailing slashes keeps "site.org/" plus "/blog/" from doubling the slash. A root made
// only of blanks and slashes comes out empty.
std::string siteRoot(const std::string& site) {
  std::string s = trim(site);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

const char* pagePath(VendorPage page) {
  switch (page) {
    case VendorPage::MainSite: return "/";
    case VendorPage::AuthorSite: return "/author/";
    case VendorPage::AuthorArticles: return "/articles/";
    case VendorPage::Blog: return "/blog/";
    case VendorPage::VideoBlog: return "/video/";
    case VendorPage::VKontakte: return "/vk/";
    case VendorPage::Odnoklassniki: return "/ok/";
    case VendorPage::Telegram: return "/telegram/";
  }
  // Reached only for a value outside the enum's listed pages; it gives the site's root page.
  return "/";
}
}  // namespace

std::string vendorPageAddress(VendorPage page, const NetworkSettings& network) {
  const std::string root = siteRoot(network.vendorSite);
  return root.empty() ? std::string() : webAddress(root + pagePath(page));
}

std::string lotterySiteAddress(const NetworkSettings& network) {
  const std::string root = siteRoot(network.resultsSite);
  return root.empty() ? std::string() : webAddress(root + "/");
}

std::string webAddress(std::string_view text) {
  for (const char* scheme : {"http://", "https://", "ftp://", "ftps://"})
    if (startsWithI(text, scheme)) return std::string(text);
  return "http://" + std::string(text);
}

}  // namespace tombaro
