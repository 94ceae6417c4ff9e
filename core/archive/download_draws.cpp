#include "archive/download_draws.h"

#include "archive/archive_commands.h"
#include "archive/download_page.h"
#include "base/host.h"
#include "base/strings.h"

namespace tombaro {

DrawsDownloader::DrawsDownloader(Host& host, DrawArchive& archive, net::DownloadProxy& proxy,
                                 const AnalysisSettings& settings)
    : host_(host),
      archive_(archive),
      proxy_(proxy),
      settings_(settings),
      client_(net::HttpClientOptions{true, true, kResultsTimeouts}, &host) {}

void DrawsDownloader::setTimeouts(const net::HttpTimeouts& results, const net::HttpTimeouts& proxyList) {
  client_.setTimeouts(results);
  proxyListTimeouts_ = proxyList;
}

int DrawsDownloader::run() {
  failed_ = true;
  try {
    network_ = settings_.loadNetwork();
  } catch (const std::exception& e) {
    host_.error(e.what());
    return 0;
  }
  if (network_.resultsSite.empty()) {
    host_.error(str(Str::NetResultsSiteMissing));
    return 0;
  }
  failed_ = false;
  // Whatever happens inside, the frame is taken down again.
  struct Frame {
    Host& host;
    explicit Frame(Host& h) : host(h) {
      host.beginBusy();
      host.showWaitWindow(str(Str::NetDownloadingArchive));
      host.showMessage(str(Str::NetDownloadingArchive));
    }
    ~Frame() {
      host.showMessage({});
      host.hideWaitWindow();
      host.endBusy();
    }
  } frame(host_);
  int total = 0;
  try {
    total = downloadLoop();
  } catch (const std::exception& e) {
    host_.error(e.what());
    failed_ = true;
  }
  if (stakesCheck_) {
    try {
      stakesCheck_();
    } catch (const std::exception& e) {
      host_.error(e.what());
      failed_ = true;
    }
  }
  return total;
}

int DrawsDownloader::downloadLoop() {
  network_ = settings_.loadNetwork();
  failed_ = false;
  const std::int32_t last = yyyymmddFromSerial(today_());
  std::int32_t day = archive_.dateAt(0, 1);
  struct FoundList {
    net::DownloadProxy& proxy;
    ~FoundList() { proxy.endDownload(); }
  } foundList{proxy_};
  proxy_.startDownload();
  int total = 0;
  while (day <= last) {
    try {
      const std::optional<int> added = downloadDates(day, day);
      // No proxy could be chosen (the box has been shown): the day was not asked for, so the
      // download stops here rather than skip it.
      if (!added) {
        failed_ = true;
        break;
      }
      if (*added > 0) {
        total += *added;
        if (!saveArchive(host_, archive_)) {  // the box has been shown; the draws stay in memory
          failed_ = true;
          break;
        }
      }
      proxy_.saveIfChanged(settings_);
      day = addDays(day, 1);
    } catch (const Error& e) {
      const auto* http = dynamic_cast<const net::HttpError*>(&e);
      if (http && http->notFound()) {  // no page for that day
        day = addDays(day, 1);
        continue;
      }
      proxy_.countFailure();
      if (proxy_.next()) continue;  // the same day again through the next proxy found
      if (!host_.question(str(Str::TitleError), strf(Str::NetDownloadRetry, e.what()))) {
        failed_ = true;
        break;
      }
    }
  }
  return total;
}

std::optional<int> DrawsDownloader::downloadDates(std::int32_t fromYmd, std::int32_t toYmd) {
  if (network_.resultsSite.empty()) network_ = settings_.loadNetwork();  // called on its own
  host_.showMessage(strf(Str::NetDownloadingDates, yyyymmddText(fromYmd), yyyymmddText(toYmd)));
  const std::string url = resultsPageUrl(network_.resultsSite, fromYmd, toYmd);
  if (!proxy_.apply(url, client_, host_, {network_.proxyListUrl, proxyListTimeouts_})) return std::nullopt;
  const std::vector<ResultBlock> blocks = parseResultsPage(net::decodeUtf8Body(client_.get(url)));
  if (blocks.empty()) return 0;
  host_.showMessage(str(Str::MsgSavingDraws));
  const int before = archive_.size();
  const std::string date = yyyymmddText(fromYmd);
  // Numbered by their place on the page, appended from the last block to the first.
  for (int i = static_cast<int>(blocks.size()) - 1; i >= 0; --i) {
    TDrawData draw;
    draw.Number = before + i + 1;
    for (int k = 0; k < kNumbersPerDraw; ++k) draw.Values[k] = blocks[static_cast<std::size_t>(i)].values[k];
    draw.Extra = blocks[static_cast<std::size_t>(i)].extra;
    draw.setDate(date);
    archive_.append(draw);
  }
  return static_cast<int>(blocks.size());
}

}  // namespace tombaro
