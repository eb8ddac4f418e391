// The frame in a real window on an X display (the test runs under xvfb-run): a two-sheet document
// with several pages shown at several zooms. Each picture is taken from the screen, saved in the
// build tree, and checked for paper where the view says its pages are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/app_settings.h"
#include "engine/frame/frame.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/tools/text_tool.h"
#include "engine/view/table_view.h"
#include "engine/view/table_view_pane.h"
#include "engine/view_core/page_arrangement.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

constexpr QRgb kViewBackground = 0xFF808080;

// Whether `pixel` is the desktop's highlight colour laid translucently over white paper: each
// channel lowered from white towards the highlight's by one common fraction.
bool IsHighlightOverPaper(QRgb pixel) {
  const QColor highlight = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  const int channels[3][2] = {{qRed(pixel), highlight.red()},
                              {qGreen(pixel), highlight.green()},
                              {qBlue(pixel), highlight.blue()}};
  int widest = 0;
  for (int c = 1; c < 3; ++c) {
    if (255 - channels[c][1] > 255 - channels[widest][1]) widest = c;
  }
  const int range = 255 - channels[widest][1];
  if (range < 40) return false;  // a highlight this pale could not be told from paper
  const double fraction = (255.0 - channels[widest][0]) / range;
  if (fraction < 0.1 || fraction > 0.9) return false;
  for (const auto& [value, target] : channels) {
    if (std::abs(value - (255.0 - fraction * (255 - target))) > 4) return false;
  }
  return true;
}

void LetWindowSettle(QWidget& window) {
  QElapsedTimer clock;
  clock.start();
  // Until the server has mapped and exposed the window, then a little more for its first paint.
  while (clock.elapsed() < 5000 && !(window.windowHandle() && window.windowHandle()->isExposed())) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
    SetSettings(&settings);
    frame = std::make_unique<COFrame>(TableViewPaneFactory());
    CVexaData& doc = frame->document();
    doc.current_sheet()->NewPage();
    doc.current_sheet()->NewPage();
    frame->InsertSheet(SheetPlace::AtEnd);
    doc.current_sheet()->NewPage();
    doc.current_sheet()->BackColor = 0x00E0FFFF;  // light yellow paper
    frame->ShowSheet(0);
    frame->resize(1100, 800);
    frame->show();
    LetWindowSettle(*frame);
    const char* dir = std::getenv("VANTRE_SCREENSHOT_DIR");
    out_dir = QString::fromLocal8Bit(dir ? dir : ".");
    QDir().mkpath(out_dir);
  }
  void TearDown() override {
    frame.reset();
    SetSettings(nullptr);
  }

  // Shows the zoom, takes the window's picture from the screen and saves it as `name`.png.
  QImage Shot(int mode, int percent, const char* name) {
    frame->active_pane()->SetZoomMode(mode, percent);
    frame->active_pane()->widget()->update();
    LetWindowSettle(*frame);
    QImage image =
        frame->screen()->grabWindow(frame->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(
        image.save(out_dir + QStringLiteral("/frame-%1.png").arg(QString::fromLatin1(name))));
    return image;
  }

  // Paper inside every page the view shows, the view's grey between and around pages.
  void ExpectPagesPainted(const QImage& image, const char* what) {
    SCOPED_TRACE(what);
    auto& view = static_cast<TableViewPane*>(frame->active_pane())->view();
    const QPoint offset = view.geometry().topLeft();
    const QRect client(QPoint(0, 0), view.size());
    const PageArrangement& pages = view.arrangement();
    int pagesSeen = 0;
    for (int i = 0; i < pages.page_count(); ++i) {
      const CRect r = pages.PageRect(i);
      // A margin inside the page keeps the samples off its edge and shadow.
      QRect inside = QRect(QPoint(r.left + 4, r.top + 4), QPoint(r.right - 5, r.bottom - 5))
                         .intersected(client);
      if (inside.width() < 4 || inside.height() < 4) continue;
      ++pagesSeen;
      int samples = 0, paper = 0;
      for (int y = inside.top(); y <= inside.bottom(); y += std::max(1, inside.height() / 12)) {
        for (int x = inside.left(); x <= inside.right(); x += std::max(1, inside.width() / 12)) {
          ++samples;
          if (image.pixel(offset + QPoint(x, y)) != kViewBackground) ++paper;
        }
      }
      EXPECT_GT(paper * 10, samples * 9) << "page " << i << " is not painted";
    }
    EXPECT_GT(pagesSeen, 0);
    // The top-left corner of the view lies in the gap around the pages when they are centred.
    const CRect first = pages.PageRect(0);
    if (first.left > 1 && first.top > 1) {
      EXPECT_EQ(image.pixel(offset + QPoint(1, 1)), kViewBackground);
    }
  }

  MemorySettings settings;
  testing::ScriptedUi ui;
  std::unique_ptr<COFrame> frame;
  QString out_dir;
};

TEST_F(ScreenshotTest, PagesArePaintedAtEveryZoomOnBothSheets) {
  ExpectPagesPainted(Shot(kZoomWholePage, 100, "sheet1-whole-page"), "whole page");
  ExpectPagesPainted(Shot(kZoomPercent, 40, "sheet1-40-percent"), "40 %, pages side by side");
  ExpectPagesPainted(Shot(kZoomPageWidth, 100, "sheet1-page-width"), "page width");
  ExpectPagesPainted(Shot(kZoomTwoPages, 100, "sheet1-two-pages"), "two pages");
  ASSERT_TRUE(frame->ShowSheet(1));
  ExpectPagesPainted(Shot(kZoomPercent, 75, "sheet2-75-percent"), "second sheet at 75 %");
  ExpectPagesPainted(Shot(kZoomWholePage, 100, "sheet2-whole-page"), "second sheet, whole page");
}

// A line typed at the end of the body text shows as dark text left of the caret; selected, the
// line shows the highlight colour over its text.
TEST_F(ScreenshotTest, TypedLineShowsWithItsCaretAndSelection) {
  auto& view = static_cast<TableViewPane*>(frame->active_pane())->view();
  frame->active_pane()->SetZoomMode(kZoomPercent, 100);
  view.setFocus();
  view.HandleKey(35, 0, Qt::ControlModifier);  // Ctrl+End: the caret goes to the end of the text
  view.HandleKey(13, 0, Qt::NoModifier);
  view.HandleCharacters(QStringLiteral("Typed line "));
  view.HandleImeCommit(QString::fromUtf8("输入的文字"));
  const QRect caret = view.CaretRect();
  ASSERT_FALSE(caret.isEmpty());
  ASSERT_TRUE(view.rect().contains(caret));
  const QImage typed = Shot(kZoomPercent, 100, "typed-line");
  const QPoint offset = view.geometry().topLeft();
  auto darkPixels = [&](const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (qGray(image.pixel(offset + QPoint(x, y))) < 96) ++dark;
      }
    }
    return dark;
  };
  // The typed text lies left of the caret on its row; right of it the paper is empty.
  const QRect line(std::max(caret.left() - 200, 0), caret.top(), 196, caret.height());
  const QRect after(caret.right() + 4, caret.top(), 100, caret.height());
  EXPECT_GT(darkPixels(typed, line), 20);
  EXPECT_EQ(darkPixels(typed, after), 0);

  view.HandleKey(
      36, 0,
      Qt::ShiftModifier);  // Shift+Home: the row is selected and shown in the highlight colour
  const QImage selected = Shot(kZoomPercent, 100, "typed-selection");
  int tinted = 0;
  for (int y = line.top(); y <= line.bottom(); ++y) {
    for (int x = line.left(); x <= line.right(); ++x)
      tinted += IsHighlightOverPaper(selected.pixel(offset + QPoint(x, y)));
  }
  EXPECT_GT(tinted, line.width() * line.height() / 3);
  EXPECT_LT(darkPixels(selected, line), line.width() * line.height() / 4);
}

// Paragraphs selected together show the desktop's highlight over their text, which stays readable;
// the first-line indents of the selected paragraphs stay paper.
TEST_F(ScreenshotTest, SelectedParagraphsShowTheHighlightColour) {
  auto& view = static_cast<TableViewPane*>(frame->active_pane())->view();
  frame->active_pane()->SetZoomMode(kZoomPercent, 100);
  view.setFocus();
  view.HandleKey(35, 0, Qt::ControlModifier);  // Ctrl+End
  for (const char* line : {"First paragraph of the selection", "Second one", "Third paragraph"}) {
    view.HandleKey(13, 0, Qt::NoModifier);
    view.HandleCharacters(QString::fromLatin1(line));
  }
  frame->Send(57642);  // Ctrl+A
  const QImage shot = Shot(kZoomPercent, 100, "selected-paragraphs");
  const QPoint offset = view.geometry().topLeft();
  const std::vector<SelectionBox> boxes = view.TextTool().SelectionRects();
  ASSERT_GE(boxes.size(), 3u);
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i);
    const CPoint a = view.PageToDevice(*boxes[i].page, boxes[i].rect.TopLeft());
    const CPoint b = view.PageToDevice(*boxes[i].page, {boxes[i].rect.right, boxes[i].rect.bottom});
    const QRect box(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1));
    ASSERT_TRUE(view.rect().contains(box));
    int tinted = 0, dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        const QRgb pixel = shot.pixel(offset + QPoint(x, y));
        tinted += IsHighlightOverPaper(pixel);
        dark += qGray(pixel) < 96;
      }
    }
    const int area = box.width() * box.height();
    EXPECT_GT(tinted * 2, area);  // mostly the highlight, not an inverted black block
    EXPECT_GT(dark, 0);           // the text shows through
    if (i > 0) {
      // Left of the text of a paragraph's first row lies its indent, not selected.
      const QRect indent(box.left() - 20, box.top() + 2, 16, box.height() - 4);
      for (int y = indent.top(); y <= indent.bottom(); ++y) {
        for (int x = indent.left(); x <= indent.right(); ++x) {
          ASSERT_EQ(shot.pixel(offset + QPoint(x, y)), qRgb(255, 255, 255)) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vantre

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
