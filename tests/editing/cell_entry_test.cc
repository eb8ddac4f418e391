// Typing into a table cell through the text tool: what the typed text becomes when the cell leaves
// edit mode (formula, kept text, formatted value), what the cell shows when editing begins, and the
// undo step of an entry.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/formula/cell_attrib.h"
#include "engine/table/table_frame.h"
#include "engine/tools/cell_entry.h"
#include "engine/tools/document_cell_recalculator.h"
#include "tests/editing/editing_fixture.h"

namespace vantre::editing_test {
namespace {

// The document's recalculation, counting what the entry rules asked of it.
class CountingRecalculator : public CellRecalculator {
 public:
  explicit CountingRecalculator(CVexaData& document) : document_(document) {}

  void RecalculateCell(CTableCell& cell, TextHost* host) override {
    recalculated.push_back(&cell);
    document_.RecalculateCell(cell, host);
  }
  void CellChanged(CTableCell& cell, TextHost* host) override {
    changed.push_back(&cell);
    document_.CellChanged(cell, host);
  }

  std::vector<CTableCell*> recalculated;
  std::vector<CTableCell*> changed;

 private:
  DocumentCellRecalculator document_;
};

class CellEntryTest : public EditingTest {
 protected:
  CellEntryTest() {
    auto grid = std::make_unique<CTableFrame>(CRect{200, 200, 1400, 500}, 3, 3);
    table = static_cast<CTableFrame*>(view.Place(0, std::move(grid)));
    table->LayoutCells(host);
    tool.SetCellRecalculator(&recalculator);
    tool.on_formula_cell_entered = [this](const std::string& formula,
                                          const std::string& displayed) {
      notices.push_back({GbkToUtf8(formula), GbkToUtf8(displayed)});
    };
  }

  CTableCell& Cell(int row, int column) { return *table->CellAt(row, column); }
  std::string CellText(int row, int column) { return GbkToUtf8(Cell(row, column).GetText()); }
  // Sets a cell's content as a loaded document would have it.
  void Fill(int row, int column, const std::string& text, const std::string& formula = {}) {
    Cell(row, column).ReplaceText(Utf8ToGbk(text));
    Cell(row, column).Formula = formula;
    Cell(row, column).ReflowFrom(host, 0, false);
  }
  // Edits the cell, replaces its whole text by `typed` and leaves it.
  void Enter(int row, int column, const std::string& typed) {
    tool.EditObject(view, &Cell(row, column));
    Key('A', kKeyCtrl);
    if (typed.empty()) {
      Key(kVkDelete);
    } else {
      Type(typed);
    }
    tool.EditObject(view, nullptr);
  }

  struct Notice {
    std::string formula;
    std::string displayed;
  };

  CountingRecalculator recalculator{view.Document()};
  CTableFrame* table = nullptr;
  std::vector<Notice> notices;
};

TEST_F(CellEntryTest, TypedTextBecomesFormulaKeptTextOrValue) {
  struct Case {
    const char* typed;
    std::function<std::unique_ptr<CCell_Attrib>()> format;
    const char* text;     // the cell's text afterwards
    const char* formula;  // its formula afterwards
    bool recalculated;    // its own formula was computed
  };
  const Case cases[] = {
      {"=1+2", nullptr, "3", "1+2", true},
      {"= 2*3 ", nullptr, "6", "2*3", true},
      {"=1+", nullptr, "=1+", "", false},
      {"=1/0", nullptr, "", "1/0", true},
      {"=", nullptr, "=", "", false},
      {"=1+2", [] { return std::make_unique<CAttrib_Text>(); }, "=1+2", "", false},
      {"=10/4", [] { return std::make_unique<CAttrib_Amount>(0, 2, 0); }, "2.50", "10/4", true},
      {"1234.5", [] { return std::make_unique<CAttrib_Amount>(1, 2, 0); }, "1,234.50", "", false},
      {"abc", [] { return std::make_unique<CAttrib_Amount>(1, 2, 0); }, "abc", "", false},
      {"7", nullptr, "7", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cell held another formula before: every entry either replaces or clears it.
    Fill(1, 1, "9", "4+5");
    Cell(1, 1).SetValueFormat(c.format ? c.format() : nullptr);
    recalculator.recalculated.clear();
    Enter(1, 1, c.typed);
    EXPECT_EQ(CellText(1, 1), c.text);
    EXPECT_EQ(Cell(1, 1).Formula, c.formula);
    EXPECT_EQ(recalculator.recalculated.size(), c.recalculated ? 1u : 0u);
    EXPECT_FALSE(Cell(1, 1).IsEditActive());
  }
}

TEST_F(CellEntryTest, FormatKeepsTheTypedValueAsItsRawValue) {
  Cell(0, 0).SetValueFormat(std::make_unique<CAttrib_Money>(1, 2, 0));
  Enter(0, 0, "=2*3");
  EXPECT_EQ(CellText(0, 0), "￥6.00");
  EXPECT_EQ(Cell(0, 0).value_format()->rawValue, "6");
  EXPECT_EQ(Cell(0, 0).caret(), TextPos{});

  Enter(0, 0, "-5");
  EXPECT_EQ(CellText(0, 0), "￥-5.00");
  EXPECT_EQ(Cell(0, 0).value_format()->rawValue, "-5");
  EXPECT_TRUE(Cell(0, 0).Formula.empty());
}

TEST_F(CellEntryTest, TypingOverAFormulaCellReplacesItsFormulaAndRecomputesItsReaders) {
  Fill(0, 0, "2", "1+1");
  Fill(0, 1, "20", "A1*10");
  Enter(0, 0, "5");
  EXPECT_EQ(CellText(0, 0), "5");
  EXPECT_TRUE(Cell(0, 0).Formula.empty());
  EXPECT_EQ(CellText(0, 1), "50");
  ASSERT_EQ(recalculator.changed.size(), 1u);
  EXPECT_EQ(recalculator.changed[0], &Cell(0, 0));

  // A formula that does not parse is the cell's value as well: its readers follow it.
  Enter(0, 0, "=5*");
  EXPECT_EQ(CellText(0, 0), "=5*");
  EXPECT_EQ(CellText(0, 1), "0");
}

TEST_F(CellEntryTest, ControlCellsAreOnlyRedrawn) {
  for (const int kind : {int{kCellCheckBox}, int{kCellRadioButton}, 4}) {
    SCOPED_TRACE(kind);
    Fill(2, 2, "", "");
    Cell(2, 2).controlKind = kind;
    tool.EditObject(view, &Cell(2, 2));
    Type("=1+2");
    const size_t typing = UndoCount();
    tool.EditObject(view, nullptr);
    EXPECT_EQ(CellText(2, 2), "=1+2");
    EXPECT_TRUE(Cell(2, 2).Formula.empty());
    EXPECT_TRUE(recalculator.changed.empty());
    EXPECT_TRUE(recalculator.recalculated.empty());
    EXPECT_EQ(UndoCount(), typing);
  }
}

TEST_F(CellEntryTest, EditingAFormulaCellNotifiesAndShowsTheRawValue) {
  Fill(0, 0, "1234.5", "1000+234.5");
  Cell(0, 0).SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
  Cell(0, 0).value_format()->SetRawValue("1234.5");
  Cell(0, 0).value_format()->Apply(&Cell(0, 0));
  ASSERT_EQ(CellText(0, 0), "1,234.50");

  tool.EditObject(view, &Cell(0, 0));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].formula, "1000+234.5");
  EXPECT_EQ(notices[0].displayed, "1,234.50");
  EXPECT_EQ(CellText(0, 0), "1234.5");

  // Leaving without typing gives the presentation back and keeps the formula, unrecorded.
  const size_t records = UndoCount();
  tool.EditObject(view, nullptr);
  EXPECT_EQ(CellText(0, 0), "1,234.50");
  EXPECT_EQ(Cell(0, 0).Formula, "1000+234.5");
  EXPECT_EQ(UndoCount(), records);
  EXPECT_TRUE(recalculator.changed.empty());

  // A plain formatted cell shows its raw value too, without a notification.
  Fill(1, 0, "12");
  Cell(1, 0).SetValueFormat(std::make_unique<CAttrib_Percent>(-1));
  Cell(1, 0).value_format()->Apply(&Cell(1, 0));
  ASSERT_EQ(CellText(1, 0), "1200%");
  tool.EditObject(view, &Cell(1, 0));
  EXPECT_EQ(CellText(1, 0), "12");
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(CellEntryTest, AnEntryIsOneUndoStep) {
  Fill(0, 0, "4", "2+2");
  tool.EditObject(view, &Cell(0, 0));
  Key('A', kKeyCtrl);
  Type("=3*3");
  const size_t typing = UndoCount();
  tool.EditObject(view, nullptr);
  ASSERT_EQ(CellText(0, 0), "9");
  EXPECT_EQ(UndoCount(), typing + 1);

  // Undoing the entry gives the typed text back with the formula the cell had, out of edit mode.
  ASSERT_TRUE(view.Undo().Undo());
  EXPECT_EQ(CellText(0, 0), "=3*3");
  EXPECT_EQ(Cell(0, 0).Formula, "2+2");
  EXPECT_FALSE(Cell(0, 0).IsEditActive());
  ASSERT_TRUE(view.Undo().Redo());
  EXPECT_EQ(CellText(0, 0), "9");
  EXPECT_EQ(Cell(0, 0).Formula, "3*3");
}

TEST_F(CellEntryTest, UndoAndRedoOfAnEntryTakeTheCellsReadersAlong) {
  Fill(0, 0, "2");
  Fill(0, 1, "20", "A1*10");
  Enter(0, 0, "5");
  ASSERT_EQ(CellText(0, 1), "50");
  int steps = 0;
  while (CellText(0, 0) != "2" && steps < 20 && view.Undo().Undo()) ++steps;
  ASSERT_EQ(CellText(0, 0), "2");
  EXPECT_EQ(CellText(0, 1), "20");
  while (steps-- > 0) ASSERT_TRUE(view.Undo().Redo());
  EXPECT_EQ(CellText(0, 0), "5");
  EXPECT_EQ(CellText(0, 1), "50");
}

TEST_F(CellEntryTest, WithoutRecalculationACellIsPlainText) {
  tool.SetCellRecalculator(nullptr);
  Enter(0, 0, "=1+2");
  EXPECT_EQ(CellText(0, 0), "=1+2");
  EXPECT_TRUE(Cell(0, 0).Formula.empty());
}

}  // namespace
}  // namespace vantre::editing_test
