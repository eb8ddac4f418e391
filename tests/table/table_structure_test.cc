// The structure of tables: rows and columns inserted and deleted, line shifts, cells cut along a
// line, merged and split, sizes equalised and cell ranges selected.
#include "engine/table/table_structure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/table/table_frame.h"
#include "table_test_support.h"

namespace vantre {
namespace {

using table_test::MakeGrid;
using table_test::MakeTable;

// The cells' rectangles in reading order.
std::vector<CRect> Layout(const CTableFrame& table) {
  std::vector<CRect> rects;
  for (const auto& cell : table.cells()) rects.push_back(cell->GetRect());
  std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return rects;
}

// A 2 x 2 grid of 100 x 50 cells whose left column is one merged cell ("M" over two rows).
std::unique_ptr<CTableFrame> MergedLeftColumn() {
  return MakeTable({{0, 0, 100, 100}, {100, 0, 200, 50}, {100, 50, 200, 100}});
}

TEST(TableStructure, InsertingRowsAndColumnsRepeatsTheStructureOfTheirNeighbour) {
  struct Case {
    const char* name;
    bool row;
    bool before;
    int at;
    std::vector<CRect> expected;
  };
  const Case cases[] = {
      {"row after the first",
       true,
       false,
       0,
       {{0, 0, 100, 50},
        {100, 0, 200, 50},
        {0, 50, 100, 100},
        {100, 50, 200, 100},
        {0, 100, 100, 150},
        {100, 100, 200, 150}}},
      // Before the first row the new row comes below it.
      {"row before the first",
       true,
       true,
       0,
       {{0, 0, 100, 50},
        {100, 0, 200, 50},
        {0, 50, 100, 100},
        {100, 50, 200, 100},
        {0, 100, 100, 150},
        {100, 100, 200, 150}}},
      {"column after the last",
       false,
       false,
       1,
       {{0, 0, 100, 50},
        {100, 0, 200, 50},
        {200, 0, 300, 50},
        {0, 50, 100, 100},
        {100, 50, 200, 100},
        {200, 50, 300, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = MakeGrid(2, 2, 100, 50);
    table->CellAt(0, 0)->ReplaceText("kept");
    const bool done = c.row ? (c.before ? InsertRowBefore(*table, c.at, nullptr)
                                        : InsertRowAfter(*table, c.at, nullptr))
                            : (c.before ? InsertColumnBefore(*table, c.at, nullptr)
                                        : InsertColumnAfter(*table, c.at, nullptr));
    ASSERT_TRUE(done);
    EXPECT_EQ(Layout(*table), c.expected);
    EXPECT_EQ(table->CellAt(0, 0)->GetText(), "kept");
    EXPECT_EQ(table->GetRect().Width(), c.expected.back().right);
    EXPECT_EQ(table->GetRect().Height(), c.expected.back().bottom);
  }
}

TEST(TableStructure, ARowInsertedBesideAMergedCellLetsItGrowUncut) {
  auto table = MergedLeftColumn();
  // After the second row: the merged cell ends on the new row's top line and grows over it.
  ASSERT_TRUE(InsertRowAfter(*table, 1, nullptr));
  EXPECT_EQ(Layout(*table),
            (std::vector<CRect>{
                {0, 0, 100, 150}, {100, 0, 200, 50}, {100, 50, 200, 100}, {100, 100, 200, 150}}));
  // After the first row the merged cell is a cell of that row: it is cut like the others, its
  // lower part still spanning the row it spanned.
  auto again = MergedLeftColumn();
  ASSERT_TRUE(InsertRowAfter(*again, 0, nullptr));
  EXPECT_EQ(Layout(*again), (std::vector<CRect>{{0, 0, 100, 50},
                                                {100, 0, 200, 50},
                                                {0, 50, 100, 150},
                                                {100, 50, 200, 100},
                                                {100, 100, 200, 150}}));
}

TEST(TableStructure, DeletingRowsAndColumnsClosesTheGapAndMovesTheActiveCell) {
  struct Case {
    const char* name;
    bool row;
    int at;
    CPoint active;  // (row, column) of the active cell before
    std::vector<CRect> expected;
    CPoint activeAfter;
  };
  const Case cases[] = {
      {"middle row",
       true,
       1,
       {1, 1},
       {{0, 0, 100, 50}, {100, 0, 200, 50}, {0, 50, 100, 100}, {100, 50, 200, 100}},
       {1, 1}},
      // The last row gone: the active cell moves up.
      {"last row",
       true,
       2,
       {2, 0},
       {{0, 0, 100, 50}, {100, 0, 200, 50}, {0, 50, 100, 100}, {100, 50, 200, 100}},
       {1, 0}},
      {"first column",
       false,
       0,
       {0, 0},
       {{0, 0, 100, 50}, {0, 50, 100, 100}, {0, 100, 100, 150}},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = MakeGrid(3, 2, 100, 50);
    CTableCell* active = table->CellAt(c.active.x, c.active.y);
    table->activeCell = active;
    table->selectedCells = {active};
    std::vector<std::unique_ptr<CTableCell>> removed;
    ASSERT_TRUE(c.row ? DeleteRow(*table, c.at, nullptr, &removed)
                      : DeleteColumn(*table, c.at, nullptr, &removed));
    EXPECT_EQ(Layout(*table), c.expected);
    EXPECT_EQ(removed.size(), c.row ? 2u : 3u);
    EXPECT_EQ(table->ActiveCell(), table->CellAt(c.activeAfter.x, c.activeAfter.y));
    EXPECT_EQ(table->selectedCells, std::vector<CTableCell*>{table->ActiveCell()});
    // No cell of the table still names a removed one.
    for (const auto& gone : removed) {
      EXPECT_EQ(gone->GetParent(), nullptr);
      EXPECT_EQ(std::count(table->selectedCells.begin(), table->selectedCells.end(), gone.get()),
                0);
    }
  }
}

TEST(TableStructure, DeletingARowShortensTheCellsSpanningItAndRefusesTheLastRow) {
  auto table = MergedLeftColumn();
  ASSERT_TRUE(DeleteRow(*table, 1, nullptr));
  EXPECT_EQ(Layout(*table), (std::vector<CRect>{{0, 0, 100, 50}, {100, 0, 200, 50}}));
  EXPECT_FALSE(DeleteRow(*table, 0, nullptr));
  auto single = MakeGrid(1, 3, 100, 50);
  EXPECT_FALSE(DeleteRow(*single, 0, nullptr));
  EXPECT_EQ(single->cells().size(), 3u);
}

TEST(TableStructure, MergingTakesTheUnionIntoTheTopLeftCellUnlessItWouldCutAnother) {
  auto table = MakeGrid(2, 3, 100, 50);
  table->CellAt(0, 0)->ReplaceText("left");
  table->CellAt(0, 1)->ReplaceText("right");
  CTableCell* first = table->CellAt(0, 0);
  table->selectedCells = {table->CellAt(0, 1), first};
  std::vector<std::unique_ptr<CTableCell>> removed;
  ASSERT_TRUE(MergeCells(*table, nullptr, &removed));
  EXPECT_EQ(first->GetRect(), (CRect{0, 0, 200, 50}));
  EXPECT_EQ(first->GetText(), "left");
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(table->cells().size(), 5u);
  EXPECT_EQ(table->ActiveCell(), first);
  EXPECT_EQ(table->selectedCells, std::vector<CTableCell*>{first});

  // The top-right cell and the one below the merged cell's right half: their union would cut the
  // merged cell.
  const std::vector<CRect> before = Layout(*table);
  table->selectedCells = {table->CellAt(0, 2), table->CellAt(1, 1)};
  EXPECT_FALSE(MergeCells(*table, nullptr));
  EXPECT_EQ(Layout(*table), before);
  table->selectedCells = {first};
  EXPECT_FALSE(MergeCells(*table, nullptr));
}

TEST(TableStructure, SplittingCutsEqualPiecesWithinTheLimits) {
  struct Case {
    int rows, columns;
    bool done;
    size_t cells;
  };
  // A 300 x 100 cell: up to 8 rows of 12 units.
  const Case cases[] = {{2, 3, true, 6}, {1, 1, true, 1}, {9, 1, false, 1}, {0, 2, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
    auto table = MakeTable({{0, 0, 300, 100}});
    CTableCell* cell = table->cells().front().get();
    cell->ReplaceText("x");
    EXPECT_EQ(SplitCell(*table, *cell, c.rows, c.columns, nullptr), c.done);
    EXPECT_EQ(table->cells().size(), c.cells);
    if (c.cells == 6) {
      EXPECT_EQ(Layout(*table).front(), (CRect{0, 0, 100, 50}));
      EXPECT_EQ(Layout(*table).back(), (CRect{200, 50, 300, 100}));
      EXPECT_EQ(table->CellAt(0, 0), cell);
      EXPECT_EQ(cell->GetText(), "x");
      EXPECT_EQ(table->CellAt(1, 2)->GetText(), "");
    }
  }
  auto table = MakeTable({{0, 0, 300, 100}});
  EXPECT_EQ(SplitCellLimits(*table->cells().front()).cy, 8);
}

TEST(TableStructure, LinesMoveWithinTheSmallestCell) {
  auto table = MakeGrid(3, 2, 100, 50);
  ASSERT_TRUE(SetRowHeights(*table, 0, 0, 80, nullptr));
  EXPECT_EQ(table->RowHeight(0), 80);
  EXPECT_EQ(table->RowAt(2)->GetTop(), 130);
  EXPECT_EQ(table->GetRect().Height(), 180);
  // A row lower than 12 units is refused as a whole.
  EXPECT_FALSE(ShiftRowsFrom(*table, 2, -39, nullptr));
  EXPECT_EQ(table->RowHeight(1), 50);
  EXPECT_TRUE(ShiftRowsFrom(*table, 2, -38, nullptr));
  EXPECT_EQ(table->RowHeight(1), 12);
  // Nor does a table grow to the far edge, where cells stop counting as its own.
  EXPECT_FALSE(ShiftRowsFrom(*table, 1, kFarCellEdge, nullptr));
  EXPECT_EQ(table->GetRect().Height(), 142);
  ASSERT_TRUE(SetColumnWidths(*table, 0, 1, 60, nullptr));
  EXPECT_EQ(table->GetRect().Width(), 120);
  EXPECT_FALSE(SetColumnWidths(*table, 0, 0, 11, nullptr));
}

TEST(TableStructure, EqualSizesNeedARegularTable) {
  auto table =
      MakeTable({{0, 0, 100, 30}, {100, 0, 200, 30}, {0, 30, 100, 100}, {100, 30, 200, 100}});
  ASSERT_TRUE(ColumnsAreRegular(*table));
  ASSERT_TRUE(EqualRowHeights(*table, nullptr));
  EXPECT_EQ(table->RowHeight(0), 50);
  EXPECT_EQ(table->RowHeight(1), 50);
  auto merged = MakeTable({{0, 0, 200, 50}, {0, 50, 100, 100}, {100, 50, 200, 100}});
  EXPECT_FALSE(ColumnsAreRegular(*merged));
  EXPECT_FALSE(EqualRowHeights(*merged, nullptr));
  // Its rows are regular: the merged cell fills its row alone.
  EXPECT_TRUE(RowsAreRegular(*merged));
  // Three rows over 100 units: 33, 33 and the remainder 34.
  auto odd = MakeTable({{0, 0, 50, 10}, {0, 10, 50, 20}, {0, 20, 50, 100}});
  ASSERT_TRUE(EqualRowHeights(*odd, nullptr));
  EXPECT_EQ(Layout(*odd), (std::vector<CRect>{{0, 0, 50, 33}, {0, 33, 50, 66}, {0, 66, 50, 100}}));
}

TEST(TableStructure, ARectangleOfCellsIsSelectedWithTheActiveCellFirst) {
  auto table = MakeGrid(3, 3, 100, 50);
  CTableCell* from = table->CellAt(2, 2);
  table->activeCell = from;
  SelectCellsInRectangle(*table, *from, *table->CellAt(1, 1));
  ASSERT_EQ(table->selectedCells.size(), 4u);
  EXPECT_EQ(table->selectedCells.front(), from);
  EXPECT_EQ(table->SelectionTopLeft(), (CPoint{1, 1}));
  EXPECT_EQ(table->SelectionBottomRight(), (CPoint{2, 2}));
}

}  // namespace
}  // namespace vantre
