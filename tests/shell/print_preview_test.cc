// The preview window of the editor: it replaces the main window while open, pages through the
// document with its buttons and keys, shows two pages side by side, zooms in steps, comes back to
// the one window on a second command, and gives the main window back when closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

#include "component/document_component.h"
#include "engine/view/print_window.h"
#include "engine/view_core/command_ids.h"
#include "shell/main_window.h"
#include "tests/shell/shell_fixture.h"

namespace vantre::testing {
namespace {

class PreviewTest : public ShellTest {
 protected:
  QString Status(PrintPreviewWindow& preview) {
    for (QLabel* label : preview.findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("第"))) return label->text();
    }
    return {};
  }
  QAction* Button(PrintPreviewWindow& preview, const char* text) {
    for (QAction* a : preview.findChild<QToolBar*>()->actions()) {
      if (a->text() == QString::fromUtf8(text)) return a;
    }
    return nullptr;
  }
  // The share of the picture's pixels that are white paper.
  static double PaperShare(const QImage& image) {
    int white = 0, all = 0;
    for (int y = 0; y < image.height(); y += 4) {
      for (int x = 0; x < image.width(); x += 4) {
        ++all;
        white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
      }
    }
    return all ? static_cast<double>(white) / all : 0;
  }
};

TEST_F(PreviewTest, PagesThroughTheDocumentAndGivesTheWindowBack) {
  MainWindow& w = Started({WriteSample("three.qwd", 3)});
  w.show();
  ASSERT_EQ(OpenPrintPreview(), nullptr);
  w.SendCommand(cmd::kPrintPreview);
  PrintPreviewWindow* preview = OpenPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle().toStdString(), "预览窗口");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(preview->page_count(), 3);
  EXPECT_EQ(Status(*preview).toStdString(), "第 1 页 / 共 3 页");
  // At true size the picture is the page on a narrow grey ground.
  preview->ZoomIn();
  EXPECT_EQ(preview->Picture().width(), 794 + 2 * 12);
  EXPECT_GT(PaperShare(preview->Picture()), 0.6);
  preview->ZoomOut();

  QAction* next = Button(*preview, "下一页(&N)");
  QAction* previous = Button(*preview, "前一页(&V)");
  ASSERT_TRUE(next && previous);
  EXPECT_FALSE(previous->isEnabled());
  next->trigger();
  EXPECT_EQ(preview->page(), 2);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(preview, &down);
  EXPECT_EQ(preview->page(), 3);
  EXPECT_FALSE(next->isEnabled());
  QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(preview, &up);
  EXPECT_EQ(Status(*preview).toStdString(), "第 2 页 / 共 3 页");

  // Two pages side by side at true size, then the zoom steps: twice that, and no further.
  preview->ShowPage(1);
  preview->ZoomIn();
  const int true_size = preview->Picture().height();
  preview->SetTwoPages(true);
  EXPECT_EQ(preview->Picture().width(), 2 * 794 + 3 * 12);
  EXPECT_EQ(preview->Picture().height(), true_size);
  EXPECT_EQ(Status(*preview).toStdString(), "第 1 页 / 共 3 页");
  preview->SetTwoPages(false);
  preview->ZoomIn();
  EXPECT_GT(preview->Picture().height(), true_size * 3 / 2);
  EXPECT_FALSE(Button(*preview, "放大(&I)")->isEnabled());
  preview->ZoomOut();
  EXPECT_EQ(preview->Picture().height(), true_size);
  preview->ZoomOut();
  EXPECT_FALSE(Button(*preview, "缩小(&O)")->isEnabled());

  // A second preview command only brings the open one forward.
  w.SendCommand(cmd::kPrintPreview);
  EXPECT_EQ(OpenPrintPreview(), preview);

  Button(*preview, "关闭(&C)")->trigger();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenPrintPreview(), nullptr);
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace vantre::testing
