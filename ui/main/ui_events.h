#pragma once
// Notifications between the window's areas: when one area changes shared state (the archive, the
// offset, the combination list, the method lists), the others that show it follow.

#include <QObject>

namespace tombaro::ui {

class UiEvents : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 signals:
  // Draws were added, edited, deleted, imported or downloaded.
  void archiveChanged();
  // The draw offset moved.
  void offsetChanged();
  // The combination list or its log of applied filters changed.
  void combinationsChanged();
  // The method lists must be filled again (favourites, titles, settings).
  void methodListsChanged();
  // The list colouring or the sorted display changed (repaint the lists).
  void listsRepaint();
};

}  // namespace tombaro::ui
