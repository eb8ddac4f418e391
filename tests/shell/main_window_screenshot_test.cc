// The editor's main window with a document on an X display (the test runs under xvfb-run): the
// picture is taken from the screen, saved in the build tree, and checked for the menu bar, the
// toolbar and paper where the view says its first page is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <cstdlib>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "engine/view/page_arrangement.h"
#include "engine/view/table_view.h"
#include "shell/main_window.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

void LetWindowSettle(QWidget& window) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 5000 && !(window.windowHandle() && window.windowHandle()->isExposed())) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  for (int i = 0; i < 30; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(MainWindowScreenshot, DocumentShownInTheMainWindow) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X display (xvfb-run)";
  MemorySettings settings;
  SetSettings(&settings);
  testing::ScriptedUi ui;
  QTemporaryDir dir;
  auto doc = samples::MakeMixedTextDocument(3);
  const std::string path = dir.filePath("shown.qwd").toStdString();
  std::string message;
  ASSERT_TRUE(WriteNativeFile(*doc, path, &message));
  ShellPaths paths;
  paths.settings_dir = paths.data_dir = dir.path().toStdString();
  paths.xdg_data_home = dir.filePath("xdg").toStdString();

  {
    MainWindow window(paths);
    ASSERT_TRUE(window.Start({path}));
    window.showNormal();
    window.setGeometry(20, 20, 1100, 850);
    LetWindowSettle(window);
    EXPECT_EQ(window.windowTitle().toStdString(), path);
    CTableView* view = window.component().ActiveView();
    ASSERT_NE(view, nullptr);
    view->SetZoomMode(kZoomPercent, 75);
    LetWindowSettle(window);

    QImage image = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const char* out = std::getenv("VANTRE_SCREENSHOT_DIR");
    const QString outDir = QString::fromLocal8Bit(out ? out : ".");
    QDir().mkpath(outDir);
    EXPECT_TRUE(image.save(outDir + QStringLiteral("/main-window-document.png")));

    EXPECT_TRUE(window.menuBar()->isVisible());
    EXPECT_TRUE(window.toolbar1()->isVisible());
    // Paper inside the first page, as placed by the view.
    const QPoint origin = view->mapTo(&window, QPoint(0, 0));
    const CRect r = view->arrangement().PageRect(0);
    const QRect inside = QRect(QPoint(r.left + 6, r.top + 6), QPoint(r.right - 6, r.top + 200))
                             .intersected(QRect(QPoint(0, 0), view->size()));
    ASSERT_GT(inside.width(), 10);
    int samples = 0, paper = 0;
    for (int y = inside.top(); y <= inside.bottom(); y += 10) {
      for (int x = inside.left(); x <= inside.right(); x += 10) {
        ++samples;
        if (image.pixel(origin + QPoint(x, y)) != 0xFF808080) ++paper;
      }
    }
    EXPECT_GT(paper * 10, samples * 9);
    window.Shutdown();
  }
  SetSettings(nullptr);
}

}  // namespace
}  // namespace vantre

int main(int argc, char** argv) {
  setenv("VANTRE_NO_FILE_ASSOCIATION", "1", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
