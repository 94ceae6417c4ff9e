#pragma once
// Pictures of windows for looking at them, taken only when TOMBARO_SHOTS names a folder.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace tombaro::test {

// The widget, or the whole screen (popup menus are windows of their own), saved as NAME.png. The
// wait lets charts fit their axes and popups open first.
inline void shoot(QWidget* w, const char* name, bool screen = false) {
  const QString folder = qEnvironmentVariable("TOMBARO_SHOTS");
  if (folder.isEmpty()) return;
  QTest::qWait(200);
  const QPixmap picture = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : w->grab();
  picture.save(folder + "/" + name + ".png");
}

}  // namespace tombaro::test
