/*
 * Tests of the table model on a hand-made layout with a merged cell and on plain grids. They cover
 * cell lookup by index, point and line; stepping to neighbour cells; copying and resizing;
 * clicking check boxes and radio buttons; the vertical alignment of cell text; and formulas that
 * read cells of this and other tables. MergedTable and Name tie each cell to a letter by its place
 * in cells(), so expectations read as strings of letters, with "-" for no cell.
 */
#include <gtest/gtest.h>

#include "../painting/painting_support.h"
#include "engine/formula/cell_attrib.h"
#include "engine/table/cell_navigation.h"
#include "engine/table/table_formula_context.h"
#include "table_test_support.h"

namespace vantre {
namespace {

using table_test::MakeGrid;
using table_test::MakeTable;

// Row 0: A, B; rows 1-2 of column 0: the merged M; C and D below B.
std::unique_ptr<CTableFrame> MergedTable() {
  // The order of the rectangles fixes the cells' indices 0..4 as A, B, M, C, D. M spans y 50..150,
  // so it covers rows 1 and 2 of column 0, and the whole table is 200 x 150.
  return MakeTable({{0, 0, 100, 50},
                    {100, 0, 200, 50},
                    {0, 50, 100, 150},
                    {100, 50, 200, 100},
                    {100, 100, 200, 150}});
}

// Matches by pointer, so it relies on cells() keeping the order of the rectangles. A cell past the
// fifth, or one not in the table, names as "?".
std::string Name(const CTableFrame& table, const CTableCell* cell) {
  if (!cell) return "-";
  static const char* const kNames[] = {"A", "B", "M", "C", "D"};
  for (size_t i = 0; i < table.cells().size(); ++i) {
    if (table.cells()[i].get() == cell) return i < 5 ? kNames[i] : "?";
  }
  return "?";
}

TEST(TableIndex, GridTablesDropTheRemainderOfTheirCellSizes) {
  // The 100 x 90 rectangle is split into 3 x 3. 100 / 3 = 33 drops a remainder of 1, so the
  // columns run 0..33, 33..66 and 66..99 from the table's origin, and the table's right edge
  // shrinks from 110 to 109. The 90 high rows divide evenly at 30 each.
  CTableFrame table(CRect{10, 20, 110, 110}, 3, 3);
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.ColumnCount(), 3);
  EXPECT_EQ(table.CellAt(2, 2)->GetRect(), (CRect{66, 60, 99, 90}));
  EXPECT_EQ(table.GetRect(), (CRect{10, 20, 109, 110}));
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const CTableCell* cell = table.CellAt(r, c);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->row, table.RowAt(r));
      EXPECT_EQ(cell->column, table.ColumnAt(c));
      EXPECT_EQ(cell->GetParent(), &table);
    }
  }
  // Indices out of range give null rather than being clamped.
  EXPECT_EQ(table.RowAt(3), nullptr);
  EXPECT_EQ(table.ColumnAt(-1), nullptr);
  EXPECT_EQ(table.LastRow(), table.RowAt(2));
  EXPECT_EQ(table.LastColumn(), table.ColumnAt(2));
}

TEST(TableIndex, MergedCellsAreFoundAtTheirTopLeftOnly) {
  auto table = MergedTable();
  struct Case {
    int row, column;
    const char* cell;
  };
  // M answers only at (1, 0). Position (2, 0), which it covers, gives no cell, just as indices
  // outside the table do.
  for (Case c :
       {Case{0, 0, "A"}, Case{0, 1, "B"}, Case{1, 0, "M"}, Case{1, 1, "C"}, Case{2, 0, "-"},
        Case{2, 1, "D"}, Case{3, 0, "-"}, Case{0, 2, "-"}, Case{-1, 0, "-"}}) {
    EXPECT_EQ(Name(*table, table->CellAt(c.row, c.column)), c.cell) << c.row << "," << c.column;
  }
}

TEST(TableIndex, PointsFindTheCellHoldingThem) {
  auto table = MergedTable();
  struct Case {
    int32_t x, y;
    const char* cell;
  };
  // Right and bottom edges belong to the next cell, or to none at the table's edge: (99, 49) is in
  // A, (100, 0) in B, and (200, 10) and (10, 150) fall outside.
  for (Case c : {Case{0, 0, "A"}, Case{99, 49, "A"}, Case{100, 0, "B"}, Case{50, 120, "M"},
                 Case{0, 50, "M"}, Case{100, 50, "C"}, Case{150, 149, "D"}, Case{200, 10, "-"},
                 Case{10, 150, "-"}, Case{-1, 0, "-"}}) {
    EXPECT_EQ(Name(*table, table->CellAtPoint(c.x, c.y)), c.cell) << c.x << "," << c.y;
  }
}

TEST(TableIndex, RowAndColumnLookups) {
  auto table = MergedTable();
  EXPECT_EQ(table->GetRect(), (CRect{0, 0, 200, 150}));
  struct Case {
    int32_t v;
    int row, column;
  };
  // One coordinate feeds both lookups. Unlike CellAtPoint, these count the far edge as inside: 150
  // is still row 2 and 200 still column 1, while 151 and 201 give -1.
  for (Case c :
       {Case{-1, -1, -1}, Case{0, 0, 0}, Case{49, 0, 0}, Case{50, 1, 0}, Case{99, 1, 0},
        Case{100, 2, 1}, Case{150, 2, 1}, Case{151, -1, 1}, Case{200, -1, 1}, Case{201, -1, -1}}) {
    EXPECT_EQ(table->RowIndexAt(c.v), c.row) << c.v;
    EXPECT_EQ(table->ColumnIndexAt(c.v), c.column) << c.v;
  }
  // Row 2 keeps a height of 50 even though only D starts in it. Missing rows and columns measure
  // 0.
  EXPECT_EQ(table->RowHeight(0), 50);
  EXPECT_EQ(table->RowHeight(2), 50);
  EXPECT_EQ(table->RowHeight(3), 0);
  EXPECT_EQ(table->ColumnWidth(0), 100);
  EXPECT_EQ(table->ColumnWidth(1), 100);
  EXPECT_EQ(table->ColumnWidth(-1), 0);

  // The merged cell reports its top-left position (1, 0) whichever flag is passed. A null cell or
  // one outside the table gives (-1, -1).
  const CTableCell* merged = table->CellAtPoint(50, 120);
  EXPECT_EQ(table->CellPosition(merged, true), (CPoint{1, 0}));
  EXPECT_EQ(table->CellPosition(merged, false), (CPoint{1, 0}));
  EXPECT_EQ(table->CellPosition(nullptr, false), (CPoint{-1, -1}));
  CTableCell stranger(CRect{0, 0, 20, 20});
  EXPECT_EQ(table->CellPosition(&stranger, false), (CPoint{-1, -1}));
}

TEST(TableIndex, CellsCrossingLines) {
  auto table = MergedTable();
  auto names = [&](const std::vector<CTableCell*>& cells) {
    std::string out;
    for (const CTableCell* cell : cells) out += Name(*table, cell);
    return out;
  };
  struct Case {
    bool vertical;
    int32_t at, from, to;
    const char* cells;
  };
  // At x 150, the span y 0..149 crosses B, C and D, in either direction of the span. A line on a
  // boundary takes the cells that end there: x 100 gives A and M, and y 50 gives A and B but not M
  // or C. The returned count equals the number of cells added.
  for (Case c : {Case{true, 150, 0, 149, "BCD"}, Case{true, 100, 0, 149, "AM"},
                 Case{true, 150, 149, -20, "BCD"}, Case{true, 150, 60, 60, "C"},
                 Case{false, 100, 0, 199, "MC"}, Case{false, 50, 0, 199, "AB"},
                 Case{false, 120, 199, 150, "D"}}) {
    std::vector<CTableCell*> out;
    const int n = c.vertical ? table->CellsCrossingVerticalLine(c.at, c.from, c.to, out)
                             : table->CellsCrossingHorizontalLine(c.at, c.from, c.to, out);
    EXPECT_EQ(names(out), c.cells) << c.vertical << " " << c.at;
    EXPECT_EQ(n, static_cast<int>(out.size()));
  }
}

// The keys walk rows left to right and columns top to bottom, wrapping into the next or previous
// row or column; the merged cell is met once; locked cells are passed over.
TEST(TableIndex, NeighbourCellsOfTheKeys) {
  auto table = MergedTable();
  const auto cell = [&](const char* name) {
    for (const auto& c : table->cells()) {
      if (Name(*table, c.get()) == name) return c.get();
    }
    return static_cast<CTableCell*>(nullptr);
  };
  struct Case {
    const char* from;
    CellStep step;
    const char* to;
  };
  // Wrapping goes to the first cell of the next row or column: B next in row gives M, and M next
  // in column gives B, because M fills column 0 down to the bottom. Stepping back from B in its
  // column wraps to M, the last cell of column 0.
  const Case cases[] = {
      {"A", CellStep::kNextInRow, "B"},        {"B", CellStep::kNextInRow, "M"},
      {"C", CellStep::kNextInRow, "D"},        {"D", CellStep::kNextInRow, "-"},
      {"M", CellStep::kPreviousInRow, "B"},    {"A", CellStep::kPreviousInRow, "-"},
      {"A", CellStep::kNextInColumn, "M"},     {"M", CellStep::kNextInColumn, "B"},
      {"D", CellStep::kNextInColumn, "-"},     {"B", CellStep::kPreviousInColumn, "M"},
      {"A", CellStep::kPreviousInColumn, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(*table, NeighbourCell(*table, *cell(c.from), c.step)), c.to)
        << c.from << " " << static_cast<int>(c.step);
  }
  // Locking C makes both walks pass over it: from M the next in row becomes D, and from D the
  // previous in column becomes B.
  cell("C")->SetLock(1);
  EXPECT_EQ(Name(*table, NeighbourCell(*table, *cell("M"), CellStep::kNextInRow)), "D");
  EXPECT_EQ(Name(*table, NeighbourCell(*table, *cell("D"), CellStep::kPreviousInColumn)), "B");
  const CTableCell stranger;
  EXPECT_EQ(NeighbourCell(*table, stranger, CellStep::kNextInRow), nullptr);
}

TEST(TableIndex, FarCellsStayOutOfTheExtentAndNamesDefault) {
  // Cells reaching 30000 and 40000 do not widen the table's rectangle, which stays 100 x 50. With
  // no name set, the name is "Tab" followed by tableNumber.
  auto table = MakeTable({{0, 0, 100, 50}, {100, 0, 30000, 50}, {0, 50, 100, 40000}});
  EXPECT_EQ(table->GetRect(), (CRect{0, 0, 100, 50}));
  table->tableNumber = 3;
  EXPECT_EQ(table->TableName(), "Tab3");
  table->tableName = "Main";
  EXPECT_EQ(table->TableName(), "Main");
}

TEST(TableIndex, SelectionCorners) {
  // With nothing selected the corner is (-1, -1).
  auto table = MakeGrid(3, 3);
  EXPECT_EQ(table->SelectionTopLeft(), (CPoint{-1, -1}));
  // The corners take rows and columns separately: rows 2 and 1 and columns 0 and 2 give a top left
  // of (1, 0) and a bottom right of (2, 2). The first selected cell is simply the first in the
  // list.
  table->selectedCells = {table->CellAt(2, 0), table->CellAt(1, 2)};
  EXPECT_EQ(table->SelectionTopLeft(), (CPoint{1, 0}));
  EXPECT_EQ(table->SelectionBottomRight(), (CPoint{2, 2}));
  EXPECT_EQ(table->FirstSelectedCell(), table->CellAt(2, 0));
}

TEST(TableIndex, CopiesTakeCellsAndBorderButNotTheName) {
  auto table = MakeGrid(2, 2);
  table->tableNumber = 4;
  table->tableName = "N";
  table->borderStyle = 104;
  table->autoFormat = 2;
  table->CellAt(1, 1)->ReplaceText("x");
  table->CellAt(1, 1)->SetValueFormat(std::make_unique<CAttrib_Percent>());
  table->CellAt(1, 1)->radioGroup = 6;
  // Clone returns the base type; the cast relies on a table cloning to a table. The copy keeps the
  // border and auto format but resets the number and name. Its cells are new objects parented to
  // the copy, with value formats of their own.
  auto copy = std::unique_ptr<CTableFrame>(static_cast<CTableFrame*>(table->Clone().release()));
  EXPECT_EQ(copy->RowCount(), 2);
  EXPECT_EQ(copy->borderStyle, 104);
  EXPECT_EQ(copy->autoFormat, 2);
  EXPECT_EQ(copy->tableNumber, 0);
  EXPECT_TRUE(copy->tableName.empty());
  const CTableCell* cell = copy->CellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell, table->CellAt(1, 1));
  EXPECT_EQ(cell->GetParent(), copy.get());
  EXPECT_EQ(cell->GetText(), "x");
  ASSERT_NE(cell->value_format(), nullptr);
  EXPECT_NE(cell->value_format(), table->CellAt(1, 1)->value_format());
  EXPECT_EQ(cell->radioGroup, 6);
}

TEST(TableResize, EdgeCellsTakeTheChangeAndNeverGetTooSmall) {
  struct Case {
    int32_t width, height;
    int32_t rightColumnWidth, bottomRowHeight;
  };
  // The grid's cells are 254 x 127. Only the right column and bottom row absorb a resize: a width
  // of 608 leaves 608 - 254 = 354, and 408 leaves 154. A 10 x 10 target stops both at 12.
  for (Case c : {Case{608, 304, 354, 177}, Case{408, 254, 154, 127}, Case{10, 10, 12, 12}}) {
    auto table = MakeGrid(2, 2);
    table->ResizeTo(nullptr, c.width, c.height);
    EXPECT_EQ(table->CellAt(0, 1)->GetRect().Width(), c.rightColumnWidth) << c.width;
    EXPECT_EQ(table->CellAt(1, 1)->GetRect().Height(), c.bottomRowHeight) << c.height;
    EXPECT_EQ(table->CellAt(0, 0)->GetRect(), (CRect{0, 0, 254, 127}));
    EXPECT_EQ(table->GetRect().Width(), 254 + c.rightColumnWidth);
    EXPECT_EQ(table->GetRect().Height(), 127 + c.bottomRowHeight);
  }
}

TEST(TableControls, ClicksToggleInsideTheSquareOnly) {
  // A single row of three 200 x 100 cells: a check box, then two radio buttons.
  auto table = MakeGrid(1, 3, 200, 100);
  for (int c = 0; c < 3; ++c)
    table->CellAt(0, c)->controlKind = c == 0 ? kCellCheckBox : kCellRadioButton;
  CTableCell* box = table->CellAt(0, 0);
  // The square of a 200 x 100 cell runs from x 82 to 117 and y 33 to 68.
  EXPECT_FALSE(table->ClickControl(box, {81, 50}));
  EXPECT_FALSE(table->ClickControl(box, {100, 32}));
  // Both corners of the square are inside. Two clicks turn the box on and then off again.
  EXPECT_TRUE(table->ClickControl(box, {82, 33}));
  EXPECT_EQ(box->checkState, 1);
  EXPECT_TRUE(table->ClickControl(box, {117, 68}));
  EXPECT_EQ(box->checkState, 0);

  CTableCell* first = table->CellAt(0, 1);
  CTableCell* second = table->CellAt(0, 2);
  // Checking the second radio button unchecks the first.
  EXPECT_TRUE(table->ClickControl(first, {300, 50}));
  EXPECT_TRUE(table->ClickControl(second, {500, 50}));
  EXPECT_EQ(first->checkState, 0);
  EXPECT_EQ(second->checkState, 1);
  // Clicking a checked radio button keeps it checked.
  EXPECT_TRUE(table->ClickControl(second, {500, 50}));
  EXPECT_EQ(second->checkState, 1);

  // Through the page: the table at (1000, 1000), the click in page units.
  table->OffsetBy(1000, 1000);
  // After the offset, the page point (1100, 1050) is (100, 50) inside the box's square. (1010,
  // 1050) is in the cell but outside the square, and (900, 1050) is outside the table.
  EXPECT_TRUE(table->OnLButtonDown(nullptr, 0, {1100, 1050}));
  EXPECT_EQ(box->checkState, 1);
  EXPECT_FALSE(table->OnLButtonDown(nullptr, 0, {1010, 1050}));
  EXPECT_FALSE(table->OnLButtonDown(nullptr, 0, {900, 1050}));

  // A locked cell ignores the click and keeps its state.
  first->SetLock(1);
  EXPECT_FALSE(table->ClickControl(first, {300, 50}));
  EXPECT_EQ(first->checkState, 0);
}

TEST(TableLayout, CellTextFollowsTheVerticalAlignment) {
  painting::FakeHost host;
  for (int32_t alignment : {0, 1, 2}) {
    auto table = MakeGrid(1, 1, 400, 300);
    CTableCell& cell = *table->CellAt(0, 0);
    cell.ReplaceText("ab");
    cell.VerAlignment = alignment;
    // The cell is 300 high with 5 of margin at the top and bottom. Alignment 0, 1 and 2 places the
    // row at the top, in the middle and at the bottom of the room that is left.
    cell.ReflowFrom(host, 0, false);
    // Laying out again must not move the text further.
    cell.ReflowFrom(host, 0, false);
    ASSERT_EQ(cell.RowCount(), 1);
    const CRect row = cell.RowAt(0)->GetRect();
    const int32_t room = 300 - 2 * 5 - row.Height();
    EXPECT_EQ(row.top, 5 + room * alignment / 2) << alignment;
  }
}

TEST(TableCellText, ReplacedTextKeepsTheCellsParagraphLookAlsoAfterAnEmptySpell) {
  auto table = MakeGrid(1, 1, 400, 300);
  CTableCell& cell = *table->CellAt(0, 0);
  cell.ReplaceText("12");
  // The right alignment has to survive new text, including "" where the cell has no rows and its
  // default row format is checked instead.
  cell.RowAt(0)->mutable_format().Alignment = kAlignRight;
  for (const char* text : {"345", "", "6"}) {
    cell.ReplaceText(text);
    const RowFormat& look =
        cell.RowCount() > 0 ? cell.RowAt(0)->format() : cell.default_row_format();
    EXPECT_EQ(look.Alignment, kAlignRight) << '"' << text << '"';
  }
}

// --- Formulas over real tables
// ---------------------------------------------------------------------

TEST(TableFormulas, CellsOfRealTablesFeedFormulas) {
  auto table = MakeGrid(2, 3);
  table->tableName = "Main";
  table->CellAt(0, 0)->ReplaceText("1.5");
  table->CellAt(0, 1)->ReplaceText("2");
  CTableCell& shown = *table->CellAt(1, 0);
  // The cell shows "1,000.00" but holds the raw value 1000, which is what A2/10 = 100 reads.
  shown.ReplaceText("1,000.00");
  auto format = std::make_unique<CAttrib_Amount>(1, 2, 0);
  format->hasRaw = 1;
  format->SetRawValue("1000");
  shown.SetValueFormat(std::move(format));

  auto other = MakeGrid(1, 1);
  other->tableName = "Rates";
  other->CellAt(0, 0)->ReplaceText("10");
  auto far = MakeGrid(1, 1);
  far->tableName = "Far";
  far->CellAt(0, 0)->ReplaceText("7");

  TableFormulaSheet own("Sheet1", {table.get(), other.get()});
  TableFormulaSheet second("Second", {far.get()});
  // The cell's own table and sheet come first, followed by every sheet the bracketed references
  // may name.
  TableFormulaContext context(table.get(), &own, {&own, &second});

  struct Case {
    const char* formula;
    const char* result;
  };
  // Table names match without regard to case ([rates@A1], [main@B1]). [Second@Far@A1] reaches a
  // table through another sheet, giving 7 + 1 = 8.
  for (Case c :
       {Case{"=A1+B1", "3.5"}, Case{"A2/10", "100"}, Case{"SUM(A1:B1)", "3.5"},
        Case{"[rates@A1]*B1", "20"}, Case{"[Second@Far@A1]+1", "8"}, Case{"[main@B1]", "2"}}) {
    CTableCell& cell = *table->CellAt(1, 2);
    cell.Formula = c.formula;
    ASSERT_TRUE(CalculateCell(cell, context)) << c.formula;
    EXPECT_EQ(cell.GetText(), c.result) << c.formula;
  }

  CTableCell& zero = *table->CellAt(1, 2);
  zero.Formula = "A1-A1";
  // With hideZero, a result of 0 shows as empty text.
  zero.hideZero = 1;
  ASSERT_TRUE(CalculateCell(zero, context));
  EXPECT_EQ(zero.GetText(), "");
}

// A result too small for six decimals shows in exponent form, which later formulas read back as
// the number; a cell with a value format prints the result its own way, as before.
TEST(TableFormulas, TinyResultsShowInExponentFormUnlessTheCellHasAValueFormat) {
  auto table = MakeGrid(1, 3);
  table->CellAt(0, 0)->ReplaceText("1");
  TableFormulaSheet own("Sheet1", {table.get()});
  TableFormulaContext context(table.get(), &own, {&own});
  struct Case {
    const char* formula;
    std::unique_ptr<CCell_Attrib> format;
    const char* shown;
  };
  // Each case holds a unique_ptr that the loop moves into the cell, so the array can only be
  // walked once.
  Case cases[] = {
      {"A1/10000000", nullptr, "1E-07"},
      {"A1/10000000", std::make_unique<CAttrib_Amount>(1, 2, 0), "0.00"},
      // The format reads the result in the automatic form, 0 here, as it always has.
      {"A1/10000000", std::make_unique<CAttrib_Percent>(), "0%"},
      {"A1/10000", std::make_unique<CAttrib_Percent>(), "0.01%"},
      {"0.1+0.2-0.3", nullptr, "0"},
  };
  for (Case& c : cases) {
    CTableCell& cell = *table->CellAt(0, 1);
    cell.SetValueFormat(std::move(c.format));
    cell.Formula = c.formula;
    ASSERT_TRUE(CalculateCell(cell, context)) << c.formula;
    EXPECT_EQ(cell.GetText(), c.shown) << c.formula;
  }
  // Without a format the cell shows "1E-07", and the next formula reads that back as the number:
  // 1E-07 * 10000000 gives 1.
  table->CellAt(0, 1)->SetValueFormat(nullptr);
  table->CellAt(0, 1)->Formula = "A1/10000000";
  ASSERT_TRUE(CalculateCell(*table->CellAt(0, 1), context));
  CTableCell& reader = *table->CellAt(0, 2);
  reader.Formula = "B1*10000000";
  ASSERT_TRUE(CalculateCell(reader, context));
  EXPECT_EQ(reader.GetText(), "1");
}

TEST(TableFormulas, PositionsCoveredByMergedCellsHoldNothing) {
  auto table = MergedTable();
  table->CellAt(1, 0)->ReplaceText("5");
  // The formula view is 3 x 2. Position (2, 0), covered by M, holds nothing, while the empty cell
  // D at (2, 1) holds "".
  TableFormula formulaTable(*table);
  EXPECT_EQ(formulaTable.RowCount(), 3);
  EXPECT_EQ(formulaTable.ColumnCount(), 2);
  EXPECT_EQ(formulaTable.CellRawText(1, 0), "5");
  EXPECT_EQ(formulaTable.CellRawText(2, 0), std::nullopt);
  EXPECT_EQ(formulaTable.CellRawText(2, 1), "");
}

}  // namespace
}  // namespace vantre
