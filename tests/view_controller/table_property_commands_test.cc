// The view's table commands over a table on the first page: number styles, formulas, sums, fills,
// sorting and the property sheets, each as the user reaches it (selected cells, protection,
// locked cells, undo).
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

class TablePropertyCommandTest : public SheetControllerTest {
 protected:
  // A rows x columns table filled row by row from `texts` (UTF-8), selected in the view, with
  // `selected` (row, column) cells selected and the first of them active.
  CTableFrame& AddTable(int rows, int columns, const std::vector<const char*>& texts,
                        const std::vector<std::pair<int, int>>& selected) {
    auto made = std::make_unique<CTableFrame>(CRect{100, 100, 100 + columns * 200, 100 + rows * 80},
                                              rows, columns);
    auto& table = *static_cast<CTableFrame*>(Page().AddObject(controller_.get(), std::move(made)));
    for (size_t i = 0; i < texts.size(); ++i) {
      table.CellAt(static_cast<int>(i) / columns, static_cast<int>(i) % columns)
          ->ReplaceText(Utf8ToGbk(texts[i]));
    }
    for (auto [r, c] : selected) table.selectedCells.push_back(table.CellAt(r, c));
    table.activeCell = table.selectedCells.empty() ? nullptr : table.selectedCells.front();
    controller_->Select(&table, false);
    return table;
  }
  static std::string Text(const CTableFrame& table, int row, int column) {
    return GbkToUtf8(table.CellAt(row, column)->GetText());
  }
  bool Enabled(int id) { return controller_->UpdateCommand(id).enabled; }
  void Send(int id) { host_.SendCommand(id); }
};

TEST_F(TablePropertyCommandTest, NumberStylesFormatTheSelectedCellsButNotLockedOnes) {
  struct Case {
    int id;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {cmd::kCurrencyStyle, "-1234.5", "￥-1,234.50"},       {cmd::kPercentStyle, "0.125", "12.5%"},
      {cmd::kThousandsStyle, "1234567.891", "1,234,567.89"}, {cmd::kIncreaseDecimals, "12", "12.0"},
      {cmd::kDecreaseDecimals, "12345", "12,345"},           {cmd::kDecreaseDecimals, "abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CTableFrame& table = AddTable(1, 2, {c.text, c.text}, {{0, 0}, {0, 1}});
    table.CellAt(0, 1)->SetLock(1);
    ASSERT_TRUE(Enabled(c.id));
    Send(c.id);
    EXPECT_EQ(Text(table, 0, 0), c.shown);
    const bool decimals = c.id == cmd::kIncreaseDecimals || c.id == cmd::kDecreaseDecimals;
    // The decimals commands reach locked cells too; the styles pass them over.
    EXPECT_EQ(Text(table, 0, 1), decimals ? c.shown : c.text);
    EXPECT_TRUE(doc_.modified());
  }
  // The raw value survives: a second step works from the number, not from the presentation.
  CTableFrame& table = AddTable(1, 1, {"2.5"}, {{0, 0}});
  Send(cmd::kIncreaseDecimals);
  Send(cmd::kIncreaseDecimals);
  EXPECT_EQ(Text(table, 0, 0), "2.500");
  Send(cmd::kCurrencyStyle);
  EXPECT_EQ(Text(table, 0, 0), "￥2.50");
}

TEST_F(TablePropertyCommandTest, NumberStylesWaitForAnActiveCellNotBeingEditedAndNoProtection) {
  CTableFrame& table = AddTable(1, 1, {"5"}, {});
  EXPECT_FALSE(Enabled(cmd::kCurrencyStyle));  // no active cell
  table.activeCell = table.CellAt(0, 0);
  EXPECT_TRUE(Enabled(cmd::kCurrencyStyle));
  doc_.ProtectMode = 2;
  EXPECT_FALSE(Enabled(cmd::kPercentStyle));
  doc_.ProtectMode = 0;
  controller_->ClearSelection();
  EXPECT_FALSE(Enabled(cmd::kIncreaseDecimals));  // no table
}

TEST_F(TablePropertyCommandTest, ComputationsPutTheirFormulaBesideTheSelection) {
  struct Case {
    int id;
    std::vector<std::pair<int, int>> selected;
    std::pair<int, int> target;
    const char* formula;
    const char* shown;
    const char* message;
  };
  const Case cases[] = {
      {cmd::kComputeFirst + 1, {{0, 1}, {1, 1}, {2, 1}}, {3, 1}, "=sum(B1:B3)", "12", nullptr},
      {cmd::kComputeFirst + 3,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
       {2, 0},
       "=product(A1:A2)",
       "2",
       nullptr},
      {cmd::kComputeFirst + 4, {{0, 0}, {0, 1}, {0, 2}}, {0, 3}, "=average(A1:C1)", "3", nullptr},
      {cmd::kComputeFirst + 9, {{1, 0}, {2, 0}}, {3, 0}, "=min(A2:A3)", "2", nullptr},
      {cmd::kComputeFirst + 1, {{0, 0}, {0, 1}}, {1, 0}, "", "2", "此操作至少需要两行!"},
      {cmd::kComputeFirst, {{0, 0}, {1, 0}}, {0, 1}, "", "3", "此操作至少需要两列!"},
      // The last row has no cell below it.
      {cmd::kComputeFirst + 1, {{2, 0}, {3, 0}}, {3, 0}, "", "", "不能自动求和!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    ui_.messages.clear();
    CTableFrame& table = AddTable(
        4, 4, {"1", "3", "5", "", "2", "4", "", "", "3", "5", "", "", "", "", "", ""}, c.selected);
    ASSERT_TRUE(Enabled(c.id));
    Send(c.id);
    const CTableCell* target = table.CellAt(c.target.first, c.target.second);
    EXPECT_EQ(target->Formula, c.formula);
    EXPECT_EQ(Text(table, c.target.first, c.target.second), c.shown);
    if (c.message) {
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(GbkToUtf8(ui_.messages[0]), c.message);
    } else {
      EXPECT_TRUE(ui_.messages.empty());
      // One undo step takes the formula away again.
      controller_->DoUndo(false);
      EXPECT_EQ(table.CellAt(c.target.first, c.target.second)->Formula, "");
    }
  }
}

TEST_F(TablePropertyCommandTest, FormulaFillCopyAndTheFormulaDialog) {
  CTableFrame& table =
      AddTable(3, 3, {"1", "2", "3", "4", "5", "6", "", "", ""}, {{2, 0}, {2, 1}, {2, 2}});
  table.CellAt(2, 0)->Formula = "=A1+A2";
  Send(cmd::kFormulaFill);
  EXPECT_EQ(table.CellAt(2, 1)->Formula, "=B1+B2");
  EXPECT_EQ(Text(table, 2, 2), "9");
  // Copying the active cell's formula puts its text on the clipboard.
  ASSERT_TRUE(Enabled(cmd::kCopyCellFormula));
  Send(cmd::kCopyCellFormula);
  EXPECT_EQ(window_.clipboard_text.plain, "=A1+A2");
  // The dialog shows the cell's name and formula; OK stores the new one and recomputes.
  table.selectedCells = {table.CellAt(2, 2)};
  table.activeCell = table.CellAt(2, 2);
  ui_.cell_formulas.push_back([](CellFormulaChoice& choice) {
    choice.formula = "C1*C2";
    choice.hide_zero = true;
    return true;
  });
  Send(cmd::kInputFormula);
  ASSERT_EQ(ui_.cell_formula_presets.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui_.cell_formula_presets[0].label), "表元 C3=");
  EXPECT_EQ(ui_.cell_formula_presets[0].formula, "C1+C2");
  EXPECT_EQ(Text(table, 2, 2), "18");
  EXPECT_EQ(table.CellAt(2, 2)->hideZero, 1);
  // Cells that are not in one row or column, and a first cell without formula, say why.
  table.selectedCells = {table.CellAt(0, 0), table.CellAt(1, 1)};
  table.CellAt(0, 0)->Formula = "=1";
  ui_.messages.clear();
  Send(cmd::kFormulaFill);
  table.selectedCells = {table.CellAt(0, 1), table.CellAt(0, 2)};
  Send(cmd::kFormulaFill);
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(GbkToUtf8(ui_.messages[0]), "选中的表元不在同一行或同一列");
  EXPECT_EQ(GbkToUtf8(ui_.messages[1]), "第一个选中表元没有公式!");
}

TEST_F(TablePropertyCommandTest, SortFillAndDeleteAreOneUndoStepEach) {
  CTableFrame& table = AddTable(4, 2, {"名称", "值", "b", "10", "a", "9", "c", "100"}, {{1, 1}});
  ui_.sorts.push_back([](SortChoice& choice) {
    choice.descending[0] = true;
    return true;
  });
  Send(cmd::kSortTable);
  ASSERT_EQ(ui_.sort_presets.size(), 1u);
  EXPECT_TRUE(ui_.sort_presets[0].title_row);
  EXPECT_EQ(ui_.sort_presets[0].keys[0], 1);  // the active cell's column
  EXPECT_EQ(GbkToUtf8(ui_.sort_presets[0].column_names[1]), "值");
  EXPECT_EQ(Text(table, 1, 0) + Text(table, 2, 0) + Text(table, 3, 0), "cba");
  controller_->DoUndo(false);
  EXPECT_EQ(Text(table, 1, 0) + Text(table, 2, 0) + Text(table, 3, 0), "bac");

  CTableFrame& days = AddTable(1, 4, {"星期六", "", "x", ""}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  days.CellAt(0, 2)->SetLock(1);
  ASSERT_TRUE(Enabled(cmd::kFillAutomatic));
  Send(cmd::kFillAutomatic);
  EXPECT_EQ(Text(days, 0, 1) + Text(days, 0, 2) + Text(days, 0, 3), "星期日x星期二");
  // Delete on chosen cells clears them, locked ones kept, and one undo brings them back.
  controller_->DoDelete();
  EXPECT_EQ(Text(days, 0, 0) + Text(days, 0, 2) + Text(days, 0, 3), "x");
  controller_->DoUndo(false);
  EXPECT_EQ(Text(days, 0, 3), "星期二");
}

TEST_F(TablePropertyCommandTest, PropertySheetsApplyOnlyThePageInFront) {
  CTableFrame& table = AddTable(1, 2, {"1234.5", "7"}, {{0, 0}, {0, 1}});
  ui_.cell_sheets.push_back([](CellPropertiesChoice& choice) {
    choice.value.category = kMoneyCategory;
    choice.value.symbol = 1;
    choice.value.decimals = 1;
    choice.paragraph.alignment = 1;  // changed on another page: not applied
    choice.front = CellPropertiesChoice::kNumber;
    return true;
  });
  Send(cmd::kObjectProperties);
  ASSERT_EQ(ui_.cell_sheet_presets.size(), 1u);
  EXPECT_EQ(ui_.cell_sheet_presets[0].value.category, kGeneralCategory);
  EXPECT_EQ(Text(table, 0, 0), "￥1,234.5");
  EXPECT_EQ(Text(table, 0, 1), "￥7.0");
  EXPECT_NE(table.CellAt(0, 0)->GetAlignment(), 1);
  controller_->DoUndo(false);
  EXPECT_EQ(Text(table, 0, 0), "1234.5");

  // Without chosen cells the table's sheet; under protection only its message.
  table.selectedCells.clear();
  table.activeCell = nullptr;
  ui_.table_sheets.push_back([](TablePropertiesChoice& choice) {
    choice.front = TablePropertiesChoice::kOther;
    choice.print_mode = 2;
    choice.left = 0;  // the position page is not in front
    return true;
  });
  Send(cmd::kObjectProperties);
  EXPECT_EQ(table.GetNoPrint(), 2);
  EXPECT_EQ(table.GetRect().left, 100);
  doc_.ProtectMode = 1;
  ui_.messages.clear();
  Send(cmd::kObjectProperties);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui_.messages[0]), "文档已设置了只读保护或填表式保护，不能修改表格属性。");
  EXPECT_EQ(ui_.table_sheet_presets.size(), 1u);
}

}  // namespace
}  // namespace vantre
