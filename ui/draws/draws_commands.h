#pragma once
// The draws area of the main window: the tab "Архив тиражей" with its list and offset, the
// commands of the draw list (add, edit, delete, details, sorted display, colouring, import,
// export, spreadsheet export), the results download with its proxy and the start-up steps that
// load the archive, offer the shipped archive and download new draws.

#include <QObject>
#include <memory>

#include "archive/download_draws.h"
#include "archive/draw_list.h"
#include "base/layout_file.h"
#include "net/download_proxy.h"

namespace tombaro::ui {

class DrawsTab;
class MainWindow;

class DrawsCommands : public QObject {
  Q_OBJECT
 public:
  explicit DrawsCommands(MainWindow& window);

  DrawsTab* tab() const { return tab_; }
  DrawsDownloader& downloader() { return *downloader_; }
  net::DownloadProxy& proxy() { return proxy_; }

  // The list follows the archive (row count, repaint when forced), then the offset box and the
  // status panels 0-2.
  void refreshList(bool force);
  // Moves the draw offset; the views follow.
  void setOffset(int offset);
  // Runs the results download (DrawsDownload and the start-up steps).
  int download();

 private:
  void bindActions();
  void bindSteps();
  void afterArchiveChange();
  void offsetMoved();
  DrawListStyle style() const;
  void addDraw();
  void editDraw();
  void deleteDraws();
  void showInfo();
  void toggleSorted();
  void toggleColours();

  MainWindow& window_;
  DrawArchive& archive_;
  DrawsTab* tab_ = nullptr;
  net::DownloadProxy proxy_;
  std::unique_ptr<DrawsDownloader> downloader_;
  // Layout keys, read while the window is created and written at once when toggled.
  bool sorted_ = layout::SortedDraws.defaultValue != 0;
  bool colours_ = layout::ColorDraws.defaultValue != 0;
  int downloadOnStart_ = layout::DownloadDrawsOnStart.defaultValue;
};

}  // namespace tombaro::ui
