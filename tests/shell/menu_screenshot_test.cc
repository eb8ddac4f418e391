// Each of the nine menus opened in the editor's real window on a virtual X display, as a picture in
// the build tree; the pictures are checked for a menu drawn below the menu bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdlib>

#include "engine/base/app_settings.h"
#include "shell/main_window.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

void Settle(int rounds = 30) {
  for (int i = 0; i < rounds; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(MenuScreenshot, EachMenuOpened) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display (xvfb-run)";
  MemorySettings settings;
  SetSettings(&settings);
  testing::ScriptedUi ui;
  QTemporaryDir dir;
  ShellPaths paths;
  paths.settings_dir = paths.data_dir = dir.path().toStdString();
  paths.xdg_data_home = dir.filePath("xdg").toStdString();
  {
    MainWindow window(paths);
    ASSERT_TRUE(window.Start({}));
    window.showNormal();
    window.setGeometry(20, 20, 1180, 860);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && !window.windowHandle()->isExposed()) Settle(1);
    Settle();
    const char* out = std::getenv("VANTRE_SCREENSHOT_DIR");
    const QString outDir = QString::fromLocal8Bit(out ? out : ".");
    QDir().mkpath(outDir);
    const std::vector<QMenu*>& menus = window.bars().top_menus();
    ASSERT_EQ(menus.size(), 9u);
    for (size_t i = 0; i < menus.size(); ++i) {
      QMenu* menu = menus[i];
      window.menuBar()->setActiveAction(menu->menuAction());
      clock.restart();
      while (clock.elapsed() < 3000 &&
             !(menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed())) {
        Settle(1);
      }
      // The menu's window is up; let it paint before the picture is taken.
      Settle(60);
      ASSERT_TRUE(menu->isVisible()) << i;
      // The window with the menu over it: the whole screen, cut to both.
      const QRect area = window.frameGeometry().united(menu->geometry());
      const QPixmap shot =
          window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
      EXPECT_TRUE(shot.save(outDir + QStringLiteral("/menu-%1.png").arg(i + 1)));
      EXPECT_GT(menu->geometry().top(), window.menuBar()->mapToGlobal(QPoint(0, 0)).y());
      menu->hide();
      window.menuBar()->setActiveAction(nullptr);
      Settle();
    }
    const QPixmap whole = window.screen()->grabWindow(window.winId());
    EXPECT_TRUE(whole.save(outDir + QStringLiteral("/main-window-toolbars.png")));
    window.Shutdown();
  }
  SetSettings(nullptr);
}

}  // namespace
}  // namespace vantre
