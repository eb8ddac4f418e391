// The editor's main window with a document on an X display (the test runs under xvfb-run): the
// picture is taken from the screen, saved in the build tree, and checked for the menu bar, the
// toolbar and paper where the view says its first page is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <cstdlib>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/model/document_tables.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/text/editing/caret_motion.h"
#include "engine/tools/text_tool.h"
#include "engine/view/print_window.h"
#include "engine/view/table_view.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/page_arrangement.h"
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
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display (xvfb-run)";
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

    QImage image =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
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

// The preview of a three-page document on the screen, maximized in place of the main window: the
// picture is saved beside the main window's, and the page in it is paper with text on it.
TEST(MainWindowScreenshot, PrintPreviewShowsThePageAsItPrints) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display (xvfb-run)";
  MemorySettings settings;
  SetSettings(&settings);
  testing::ScriptedUi ui;
  QTemporaryDir dir;
  auto doc = samples::MakeMixedTextDocument(3);
  const std::string path = dir.filePath("preview.qwd").toStdString();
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
    window.SendCommand(cmd::kPrintPreview);
    PrintPreviewWindow* preview = OpenPrintPreview();
    ASSERT_NE(preview, nullptr);
    LetWindowSettle(*preview);
    preview->ShowPage(1);
    LetWindowSettle(*preview);
    const QImage image = preview->screen()
                             ->grabWindow(preview->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const char* out = std::getenv("VANTRE_SCREENSHOT_DIR");
    const QString outDir = QString::fromLocal8Bit(out ? out : ".");
    QDir().mkpath(outDir);
    EXPECT_TRUE(image.save(outDir + QStringLiteral("/print-preview.png")));
    EXPECT_FALSE(window.isVisible());
    // The page picture: mostly paper, with dark text on it.
    const QImage page = preview->Picture();
    int paper = 0, ink = 0, all = 0;
    for (int y = 0; y < page.height(); y += 3) {
      for (int x = 0; x < page.width(); x += 3) {
        const QRgb p = page.pixel(x, y);
        ++all;
        paper += (p & 0xFFFFFF) == 0xFFFFFF;
        ink += qGray(p) < 100;
      }
    }
    EXPECT_GT(paper * 2, all);
    EXPECT_GT(ink, 20);
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isVisible());
    window.Shutdown();
  }
  SetSettings(nullptr);
}

// The tables of the first sheet: the document has none on its pages, so these are the ones its
// body text carries.
std::vector<const CTableFrame*> CarriedTables(const CVexaData& doc) {
  return DocumentTables(doc).tables().front();
}

// A document written by LibreOffice whose 3 x 3 table the body text carries: a double click on the
// cell "1200" and "99" typed change that cell only; Esc ends the editing and keeps the table; the
// typed change is undone step by step and redone, the table staying in the text.
TEST(MainWindowScreenshot, CellOfATableInTheTextTakesWhatIsTyped) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs an X display (xvfb-run)";
  MemorySettings settings;
  SetSettings(&settings);
  testing::ScriptedUi ui;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("office_table.rtf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTRE_TEST_DATA_DIR "/office_table.rtf"), path));
  ShellPaths paths;
  paths.settings_dir = paths.data_dir = dir.path().toStdString();
  paths.xdg_data_home = dir.filePath("xdg").toStdString();
  {
    MainWindow window(paths);
    ASSERT_TRUE(window.Start({path.toStdString()}));
    window.showNormal();
    window.setGeometry(20, 20, 1100, 850);
    LetWindowSettle(window);
    CTableView* view = window.component().ActiveView();
    ASSERT_NE(view, nullptr);
    view->SetZoomMode(kZoomPercent, 100);
    LetWindowSettle(window);

    CVexaData& doc = window.component().document();
    ASSERT_EQ(CarriedTables(doc).size(), 1u);
    const CTableFrame* table = CarriedTables(doc).front();
    ASSERT_EQ(table->RowCount(), 3);
    ASSERT_EQ(table->ColumnCount(), 3);
    CTableCell* cell = table->CellAt(1, 1);
    ASSERT_EQ(cell->GetText(), "1200");
    const std::string neighbour = table->CellAt(1, 2)->GetText();
    const CTablePage* page = cell->TopLevel()->page();
    ASSERT_NE(page, nullptr);
    const CPoint origin = TextOrigin(*cell);
    const CRect r = cell->GetRect();
    const CPoint centre =
        view->PageToDevice(*page, {origin.x + r.Width() / 2, origin.y + r.Height() / 2});
    ASSERT_TRUE(view->rect().contains(QPoint(centre.x, centre.y)));

    // As the window system delivers a double click: press, release, double click, release.
    const QPoint at(centre.x, centre.y);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClicks(view, QStringLiteral("99"));
    LetWindowSettle(window);
    EXPECT_EQ(view->TextTool().edited_object(), cell);
    EXPECT_EQ(cell->GetText(), "99");
    EXPECT_EQ(table->CellAt(1, 2)->GetText(), neighbour);
    ASSERT_EQ(CarriedTables(doc).size(), 1u);
    EXPECT_EQ(CarriedTables(doc).front(), table);
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    const char* out = std::getenv("VANTRE_SCREENSHOT_DIR");
    const QString outDir = QString::fromLocal8Bit(out ? out : ".");
    QDir().mkpath(outDir);
    EXPECT_TRUE(image.save(outDir + QStringLiteral("/main-window-table-cell-typed.png")));

    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->TextTool().edited_object(), nullptr);
    EXPECT_FALSE(cell->IsEditActive());
    EXPECT_EQ(cell->GetText(), "99");
    ASSERT_EQ(CarriedTables(doc).size(), 1u);
    EXPECT_EQ(CarriedTables(doc).front(), table);

    // The entry and each typed character are steps of their own; none loses the table.
    const auto key = [&](int letter) { view->HandleKey(letter, 0, Qt::ControlModifier); };
    for (int i = 0; i < 3; ++i) key('Z');
    EXPECT_EQ(cell->GetText(), "1200");
    EXPECT_EQ(CarriedTables(doc).size(), 1u);
    for (int i = 0; i < 3; ++i) key('Y');
    EXPECT_EQ(cell->GetText(), "99");
    EXPECT_EQ(CarriedTables(doc).size(), 1u);
    QTest::keyClick(view, Qt::Key_Escape);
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
