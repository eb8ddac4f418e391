// The table in the view: presses that pick and edit cells, drags that select cell ranges, and the
// structure commands, each one undo step that gives back the very same cells with their formulas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/recalculation.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// The table dialogs' messages (GBK).
constexpr char kManyCells[] =
    "\xD3\xC9\xD3\xDA\xB1\xED\xD4\xAA\xCA\xFD\xC4\xBF\xCC\xAB\xB6\xE0\xA3\xAC\xC9\xFA\xB3\xC9\xD0"
    "\xC2"
    "\xB1\xED\xB8\xF1\xBF\xC9\xC4\xDC\xD0\xE8\xD2\xAA\xB1\xC8\xBD\xCF\xB3\xA4\xB5\xC4\xCA\xB1\xBC"
    "\xE4"
    "\xA1\xA3";
// Expected as the single message when equal row heights is sent to a table whose rows no longer
// line up after a merge; compared byte for byte with what the dialog host recorded.
constexpr char kIrregularRows[] =
    "\xB8\xF7\xD0\xD0\xB5\xC8\xB8\xDF\xB6\xD4\xB2\xBB\xB9\xE6\xD4\xF2\xB1\xED\xB8\xF1\xCE\xDE\xD0"
    "\xA7"
    "!";

// Records which cell objects the table holds and where each sits. Comparing pointers rather than
// texts is what lets the undo tests prove that the very same cells come back.
struct Snapshot {
  std::vector<std::pair<const CTableCell*, CRect>> cells;
  // Defaulted equality compares the sorted vectors element by element, so both the pointer set and
  // every rectangle must match.
  bool operator==(const Snapshot&) const = default;
};

class TableCommandTest : public SheetControllerTest {
 protected:
  // A 3 x 2 table of 100 x 50 cells at (100, 100), selected, its first cell active.
  CTableFrame& AddSelectedTable(int rows = 3, int columns = 2) {
    // The frame is columns * 100 wide and rows * 50 high from (100, 100). For the default 3 x 2
    // that gives {100, 100, 300, 250}, so each cell starts at 100 x 50.
    auto made = std::make_unique<CTableFrame>(CRect{100, 100, 100 + columns * 100, 100 + rows * 50},
                                              rows, columns);
    auto& table = *static_cast<CTableFrame*>(Page().AddObject(controller_.get(), std::move(made)));
    // Active cell and cell selection are set on the table before Select. The view then starts with
    // the table chosen and cell (0, 0) current, the state a first press on a cell expects.
    table.activeCell = table.CellAt(0, 0);
    table.selectedCells = {table.activeCell};
    controller_->Select(&table, false);
    return table;
  }
  // The page point in the middle of the cell at (row, column) of `table`.
  CPoint Middle(const CTableFrame& table, int row, int column) {
    const CRect r = table.CellAt(row, column)->GetRect();
    // Cell rectangles are relative to the table, so its left and top are added. Cell (1, 1) of the
    // default table spans 100..200 by 50..100, giving the page point (250, 175).
    return {table.GetLeft() + (r.left + r.right) / 2, table.GetTop() + (r.top + r.bottom) / 2};
  }
  void Press(CPoint page, unsigned flags = 0) {
    controller_->OnLButtonDown(kMouseLeftButton | flags, At(page));
  }
  void Release(CPoint page) { controller_->OnLButtonUp(kMouseLeftButton, At(page)); }
  void Click(CPoint page, unsigned flags = 0) {
    Press(page, flags);
    Release(page);
  }
  // Null whenever no cell or text object is in editing.
  const CTextObj* Edited() { return controller_->TextTool().edited_object(); }
  Snapshot Take(const CTableFrame& table) {
    Snapshot s;
    // Sorted by address so the comparison does not depend on the order in which the table stores
    // its cells, which structure commands may change.
    for (const auto& cell : table.cells()) s.cells.emplace_back(cell.get(), cell->GetRect());
    std::sort(s.cells.begin(), s.cells.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return s;
  }
  void Send(int id) {
    // A fatal assertion inside a helper returns only from the helper. A disabled command is
    // therefore recorded as a failure and not sent, but the test carries on.
    ASSERT_TRUE(controller_->UpdateCommand(id).enabled) << id;
    host_.SendCommand(id);
  }
  void SetFormula(CTableCell& cell, const char* formula) {
    cell.Formula = formula;
    // Recalculating the whole document makes GetText show the computed value at once, not the
    // formula.
    RecalculationOf(doc_).RecalculateAll(ui_, nullptr);
  }
};

TEST_F(TableCommandTest, APressOnACellOfTheSelectedTableEditsItAtOnce) {
  CTableFrame& table = AddSelectedTable();
  Click(Middle(table, 1, 1));
  EXPECT_EQ(Edited(), table.CellAt(1, 1));
  EXPECT_EQ(table.ActiveCell(), table.CellAt(1, 1));
  EXPECT_EQ(table.selectedCells, std::vector<CTableCell*>{table.CellAt(1, 1)});
  // The typed text goes into cell (1, 1), which the next press must commit.
  Type("7");
  // A press on another cell enters the typed text and edits that cell.
  Click(Middle(table, 2, 0));
  EXPECT_EQ(Edited(), table.CellAt(2, 0));
  EXPECT_EQ(table.CellAt(1, 1)->GetText(), "7");
  // Editing cells never replaces the table as the sole selected object.
  EXPECT_EQ(controller_->Selection(), std::vector<CBasicObj*>{&table});
}

TEST_F(TableCommandTest, LockedAndFormulaCellsAreChosenButNotEdited) {
  CTableFrame& table = AddSelectedTable();
  table.CellAt(1, 0)->SetLock(1);
  table.CellAt(1, 1)->Formula = "=A1";
  for (int column : {0, 1}) {
    SCOPED_TRACE(column);
    // Selected again on each pass so both clicks start from a table that is chosen but has no cell
    // in editing.
    controller_->Select(&table, false);
    Click(Middle(table, 1, column));
    EXPECT_EQ(Edited(), nullptr);
    EXPECT_EQ(table.ActiveCell(), table.CellAt(1, column));
  }
}

TEST_F(TableCommandTest, ShiftGathersCellsAndADragSelectsTheirRectangle) {
  CTableFrame& table = AddSelectedTable(3, 3);
  // The first click edits (0, 0), Escape ends that editing, and reselecting leaves (0, 0) as the
  // only chosen cell.
  Click(Middle(table, 0, 0));
  controller_->OnKeyDown(kVkEscape, 0, 0);
  controller_->Select(&table, false);
  Click(Middle(table, 2, 2), kMouseShift);
  EXPECT_EQ(table.selectedCells,
            (std::vector<CTableCell*>{table.CellAt(0, 0), table.CellAt(2, 2)}));
  // A shift-press on a cell already chosen takes it out again instead of adding it twice.
  Click(Middle(table, 0, 0), kMouseShift);
  EXPECT_EQ(table.selectedCells, std::vector<CTableCell*>{table.CellAt(2, 2)});

  // From the middle cell down to the bottom-right: four cells, the pressed one leading.
  Press(Middle(table, 1, 1));
  EXPECT_EQ(Edited(), table.CellAt(1, 1));
  controller_->OnMouseMove(kMouseLeftButton, At(Middle(table, 2, 2)));
  // The drag from (1, 1) to (2, 2) ends the editing and chooses the rows 1..2 by columns 1..2
  // rectangle, four cells.
  Release(Middle(table, 2, 2));
  EXPECT_EQ(Edited(), nullptr);
  ASSERT_EQ(table.selectedCells.size(), 4u);
  EXPECT_EQ(table.selectedCells.front(), table.CellAt(1, 1));
  EXPECT_EQ(table.SelectionBottomRight(), (CPoint{2, 2}));
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kMergeCells).enabled);
}

TEST_F(TableCommandTest, ShiftWithArrowsGrowsTheCellSelectionFromTheActiveCell) {
  CTableFrame& table = AddSelectedTable(3, 3);
  table.activeCell = table.CellAt(1, 1);
  table.selectedCells = {table.activeCell};
  // With the select tool current, the shifted arrow keys act on the table's cell selection.
  controller_->ChooseSelectTool();
  controller_->Select(&table, false);
  controller_->OnKeyDown(kVkRight, 0, kKeyShift);
  // Right and then down from (1, 1) grow the rectangle to (1, 1)..(2, 2).
  controller_->OnKeyDown(kVkDown, 0, kKeyShift);
  EXPECT_EQ(table.selectedCells.size(), 4u);
  EXPECT_EQ(table.SelectionBottomRight(), (CPoint{2, 2}));
  // Past the edge nothing more is taken; back left the rectangle reaches the first column.
  controller_->OnKeyDown(kVkDown, 0, kKeyShift);
  EXPECT_EQ(table.selectedCells.size(), 4u);
  controller_->OnKeyDown(kVkLeft, 0, kKeyShift);
  // The first left shrinks the rectangle back to column 1 (two cells). The second grows it past
  // the active cell to column 0, giving (1, 0)..(2, 1), four cells again.
  controller_->OnKeyDown(kVkLeft, 0, kKeyShift);
  EXPECT_EQ(table.SelectionTopLeft(), (CPoint{1, 0}));
  EXPECT_EQ(table.selectedCells.size(), 4u);
  // The active cell stays the anchor however the rectangle moves.
  EXPECT_EQ(table.ActiveCell(), table.CellAt(1, 1));
}

TEST_F(TableCommandTest, DraggingALineSizesTheRowOrColumnBeforeIt) {
  struct Case {
    const char* name;
    CPoint from, to;  // table units
    int32_t row0, column0;
  };
  // Rows start 50 high and columns 100 wide. Pressing on the line at y = 50 and releasing at 70
  // makes row 0 70 high. Moving the x = 100 line to 60 makes column 0 60 wide. Dragging up to y =
  // 5 would leave row 0 smaller than the smallest cell, so it stays 50.
  const Case cases[] = {
      {"row line down", {50, 50}, {50, 70}, 70, 100},
      {"column line left", {100, 20}, {60, 20}, 50, 60},
      // Past the smallest cell nothing changes.
      {"row line up too far", {50, 50}, {50, 5}, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTableFrame& table = AddSelectedTable();
    // Counted per case because every pass adds another table and the undo history keeps growing.
    const size_t steps = controller_->Undo().undo_count();
    const CPoint origin{table.GetLeft(), table.GetTop()};
    const CPoint from{origin.x + c.from.x, origin.y + c.from.y};
    const CPoint to{origin.x + c.to.x, origin.y + c.to.y};
    Press(from);
    controller_->OnMouseMove(kMouseLeftButton, At(to));
    // During the drag exactly one feedback shape shows the line; the release removes it.
    EXPECT_EQ(controller_->feedback().size(), 1u);
    Release(to);
    EXPECT_TRUE(controller_->feedback().empty());
    // Within the rounding of the pixels pressed and released.
    EXPECT_NEAR(table.RowHeight(0), c.row0, 3);
    EXPECT_NEAR(table.ColumnWidth(0), c.column0, 3);
    // The bool adds one only when a size changed, so a refused drag leaves no undo step.
    EXPECT_EQ(controller_->Undo().undo_count(), steps + (c.row0 != 50 || c.column0 != 100));
  }
}

TEST_F(TableCommandTest, InsertingARowIsOneStepThatUndoAndRedoGiveBackExactly) {
  CTableFrame& table = AddSelectedTable();
  const char* values[] = {"1", "2", "3"};
  // A1..A3 hold 1, 2 and 3, so the sum formula in B1 reads 6.
  for (int r = 0; r < 3; ++r) table.CellAt(r, 0)->ReplaceText(values[r]);
  CTableCell& sum = *table.CellAt(0, 1);
  SetFormula(sum, "=A1+A2+A3");
  ASSERT_EQ(sum.GetText(), "6");
  const Snapshot before = Take(table);
  const size_t steps = controller_->Undo().undo_count();

  // The row goes after the active cell (0, 0), so the new empty row is index 1 and the table grows
  // to 4 * 50 = 200.
  Send(cmd::kInsertRowAfter);
  EXPECT_EQ(controller_->Undo().undo_count(), steps + 1);
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.GetRect().Height(), 200);
  EXPECT_EQ(table.CellAt(1, 0)->GetText(), "");
  // The formula names places: A2 is now the new empty cell, A3 the old A2.
  EXPECT_EQ(sum.GetText(), "3");
  const Snapshot after = Take(table);

  // Undo restores the same cell objects and rectangles, and the recalculated sum returns to 6.
  controller_->DoUndo(false);
  EXPECT_EQ(Take(table), before);
  EXPECT_EQ(sum.Formula, "=A1+A2+A3");
  EXPECT_EQ(sum.GetText(), "6");
  controller_->DoUndo(true);
  EXPECT_EQ(Take(table), after);
  EXPECT_EQ(sum.GetText(), "3");
}

TEST_F(TableCommandTest, AFormulaReadingADeletedRowReadsNothingThereUntilUndone) {
  CTableFrame& table = AddSelectedTable();
  table.CellAt(2, 0)->ReplaceText("7");
  CTableCell& reader = *table.CellAt(0, 1);
  SetFormula(reader, "=A3");
  ASSERT_EQ(reader.GetText(), "7");
  // With (2, 0) active, the last of the three rows is the one deleted.
  table.activeCell = table.CellAt(2, 0);
  table.selectedCells = {table.activeCell};
  const Snapshot before = Take(table);

  Send(cmd::kDeleteRow);
  EXPECT_EQ(table.RowCount(), 2);
  // Row 3 has no cell any more: the place reads 0.
  EXPECT_EQ(reader.GetText(), "0");
  // The active cell moves to the row above the removed one.
  EXPECT_EQ(table.ActiveCell(), table.CellAt(1, 0));
  controller_->DoUndo(false);
  // Undo puts back the original cell objects, so the value 7 is read again through A3.
  EXPECT_EQ(Take(table), before);
  EXPECT_EQ(reader.GetText(), "7");
  EXPECT_EQ(table.CellAt(2, 0)->GetText(), "7");
}

TEST_F(TableCommandTest, MergingAndSplittingRoundTripThroughUndo) {
  CTableFrame& table = AddSelectedTable(2, 3);
  table.CellAt(0, 0)->ReplaceText("a");
  table.CellAt(0, 1)->ReplaceText("b");
  table.selectedCells = {table.CellAt(0, 0), table.CellAt(0, 1)};
  const Snapshot before = Take(table);
  CTableCell* second = table.CellAt(0, 1);

  Send(cmd::kMergeCells);
  // Merging two of the six cells leaves five; the surviving first cell spans both columns, 0..200.
  EXPECT_EQ(table.cells().size(), 5u);
  EXPECT_EQ(table.CellAt(0, 0)->GetRect(), (CRect{0, 0, 200, 50}));
  controller_->DoUndo(false);
  EXPECT_EQ(Take(table), before);
  // The merged-away cell is the same object, text and all.
  EXPECT_EQ(table.CellAt(0, 1), second);
  EXPECT_EQ(second->GetText(), "b");

  // Cell (1, 2) is 100 x 50, and the split dialog is answered with 2 rows by 3 columns.
  table.activeCell = table.CellAt(1, 2);
  table.selectedCells = {table.activeCell};
  ui_.cell_split_dialogs = {[](CellSplitChoice& c) {
    c.rows = 2;
    c.columns = 3;
    return true;
  }};
  Send(cmd::kSplitCell);
  ASSERT_EQ(ui_.cell_split_presets.size(), 1u);
  EXPECT_EQ(ui_.cell_split_presets[0].rows, 2);
  // The dialog is preset with the cell's height divided by 12 as the most rows: 50 / 12 is 4.
  EXPECT_EQ(ui_.cell_split_presets[0].max_rows, 50 / 12);
  // Six cells, with one replaced by 2 x 3 = 6, makes 11.
  EXPECT_EQ(table.cells().size(), 11u);
  controller_->DoUndo(false);
  // Compared with the state before the merge, since the merge was already undone.
  EXPECT_EQ(Take(table), before);
}

TEST_F(TableCommandTest, TheTableDialogChoosesThePlacementOfANewTable) {
  ui_.table_dialogs = {[](TableChoice& c) {
    c.rows = 3;
    c.columns = 4;
    c.row_height = 100;
    // Widened to 30, so four columns make 4 * 30 = 120.
    c.column_width = 20;  // narrower than any new column may be
    return true;
  }};
  Send(cmd::kInsertTable);
  EXPECT_TRUE(controller_->insert_tool_current(ToolKind::Table));
  const size_t objects = Page().objects().size();
  // Choosing the table only arms the insert tool; this click places it.
  Click({200, 300});
  ASSERT_EQ(Page().objects().size(), objects + 1);
  auto* table = DynamicCast<CTableFrame>(Page().objects().back().get());
  ASSERT_NE(table, nullptr);
  // Placed at the click (within the rounding of a pixel), of the chosen sizes.
  EXPECT_NEAR(table->GetLeft(), 200, 2);
  EXPECT_NEAR(table->GetTop(), 300, 2);
  EXPECT_EQ(table->GetRect().Width(), 4 * 30);
  EXPECT_EQ(table->GetRect().Height(), 3 * 100);
  EXPECT_EQ(table->RowCount(), 3);
  // Typing goes into the first cell.
  EXPECT_EQ(Edited(), table->CellAt(0, 0));
  Type("x");
  EXPECT_EQ(table->CellAt(0, 0)->GetText(), "x");
  EXPECT_TRUE(ui_.messages.empty());

  // 100 rows by 61 columns is 6100 cells, enough for the many-cells message.
  ui_.table_dialogs = {[](TableChoice& c) {
    c.rows = 100;
    c.columns = 61;
    return true;
  }};
  Send(cmd::kInsertTable);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{kManyCells});
  // A table reaching the far edge is not made.
  controller_->ChooseSelectTool();
  ui_.table_dialogs = {[](TableChoice& c) {
    // 400 rows of 80 reach 32000, beyond the page, so no insert tool is armed.
    c.rows = 400;
    c.row_height = 80;
    return true;
  }};
  Send(cmd::kInsertTable);
  EXPECT_FALSE(controller_->insert_tool_current(ToolKind::Table));
  ui_.table_dialogs = {};
  // With no scripted answer left, the dialog returns cancel.
  Send(cmd::kInsertTable);  // cancelled
  EXPECT_FALSE(controller_->insert_tool_current(ToolKind::Table));
}

TEST_F(TableCommandTest, CommandsKeepTheirConditionsAndTheProtection) {
  CTableFrame& table = AddSelectedTable(1, 2);
  // A 1 x 2 table: its only row cannot go, but one of its two columns can.
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kDeleteRow).enabled);  // the only row
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kDeleteColumn).enabled);
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kMergeCells).enabled);  // one cell selected
  table.selectedCells = {table.CellAt(0, 0), table.CellAt(0, 1)};
  // Split stays off with two cells chosen, and merge turns on.
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kSplitCell).enabled);
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kMergeCells).enabled);
  for (int mode : {1, 2}) {
    // Read-only and form-filling protection both switch off every structure command.
    doc_.ProtectMode = mode;
    for (int id : {cmd::kInsertRowAfter, cmd::kDeleteColumn, cmd::kMergeCells,
                   cmd::kEqualRowHeights, cmd::kTableCommand1, cmd::kInsertTable})
      EXPECT_FALSE(controller_->UpdateCommand(id).enabled) << id << " in mode " << mode;
  }
  doc_.ProtectMode = 0;
  controller_->ClearSelection();
  // Without a selected table, no table command applies.
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kInsertRowAfter).enabled);
}

TEST_F(TableCommandTest, SizesChangeByStepsAndEqualHeightsNeedARegularTable) {
  CTableFrame& table = AddSelectedTable(2, 2);
  // Each size step is its own undo step: row 0 goes from 50 to 63, then column 0 from 100 to 67.
  Send(cmd::kTableCommand1);
  EXPECT_EQ(table.RowHeight(0), 63);
  Send(cmd::kTableCommand4);
  EXPECT_EQ(table.ColumnWidth(0), 67);
  Send(cmd::kEqualRowHeights);
  // Equal heights keep the total, 63 + 50 = 113, shared as 56 and 57.
  EXPECT_EQ(table.RowHeight(0), 56);
  EXPECT_EQ(table.RowHeight(1), 57);
  EXPECT_EQ(controller_->Undo().undo_count(), 3u);

  table.selectedCells = {table.CellAt(0, 0), table.CellAt(0, 1)};
  Send(cmd::kMergeCells);
  // After the merge, the rows no longer line up, so the command only shows its message and records
  // no step. The count of four includes the merge.
  Send(cmd::kEqualRowHeights);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{kIrregularRows});
  EXPECT_EQ(controller_->Undo().undo_count(), 4u);
}

TEST_F(TableCommandTest, UndoingARowWhoseCellIsEditedEndsTheEditing) {
  CTableFrame& table = AddSelectedTable();
  Send(cmd::kInsertRowAfter);
  CTableCell* added = table.CellAt(1, 0);
  // The click edits a cell of the newly inserted row.
  Click(Middle(table, 1, 0));
  ASSERT_EQ(Edited(), added);
  // Undoing the insert removes the row holding the edited cell, so editing must end first.
  controller_->DoUndo(false);
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(Edited(), nullptr);
  // Redone, the row comes back with the very cell that was edited.
  controller_->DoUndo(true);
  EXPECT_EQ(table.CellAt(1, 0), added);
  EXPECT_EQ(added->GetText(), "");
}

TEST_F(TableCommandTest, TheCellBeingEditedIsEditedAgainAfterAStructureChange) {
  CTableFrame& table = AddSelectedTable();
  Click(Middle(table, 1, 0));
  Type("9");
  // The cell in editing moves down a row but stays active and in editing.
  Send(cmd::kInsertRowBefore);
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(Edited(), table.ActiveCell());
  EXPECT_EQ(table.ActiveCell()->GetText(), "9");
  // The caret comes back at the start of the cell, so 1 lands before 9.
  Type("1");
  EXPECT_EQ(table.ActiveCell()->GetText(), "19");
}

}  // namespace
}  // namespace vantre
