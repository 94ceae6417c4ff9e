#pragma once
// The draws area: the tab "Архив тиражей" with its list and offset, the commands of the draw list
// (add, edit, delete, details, sorted display, colouring, import, export, spreadsheet export), the
// results download and its start-up choice; at start-up it loads the archive (offering the shipped
// one on a first start) and downloads new draws.

#include <memory>

#include "archive/download_draws.h"
#include "archive/draw_list.h"
#include "areas/area.h"

namespace tombaro::ui {

class DrawsTab;

class DrawsArea : public Area {
 public:
  explicit DrawsArea(MainWindow& window);
  ~DrawsArea() override;

  void buildTabs() override;
  void bindCommands() override;
  void followChanges() override;
  void registerSteps(Steps& steps) override;
  void restoreLayout(const LayoutFile& layout) override;
  void saveLayout(const LayoutFile& layout) const override;

  DrawsTab* tab() const { return tab_; }
  // The window keeps one downloader: its HTTP client keeps the operator's cookies between downloads.
  DrawsDownloader& downloader() { return *downloader_; }

 private:
  // The list follows the archive (row count, repaint when forced), then the offset box and the
  // status panels 0-2.
  void showArchive(bool force);
  DrawListStyle style() const;
  void addDraw();
  void editDraw();
  void deleteDraws();
  void showInfo();
  void toggleSorted();
  void toggleColours();
  void setAutoDownload(int mode);

  DrawArchive& archive_;
  DrawsTab* tab_ = nullptr;
  std::unique_ptr<DrawsDownloader> downloader_;
  // Layout keys read while the window is created and written at once when toggled.
  bool colours_ = layout::ColorDraws.defaultValue != 0;
  int downloadOnStart_ = layout::DownloadDrawsOnStart.defaultValue;
};

}  // namespace tombaro::ui
