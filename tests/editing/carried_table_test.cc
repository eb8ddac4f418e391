// A table the body text carries (as a foreign document's table is read), edited through the text
// tool cell by cell: presses and double clicks through the table's laid-out position, Tab and the
// arrows between cells, a press outside ending the editing, and the undo steps of what was typed.
#include <memory>
#include <string>

#include "engine/base/app_settings.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_row.h"
#include "engine/tools/document_cell_recalculator.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

// "表前" then a 3 x 3 table of 300 x 100 cells carried by a run, then "表后"; cell (1, 1) holds
// "1200" and every other cell a name of its place.
class CarriedTableTest : public EditingTest {
 protected:
  CarriedTableTest() {
    tool.SetCellRecalculator(&recalculator);
    Type("表前");
    auto grid = std::make_unique<CTableFrame>(CRect{0, 0, 900, 300}, 3, 3);
    table = grid.get();
    auto carrier = std::make_unique<CSentence>();
    carrier->SetFormat(Ed().input_format());
    std::string placeholder;
    AppendUnit(placeholder, kObjectPlaceholder);
    carrier->SetText(placeholder);
    carrier->SetInlineObject(std::move(grid));
    RunList runs;
    runs.push_back(std::move(carrier));
    Ed().InsertRunsAtCaret(std::move(runs));
    Type("表后");
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        Cell(r, c).ReplaceText(
            r == 1 && c == 1 ? "1200"
                             : std::string{static_cast<char>('a' + r), static_cast<char>('0' + c)});
      }
    }
    table->LayoutCells(host);
    view.Undo().Clear();
  }

  CTableCell& Cell(int row, int column) { return *table->CellAt(row, column); }
  std::string CellText(int row, int column) { return GbkToUtf8(Cell(row, column).GetText()); }
  // The device point `inside` (0.1 mm) from the top-left corner of a cell, found through the
  // laid-out run that carries the table.
  CPoint InCell(int row, int column, CPoint inside = {150, 50}) {
    const CPoint origin = TextOrigin(Cell(row, column));
    return view.Device(0, {origin.x + inside.x, origin.y + inside.y});
  }
  void Press(CPoint device) {
    tool.OnLButtonDown(view, kMouseLeftButton, device);
    tool.OnLButtonUp(view, 0, device);
  }
  void DoubleClick(CPoint device) {
    Press(device);
    tool.OnLButtonDblClk(view, kMouseLeftButton, device);
    tool.OnLButtonUp(view, 0, device);
  }
  bool Editing(int row, int column) {
    return tool.edited_object() == &Cell(row, column) && Cell(row, column).IsEditActive();
  }
  // Whether the body text still carries the table, once.
  int CarriedTables() {
    int count = 0;
    for (const auto& row : Body().rows()) {
      for (const auto& run : row->runs()) count += run->inline_object() == table ? 1 : 0;
    }
    return count;
  }
  // The offset of the table's character in the body text.
  int64_t TableOffset() {
    int64_t offset = 0;
    for (const auto& row : Body().rows()) {
      for (const auto& run : row->runs()) {
        if (run->inline_object() == table) return offset;
        offset += static_cast<int64_t>(run->ByteLength());
      }
    }
    return -1;
  }

  DocumentCellRecalculator recalculator{view.Document()};
  CTableFrame* table = nullptr;
};

// A press on a cell edits it with the caret in it and the table selected; a press on another cell
// moves there; a press on the body text ends the editing and places the caret in the text.
TEST_F(CarriedTableTest, PressesEditTheCellUnderThemThroughTheLaidOutTable) {
  ASSERT_EQ(CarriedTables(), 1);
  const CPoint origin = TextOrigin(*table);
  // The table lies after "表前" on the first row of the body text.
  EXPECT_GT(origin.x, TextOrigin(Body()).x);
  for (const CPoint at : {CPoint{1, 1}, CPoint{2, 0}, CPoint{0, 2}}) {
    SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
    Press(InCell(at.x, at.y));
    ASSERT_TRUE(Editing(at.x, at.y));
    ASSERT_EQ(view.Selection().size(), 1u);
    EXPECT_EQ(view.Selection().front(), table);
    EXPECT_EQ(table->activeCell, &Cell(at.x, at.y));
    ASSERT_EQ(table->selectedCells.size(), 1u);
    const CaretBox caret = CaretGeometry(Ed(), Caret());
    const CPoint cell = TextOrigin(Cell(at.x, at.y));
    EXPECT_EQ(caret.page, &view.Page(0));
    EXPECT_TRUE((CRect{cell.x, cell.y, cell.x + 300, cell.y + 100}.Contains(caret.rect.TopLeft())));
  }
  Key(kVkEnd, kKeyCtrl);
  Type("x");
  // The start of the body text, left of the table.
  Press(view.Device(0,
                    {TextOrigin(Body()).x + 1, CaretGeometry(tool.body_editor(), 0).rect.top + 5}));
  EXPECT_EQ(tool.edited_object(), nullptr);
  EXPECT_FALSE(Cell(0, 2).IsEditActive());
  EXPECT_EQ(CellText(0, 2), "a2x");
  EXPECT_EQ(CarriedTables(), 1);
  Type("y");
  EXPECT_NE(Text().find("y表前"), std::string::npos) << Text();
}

// The gesture that replaced the whole table: a double click on "1200" and "99" typed. The cell
// takes the typed text; the table stays in the body text with its other cells.
TEST_F(CarriedTableTest, DoubleClickedNumberIsReplacedInItsCellOnly) {
  DoubleClick(InCell(1, 1));
  ASSERT_TRUE(Editing(1, 1));
  Type("99");
  EXPECT_EQ(CellText(1, 1), "99");
  EXPECT_EQ(CellText(0, 0), "a0");
  EXPECT_EQ(CarriedTables(), 1);
  EXPECT_EQ(Cell(1, 1).table(), table);
}

// A double click on the body text where the table is, without the press that enters its cell (the
// body text's own word selection), selects nothing, so typing never replaces the table.
TEST_F(CarriedTableTest, WordSelectionNeverTakesTheTable) {
  tool.OnLButtonDblClk(view, kMouseLeftButton, InCell(0, 0));
  Type("z");
  EXPECT_EQ(CarriedTables(), 1);
  const int64_t at = TableOffset();
  ASSERT_GE(at, 0);
  for (int64_t offset = 0; offset <= tool.body_editor().Length(); offset += 2) {
    int64_t start = 0, end = 0;
    WordRange(tool.body_editor(), offset, start, end);
    EXPECT_FALSE(start <= at && end >= at + 2) << offset;
  }
}

// Tab, Shift+Tab, the arrows at the edges of a cell's text and Enter (when the cell or the setting
// asks for it) move the editing to the neighbouring cell; locked cells are passed over; at the end
// of the table nothing moves and nothing is typed.
TEST_F(CarriedTableTest, KeysMoveBetweenCells) {
  MemorySettings settings;
  SetSettings(&settings);
  struct Case {
    const char* what;
    CPoint from;
    bool caretAtEnd;
    int key;
    unsigned modifiers;
    CPoint to;
    bool caretLandsAtEnd;
  };
  const Case cases[] = {
      {"Tab", {1, 1}, false, kVkTab, 0, {1, 2}, false},
      {"Tab wraps to the next row", {1, 2}, false, kVkTab, 0, {2, 0}, false},
      {"Tab at the last cell", {2, 2}, false, kVkTab, 0, {2, 2}, false},
      {"Shift+Tab", {1, 1}, false, kVkTab, kKeyShift, {1, 0}, true},
      {"Left at the start", {1, 0}, false, kVkLeft, 0, {0, 2}, true},
      {"Left inside the text", {1, 1}, true, kVkLeft, 0, {1, 1}, false},
      {"Right at the end", {1, 1}, true, kVkRight, 0, {1, 2}, false},
      {"Right inside the text", {1, 1}, false, kVkRight, 0, {1, 1}, false},
      {"Down on the last line", {1, 1}, false, kVkDown, 0, {2, 1}, false},
      {"Down wraps to the next column", {2, 1}, false, kVkDown, 0, {0, 2}, false},
      {"Up on the first line", {1, 1}, true, kVkUp, 0, {0, 1}, true},
      {"Up at the first cell", {0, 0}, false, kVkUp, 0, {0, 0}, false},
      {"Shift+Right selects", {1, 1}, false, kVkRight, kKeyShift, {1, 1}, false},
      {"Enter", {1, 1}, false, kVkReturn, 0, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Press(InCell(c.from.x, c.from.y));
    ASSERT_TRUE(Editing(c.from.x, c.from.y));
    Key(c.caretAtEnd ? kVkEnd : kVkHome, kKeyCtrl);
    const std::string before = CellText(c.from.x, c.from.y);
    Key(c.key, c.modifiers);
    EXPECT_TRUE(Editing(c.to.x, c.to.y));
    EXPECT_EQ(table->activeCell, &Cell(c.to.x, c.to.y));
    if (c.to != c.from) {
      EXPECT_EQ(Caret(), c.caretLandsAtEnd ? Ed().Length() : RowStartOffset(Ed(), 0));
      EXPECT_EQ(CellText(c.from.x, c.from.y), before);
    } else if (c.key == kVkTab) {
      EXPECT_EQ(CellText(c.from.x, c.from.y), before);  // no spaces typed
    }
    tool.EditObject(view, nullptr);
    if (CellText(1, 1) != "1200") {
      Cell(1, 1).ReplaceText("1200");
      Cell(1, 1).ReflowFrom(host, 0, false);
    }
  }

  // Enter moves down when the cell or the setting asks for it.
  for (const bool bySetting : {false, true}) {
    SCOPED_TRACE(bySetting ? "setting" : "cell");
    settings.SetInt("Settings", "JumeToNextCell", bySetting ? 1 : 0);
    Cell(0, 1).enterMovesDown = bySetting ? 0 : 1;
    Press(InCell(0, 1));
    Key(kVkReturn);
    EXPECT_TRUE(Editing(1, 1));
    EXPECT_EQ(CellText(0, 1), "a1");
    tool.EditObject(view, nullptr);
  }

  // A locked cell is passed over.
  Cell(1, 2).SetLock(1);
  Press(InCell(1, 1));
  Key(kVkTab);
  EXPECT_TRUE(Editing(2, 0));
  tool.EditObject(view, nullptr);
  SetSettings(nullptr);
}

// Moving on enters the text typed into the cell left behind: a formula is computed, and the entry
// is one undo step of its own.
TEST_F(CarriedTableTest, TabEntersTheTypedFormula) {
  Press(InCell(0, 0));
  Key('A', kKeyCtrl);
  Type("=2*3");
  const size_t typing = UndoCount();
  Key(kVkTab);
  EXPECT_TRUE(Editing(0, 1));
  EXPECT_EQ(CellText(0, 0), "6");
  EXPECT_EQ(Cell(0, 0).Formula, "2*3");
  EXPECT_EQ(UndoCount(), typing + 1);
}

// What was typed into a cell of the carried table is undone step by step back to the cell's first
// text, the table staying in the body text, and redone again; the history is never dropped.
TEST_F(CarriedTableTest, UndoAndRedoTakeTheCellBackAndForth) {
  DoubleClick(InCell(1, 1));
  Type("99");
  tool.EditObject(view, nullptr);
  ASSERT_EQ(CellText(1, 1), "99");
  // Two characters and the entry.
  ASSERT_EQ(UndoCount(), 3u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(view.Undo().Undo()) << i;
  EXPECT_EQ(CellText(1, 1), "1200");
  EXPECT_EQ(CarriedTables(), 1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(view.Undo().Redo()) << i;
  EXPECT_EQ(CellText(1, 1), "99");
  EXPECT_EQ(CarriedTables(), 1);
}

}  // namespace
}  // namespace vantre::editing_test
