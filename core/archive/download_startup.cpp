/*
 * Turns the DownloadDrawsOnStart layout value into menu check state and into the start-up
 * download, which runs the downloader only in the ask mode after a Yes or in the always mode.
 */
#include "archive/download_startup.h"

#include "base/host.h"
#include "base/strings.h"

namespace tombaro {

bool autoDownloadChecked(const LayoutFile& layout, int mode) {
  return layout.get(layout::DownloadDrawsOnStart) == mode;
}

void setAutoDownload(const LayoutFile& layout, int mode) { layout.set(layout::DownloadDrawsOnStart, mode); }

int startupDownload(Host& host, DrawsDownloader& downloader, int downloadOnStart) {
  switch (downloadOnStart) {
    case kDownloadAskAtStart:
      // A No returns 0 without a run, so failed() still reports the previous run.
      if (!host.confirm(str(Str::DownloadOnStartQuestion))) return 0;
      return downloader.run();
    case kDownloadAtStart:
      return downloader.run();
    default:
      return 0;
  }
}

}  // namespace tombaro
