#pragma once
// When the results download runs by itself: the layout key DownloadDrawsOnStart (0 ask at start,
// 1 download at start, 2 nothing), its three menu actions AutoDownload0..2, the last start-up step
// and the switch loadonly.

#include "archive/download_draws.h"
#include "base/layout_file.h"

namespace tombaro {

class Host;

enum DownloadOnStart : int { kDownloadAskAtStart = 0, kDownloadAtStart = 1, kDownloadNeverAtStart = 2 };

// AutoDownloadN is checked when the key holds N.
bool autoDownloadChecked(const LayoutFile& layout, int mode);
// AutoDownloadN: the key takes N and is written at once.
void setAutoDownload(const LayoutFile& layout, int mode);

// The start-up step: 0 asks "Обновить список тиражей?..." (confirmation) and downloads on Yes,
// 1 downloads without asking, any other value does nothing. Returns the draws appended.
int startupDownload(Host& host, DrawsDownloader& downloader, int downloadOnStart);

// The switch loadonly: downloads whatever the setting says. Returns the draws appended.
inline int loadOnlyDownload(DrawsDownloader& downloader) { return downloader.run(); }

}  // namespace tombaro
