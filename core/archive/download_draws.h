#pragma once
// The results download (command DrawsDownload): one request per calendar day from the day after
// the newest draw up to today, each day's draws appended to the archive and saved at once (the
// save raises ArchiveChanged, which the views follow).
//
// The windowed program keeps one downloader beside its archive and proxy (its HTTP client keeps
// the operator's cookies between downloads); the command-line front makes one per run.

#include <cstdint>
#include <functional>
#include <optional>

#include "archive/draw_archive.h"
#include "model/dates.h"
#include "model/settings.h"
#include "net/download_proxy.h"
#include "net/http_client.h"

namespace tombaro {

class Host;

// Time limits of the results requests.
inline constexpr net::HttpTimeouts kResultsTimeouts{std::chrono::milliseconds(5000), std::chrono::milliseconds(10000)};

class DrawsDownloader {
 public:
  // `settings` gives the addresses (section NETWORK, read at each download) and takes the proxy
  // settings when the automatic choice changed them.
  DrawsDownloader(Host& host, DrawArchive& archive, net::DownloadProxy& proxy, const AnalysisSettings& settings);

  // After every download, also a failed one: the stakes placed on the new draws are checked and
  // the stakes grid refreshed. Nothing is done until the stakes part sets it.
  void setStakesCheck(std::function<void()> check) { stakesCheck_ = std::move(check); }

  // For tests: the time limits of the results and proxy-list requests, and the current day.
  void setTimeouts(const net::HttpTimeouts& results, const net::HttpTimeouts& proxyList);
  void setToday(std::function<DaySerial()> today) { today_ = std::move(today); }

  // The command: busy state, wait window and message panel around the download loop; every
  // failure is shown in a box. Returns the number of draws appended. Does nothing but say so
  // when the results site is not set.
  int run();
  // The last run (or loop) ended on a failure: the results site is not set, a day could not be
  // fetched and was not tried again, the archive could not be saved, or the newest draw's date is
  // not a date. The draws fetched before it are kept.
  bool failed() const { return failed_; }

  // The loop without the frame: from the day after the newest draw (01/01/1998 for an empty
  // archive) to today. 404 skips a day; other failures walk the found proxies, then ask whether
  // to try again. Throws ConvertError when the newest draw's date is not a date.
  int downloadLoop();

  // One request for the days from..to (yyyymmdd): appends the draws of the page and returns their
  // count; nullopt when no proxy could be chosen and nothing was sent. Throws HttpError or Error
  // (a broken page).
  std::optional<int> downloadDates(std::int32_t fromYmd, std::int32_t toYmd);

 private:
  Host& host_;
  DrawArchive& archive_;
  net::DownloadProxy& proxy_;
  const AnalysisSettings& settings_;
  net::HttpClient client_;
  net::HttpTimeouts proxyListTimeouts_ = net::kDirectTimeouts;
  NetworkSettings network_;
  std::function<void()> stakesCheck_;
  std::function<DaySerial()> today_ = [] { return today(); };
  bool failed_ = false;
};

}  // namespace tombaro
