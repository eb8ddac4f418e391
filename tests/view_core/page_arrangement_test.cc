/*
 * Checks the zoom arithmetic and the page layout of the paged view. ComputeZoom turns a mode and a
 * percent into a ZoomSetting for a page size and a client size in pixels. The result is clamped
 * between kMinZoomPercent and kMaxZoomPercent, and an out flag reports whether the mode was known.
 * NextZoomStep moves through a fixed list of percentages. PageArrangement::Arrange takes a
 * setting, the page size, the page count, the client size and the current page, and from them
 * gives page rectangles, scroll range, steps and hit tests. Arrange can itself switch the mode
 * between 1 and 6 depending on how many pages fit.
 */
#include "engine/view_core/page_arrangement.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

constexpr CSize kA4{2100, 2970};  // 794 x 1123 pixels at 100 %

struct ZoomCase {
  const char* name;
  ZoomSetting current;
  int mode;
  int percent;
  CSize page;
  CSize client;
  ZoomSetting expected;
};

TEST(ZoomTest, ModesComputeTheirPercent) {
  // Mode 0 adds to the current percent (100 + 20 = 120) and answers mode 1, and the fit modes
  // ignore percent. In the whole-page case, width gives 991 * 100 / 794 = 124 and height gives 791
  // * 100 / 1123 = 70, and the smaller value, 70, wins. A page of no size gives the maximum, 400,
  // instead of dividing by zero.
  const ZoomCase cases[] = {
      {"percent", {4, 100}, 1, 150, kA4, {1000, 800}, {1, 150}},
      {"add becomes mode 1", {4, 100}, 0, 20, kA4, {1000, 800}, {1, 120}},
      {"page width", {4, 100}, 2, 0, kA4, {1000, 800}, {2, 124}},  // 991 * 100 / 794
      {"page height", {4, 100}, 3, 0, kA4, {1000, 800}, {3, 70}},  // 791 * 100 / 1123
      {"whole page", {1, 100}, 4, 100, kA4, {1000, 800}, {4, 70}},
      {"two pages", {1, 100}, 5, 100, kA4, {1000, 800}, {5, 62}},  // 991 * 100 / 1591
      {"five across", {1, 100}, 6, 0, kA4, {1000, 800}, {6, 23}},  // 985 * 100 / 3970 - 1
      {"per row keeps a percent", {1, 100}, 6, 50, kA4, {1000, 800}, {6, 50}},
      {"clamped above", {1, 100}, 1, 500, kA4, {1000, 800}, {1, 400}},
      {"clamped below", {1, 100}, 1, 5, kA4, {1000, 800}, {1, 10}},
      {"add clamped below", {1, 30}, 0, -200, kA4, {1000, 800}, {1, 10}},
      {"tiny client", {1, 100}, 4, 0, kA4, {5, 5}, {4, 10}},
      {"huge client", {1, 100}, 2, 0, kA4, {100000, 800}, {2, 400}},
      {"page of zero size from a file", {1, 100}, 4, 0, {0, -5}, {1000, 800}, {4, 400}},
  };
  for (const ZoomCase& c : cases) {
    // Starting false means a call that never writes the flag fails the check below.
    bool known = false;
    EXPECT_EQ(ComputeZoom(c.current, c.mode, c.percent, c.page, c.client, &known), c.expected)
        << c.name;
    EXPECT_TRUE(known) << c.name;
  }
}

// Ctrl+wheel and the zoom keys step through the zoom box's percentages and stop at the ends.
TEST(ZoomTest, StepsFollowTheZoomBox) {
  struct Case {
    int percent;
    bool larger;
    int next;
  } cases[] = {{100, true, 200}, {100, false, 75}, {120, true, 200}, {120, false, 100},
               {400, true, 400}, {10, false, 10},  {9, true, 10},    {401, false, 400},
               {75, false, 50},  {25, true, 50}};
  // Values off the list move to the next list value in the chosen direction: 120 goes up to 200
  // and down to 100. Values outside the range come back to the ends, so 9 becomes 10 and 401
  // becomes 400.
  for (const Case& c : cases) {
    EXPECT_EQ(NextZoomStep(c.percent, c.larger), c.next) << c.percent << " " << c.larger;
  }
}

TEST(ZoomTest, UnknownModeChangesNothing) {
  bool known = true;
  // Modes outside 0 to 6 return the current setting untouched and clear the flag.
  EXPECT_EQ(ComputeZoom({4, 70}, 7, 100, kA4, {1000, 800}, &known), (ZoomSetting{4, 70}));
  EXPECT_FALSE(known);
  EXPECT_EQ(ComputeZoom({4, 70}, -1, 100, kA4, {1000, 800}, &known), (ZoomSetting{4, 70}));
}

TEST(ZoomTest, PagesWithoutSizeNeverDivideByZero) {
  // A damaged file or a page setup can leave a page of no or negative size.
  for (const CSize page : {CSize{0, 0}, CSize{-2100, -2970}, CSize{0, 2970}, CSize{2100, -1}}) {
    for (int mode = kZoomAdd; mode <= kZoomPagesPerRow; ++mode) {
      SCOPED_TRACE(mode);
      // The flag pointer is left out here, so ComputeZoom has to accept the call without it.
      const ZoomSetting zoom = ComputeZoom({4, 70}, mode, 0, page, {1000, 800});
      EXPECT_GE(zoom.percent, kMinZoomPercent);
      EXPECT_LE(zoom.percent, kMaxZoomPercent);
      PageArrangement a;
      a.Arrange(zoom, page, 3, {1000, 800}, 0);
      // A page with no size or negative size gets no hit area, even at the origin.
      EXPECT_EQ(a.PageAt({0, 0}), -1);
    }
  }
}

TEST(ZoomTest, PagePixelsNeverBelowOne) {
  EXPECT_EQ(PagePixels(kA4, 100), (CSize{794, 1123}));
  // A page size of zero or less still gives at least one pixel each way, so later division and
  // layout have something to work with.
  EXPECT_EQ(PagePixels({0, 0}, 100), (CSize{1, 1}));
  EXPECT_EQ(PagePixels({-100, 1}, 10), (CSize{1, 1}));
}

TEST(PageArrangementTest, ModeOneSwitchesToRowsWhenSeveralFitAndBack) {
  PageArrangement a;
  // At 50 % a page is 397 x 561: three fit in 1300 pixels.
  a.Arrange({1, 50}, kA4, 5, {1300, 800}, 0);
  EXPECT_EQ(a.zoom().mode, kZoomPagesPerRow);
  EXPECT_EQ(a.per_row(), 3);
  EXPECT_EQ(a.rows(), 2);
  // Each page takes its size plus a 3-pixel gap, with 3 more at the start: 3 * (397 + 3) + 3 =
  // 1203 across and 2 * (561 + 3) + 3 = 1131 down. The fifth page's rectangle follows the same
  // way: its left is 3 + 400 and its top is 3 + 564.
  EXPECT_EQ(a.total_size(), (CSize{1203, 1131}));
  // Rows start at the left edge; the fifth page is the second of the second row.
  EXPECT_EQ(a.PageRect(4), (CRect{403, 567, 800, 1128}));

  // Feeding back the mode 6 setting that Arrange produced, in a client too narrow for two pages,
  // returns the view to mode 1 with one page per row.
  a.Arrange(a.zoom(), kA4, 5, {600, 800}, 0);
  EXPECT_EQ(a.zoom().mode, kZoomPercent);
  EXPECT_EQ(a.per_row(), 1);
  // One column is centred: (600 - 403) / 2.
  EXPECT_EQ(a.PageRect(0).left, 98 + 3);
}

TEST(PageArrangementTest, PerRowByMode) {
  struct Case {
    ZoomSetting zoom;
    int per_row;
  } cases[] = {{{2, 50}, 1}, {{3, 50}, 1},  {{4, 50}, 1},
               {{5, 50}, 2}, {{5, 200}, 2}, {{6, 400}, 1}};
  // Modes 2 to 4 give one page per row and mode 5 always gives two, whatever the percent. Mode 6
  // at 400 % fits only one page across 1300 pixels.
  for (const Case& c : cases) {
    PageArrangement a;
    a.Arrange(c.zoom, kA4, 4, {1300, 800}, 0);
    EXPECT_EQ(a.per_row(), c.per_row) << c.zoom.mode << " " << c.zoom.percent;
  }
}

TEST(PageArrangementTest, WholePageIsCentredWithLittleRoomBelow) {
  PageArrangement a;
  a.Arrange({4, 70}, kA4, 1, {1000, 800}, 0);  // 556 x 786
  // The 556-pixel page is centred across 1000 pixels, (1000 - 556) / 2 = 222, and fits in height,
  // so there is nothing to scroll.
  EXPECT_EQ(a.PageRect(0), (CRect{222, 7, 778, 793}));
  EXPECT_EQ(a.ScrollRange(), (CSize{0, 0}));
  EXPECT_LE(800 - a.PageRect(0).bottom, 9);
}

TEST(PageArrangementTest, ScrollingStaysInRangeAndLeavesAtMostNinePixelsBelow) {
  PageArrangement a;
  a.Arrange({1, 100}, kA4, 3, {1000, 800}, 0);
  // Each 1123-pixel page takes 1126 pixels with its gap, and 3 more pixels come at the top.
  EXPECT_EQ(a.total_size().cy, 3 * 1126 + 3);
  EXPECT_EQ(a.LineStep(), 80);
  EXPECT_EQ(a.PageStep(), 794);
  // ScrollTo answers whether the position moved: -50 clamps to 0, where the view already is, and a
  // huge value clamps to the end of the range.
  EXPECT_FALSE(a.ScrollTo({0, -50}));
  EXPECT_TRUE(a.ScrollTo({0, 100000}));
  EXPECT_EQ(a.scroll_position().y, a.ScrollRange().cy);
  const int below = 800 - a.PageRect(2).bottom;
  EXPECT_GE(below, 0);
  EXPECT_LE(below, 9);
  // The page is narrower than the client: no horizontal scrolling, centred.
  EXPECT_EQ(a.scroll_position().x, 0);
  // The 794-pixel page plus a 3-pixel gap on each side is 800 pixels wide.
  EXPECT_EQ(a.PageRect(0).left, (1000 - 800) / 2 + 3);
}

TEST(PageArrangementTest, ZoomKeepsTheCurrentPageInSight) {
  PageArrangement a;
  // Passing page 2 as the current page makes Arrange scroll until that page is at least partly in
  // the client.
  a.Arrange({1, 100}, kA4, 3, {1000, 800}, 2);
  const CRect r = a.PageRect(2);
  EXPECT_LT(r.top, 800);
  EXPECT_GT(r.bottom, 0);
  // Zooming out until everything fits brings the scroll position back to 0.
  a.Arrange({1, 20}, kA4, 3, {1000, 800}, 2);
  EXPECT_EQ(a.scroll_position(), (CPoint{0, 0}));
}

TEST(PageArrangementTest, PointsFindTheirPage) {
  PageArrangement a;
  // Mode 5 puts two pages per row, so the third page starts a second row on its own.
  a.Arrange({5, 50}, kA4, 3, {1000, 800}, 0);
  const CRect second = a.PageRect(1);
  EXPECT_EQ(a.PageAt({second.left, second.top}), 1);
  // The left gap and the right edge both miss, because a page's right side is exclusive.
  EXPECT_EQ(a.PageAt({second.left - 1, second.top}), -1);  // the gap
  EXPECT_EQ(a.PageAt({second.right, second.top}), -1);     // beyond the row
  const CRect third = a.PageRect(2);
  EXPECT_EQ(a.PageAt({third.left + 5, third.top + 5}), 2);
  EXPECT_EQ(a.PageAt({third.left + 5 + 400, third.top + 5}), -1);  // no fourth page
  // PageAtAreaY works in whole-area coordinates, and any y past the end maps to the last page.
  EXPECT_EQ(a.PageAtAreaY(0), 0);
  EXPECT_EQ(a.PageAtAreaY(600), 2);
  EXPECT_EQ(a.PageAtAreaY(1 << 30), 2);
}

TEST(PageArrangementTest, NoPages) {
  PageArrangement a;
  // With no pages and no current page, nothing can be hit and there are no rows.
  a.Arrange({1, 100}, kA4, 0, {1000, 800}, -1);
  EXPECT_EQ(a.rows(), 0);
  EXPECT_EQ(a.PageAt({10, 10}), -1);
  EXPECT_EQ(a.PageAtAreaY(10), -1);
}

}  // namespace
}  // namespace vantre
