#include <gtest/gtest.h>

#include "../painting/painting_support.h"
#include "engine/table/table_paint.h"
#include "table_test_support.h"

namespace vantre {
namespace {

using painting::Painter;
using table_test::MakeGrid;

// At 96 dpi a 254 x 127 cell is 96 x 48 device units.
std::vector<CanvasCall> Lines(const Painter& p) { return p.Calls(CanvasCallKind::Line); }

std::vector<std::pair<CPoint, CPoint>> Segments(const std::vector<CanvasCall>& lines) {
  std::vector<std::pair<CPoint, CPoint>> out;
  for (const CanvasCall& line : lines) out.emplace_back(line.points[0], line.points[1]);
  return out;
}

TEST(TablePaint, InnerLinesBelongToTheCellsThenTheBorderGoesRound) {
  auto table = MakeGrid(2, 2);
  Painter p;
  table->Draw(p.pc);
  const auto lines = Lines(p);
  ASSERT_EQ(lines.size(), 8u);
  const std::vector<std::pair<CPoint, CPoint>> expected = {
      {{96, 0}, {96, 48}},    // right line of (0, 0)
      {{0, 48}, {96, 48}},    // bottom line of (0, 0)
      {{96, 48}, {192, 48}},  // bottom line of (0, 1), on the right edge
      {{96, 48}, {96, 96}},   // right line of (1, 0), on the bottom edge
      {{0, 0}, {0, 95}},      // border: left, right, top, bottom
      {{191, 0}, {191, 95}}, {{0, 0}, {191, 0}}, {{0, 95}, {191, 95}},
  };
  EXPECT_EQ(Segments(lines), expected);
  // Without a view style 100 is two units wide: at this zoom one device unit.
  EXPECT_EQ(lines[4].pen.width, 1);
  EXPECT_EQ(lines[4].pen.style, PenStyle::Solid);
}

TEST(TablePaint, LineStylesAndColours) {
  struct Case {
    int32_t style;
    bool withView, selected, print, black;
    size_t innerLines;
    PenStyle pen;
    COLORREF colour;
  };
  const Case cases[] = {
      {0, false, false, false, false, 1, PenStyle::Solid, 0x0000FF},
      {2, false, false, false, false, 1, PenStyle::Dot, 0x0000FF},
      {101, true, false, false, false, 1, PenStyle::Solid, 0x0000FF},
      {5, false, false, false, false, 0, PenStyle::Solid, 0},
      {5, true, false, false, false, 0, PenStyle::Solid, 0},
      {5, true, true, false, false, 1, PenStyle::Solid, kCellGuideColour},
      {5, true, true, true, false, 0, PenStyle::Solid, 0},
      {0, false, false, true, true, 1, PenStyle::Solid, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style * 100 + c.withView * 10 + c.selected);
    auto table = MakeGrid(1, 2);
    table->borderVisible = {0, 0, 0, 0};
    CTableCell& cell = *table->CellAt(0, 0);
    cell.rightLineStyle = c.style;
    cell.rightLineColour = 0x0000FF;
    Painter p;
    if (c.withView) p.pc.view = &p.host;
    if (c.selected) p.host.selected.insert(table.get());
    p.pc.printing = c.print;
    p.pc.print_in_black = c.black;
    table->Draw(p.pc);
    const auto lines = Lines(p);
    ASSERT_EQ(lines.size(), c.innerLines);
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0].pen.style, c.pen);
    EXPECT_EQ(lines[0].pen.color, c.colour);
    EXPECT_EQ(lines[0].points[0], (CPoint{96, 0}));
  }
  // Style 101 through a view is 8 units: three device units at 100 %.
  auto table = MakeGrid(1, 2);
  table->CellAt(0, 0)->rightLineStyle = 101;
  Painter p;
  p.pc.view = &p.host;
  table->Draw(p.pc);
  EXPECT_EQ(Lines(p)[0].pen.width, 3);
}

TEST(TablePaint, CompoundBordersDrawNestedStrokes) {
  auto table = MakeGrid(1, 1);
  table->borderStyle = 102;
  Painter p;
  table->Draw(p.pc);
  // Two strokes on each of the four sides.
  EXPECT_EQ(Lines(p).size(), 8u);
}

TEST(TablePaint, CellTextSitsInsideItsCell) {
  auto table = MakeGrid(2, 2, 254, 127, {254, 254});
  table->CellAt(1, 1)->ReplaceText("ab");
  Painter p;
  table->LayoutCells(p.host);
  table->Draw(p.pc);
  const auto texts = p.Calls(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "ab");
  // The cell (1, 1) is at device (192, 144) - (288, 192): the table at 96, the cell at 96 within
  // it.
  const CPoint at{texts[0].origin.x + texts[0].points[0].x,
                  texts[0].origin.y + texts[0].points[0].y};
  EXPECT_GT(at.x, 192);
  EXPECT_LT(at.x, 288);
  EXPECT_GE(at.y, 144);
  EXPECT_LT(at.y, 192);
  // Centred horizontally: as much room left of the text as right of it (within a unit).
  const int32_t textWidth = 2 * (37 * 96 / 254) / 2;
  EXPECT_NEAR(at.x - 192, 288 - (at.x + textWidth), 3);
}

TEST(TablePaint, PrintModesAndScreenMarks) {
  auto make = [] {
    auto table = MakeGrid(1, 2);
    table->CellAt(0, 0)->ReplaceText("x");
    table->CellAt(0, 1)->Postil = "p";
    table->CellAt(0, 0)->controlKind = kCellCheckBox;
    table->CellAt(0, 0)->checkState = 1;
    table->SetNoFill(0);
    table->SetFillColor(0x00FFFF);
    return table;
  };
  {
    auto table = make();
    Painter p;
    p.pc.printing = true;
    table->SetNoPrint(1);
    table->Draw(p.pc);
    EXPECT_TRUE(p.canvas.calls().empty());
  }
  {
    auto table = make();
    Painter p;
    p.pc.printing = true;
    table->SetNoPrint(2);
    table->Draw(p.pc);
    EXPECT_TRUE(Lines(p).empty());
    EXPECT_TRUE(p.Calls(CanvasCallKind::FillRect).empty());
    EXPECT_TRUE(p.Calls(CanvasCallKind::Polygon).empty());     // no comment mark on paper
    EXPECT_EQ(p.Calls(CanvasCallKind::Rectangle).size(), 1u);  // the check box is content
  }
  {
    auto table = make();
    Painter p;
    table->selectedCells = {table->CellAt(0, 1)};
    table->Draw(p.pc);
    const auto polygons = p.Calls(CanvasCallKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<CPoint> mark{{90, 0}, {96, 0}, {96, 6}};
    std::vector<CPoint> seen;
    for (CPoint q : polygons[0].points)
      seen.push_back({q.x + polygons[0].origin.x - 96, q.y + polygons[0].origin.y});
    EXPECT_EQ(seen, mark);
    const auto rectangles = p.Calls(CanvasCallKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);  // the check box, then the frame of the one selected cell
    EXPECT_EQ(rectangles[1].rect, (CRect{97, 1, 192, 48}));
    EXPECT_EQ(rectangles[1].pen.width, 2);
    EXPECT_FALSE(p.Calls(CanvasCallKind::FillRect).empty());
  }
}

}  // namespace
}  // namespace vantre
