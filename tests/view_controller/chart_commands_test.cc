// The view's chart commands over scripted answers: making a chart from the selected cells of the
// current table (asked, or of a given kind), changing the kind of the selected chart, and its
// property sheet.
#include <gtest/gtest.h>

#include "engine/charts/axis.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_texts.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/view_controller/chart_commands.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Fixture helpers for the chart commands: one builds a fully selected table to chart from, the
// other finds the chart that a command just added.
class ChartCommandTest : public SheetControllerTest {
 protected:
  // A table of month names and numbers, all its cells selected, and the table selected.
  CTableFrame& AddSelectedTable() {
    // A 300 x 150 table of three rows and three columns. Each call adds a new table, so a loop
    // that calls it leaves earlier tables and charts on the page.
    auto made = std::make_unique<CTableFrame>(CRect{100, 100, 400, 250}, 3, 3);
    auto& table = *static_cast<CTableFrame*>(Page().AddObject(controller_.get(), std::move(made)));
    table.tableName = "T";
    // The first column holds the texts that later show up as the category labels "Jan|Feb|Mar|".
    // The other two columns hold the numbers.
    const char* texts[3][3] = {{"Jan", "3", "1"}, {"Feb", "7", "2"}, {"Mar", "12", "3"}};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        table.CellAt(r, c)->ReplaceText(texts[r][c]);
        // Every cell goes into selectedCells, so the chart commands read the whole 3 x 3 block as
        // their source.
        table.selectedCells.push_back(table.CellAt(r, c));
      }
    }
    // The table itself is also made the selection. Without a selected table, the insert command
    // only shows chart_texts::kSelectCells.
    controller_->Select(&table, false);
    return table;
  }
  // DynamicCast yields null when the newest object is not a CTableChart, so callers assert the
  // result before using it.
  CTableChart* LastChart() { return DynamicCast<CTableChart>(Page().objects().back().get()); }
};

TEST_F(ChartCommandTest, MakesTheChosenChartFromTheSelectedCellsAsOneUndoStep) {
  struct Case {
    ChartChoice choice;
    bool pie;
    int32_t kind;
  };
  // Each dialog index maps to a plot. Index 0 gives a 3-D column axis, index 6 a scatter axis, and
  // index 7, the eighth and last entry, a pie plot instead of an axis.
  const Case cases[] = {{{0, true}, false, kChart3dColumn},
                        {{6, false}, false, kChartScatter},
                        {{7, false}, true, kChartPie}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice.kind_index);
    AddSelectedTable();
    // The count is taken after the table is added, so a successful insert adds exactly one object.
    const size_t objects = Page().objects().size();
    // The scripted chart dialog gives one answer per showing, in order.
    ui_.charts = {c.choice};
    EXPECT_TRUE(controller_->UpdateCommand(cmd::kInsertChart).enabled);
    // This goes through the host, so the command runs only if the controller handles it and
    // reports it enabled.
    host_.SendCommand(cmd::kInsertChart);
    // The dialog lists the seven category kinds and the pie.
    ASSERT_EQ(ui_.chart_kinds.size(), 8u);
    EXPECT_EQ(ui_.chart_kinds[7], ChartKindName(kChartPie));
    ASSERT_EQ(Page().objects().size(), objects + 1);
    CTableChart* chart = LastChart();
    ASSERT_NE(chart, nullptr);
    // The new chart becomes the only selected object.
    EXPECT_EQ(controller_->Selection(), std::vector<CBasicObj*>{chart});
    // The chart's first child is its plot. That plot is a CPieChart for the pie and a CAxis for
    // every other kind.
    const CBasicObj* plot = chart->ChildAt(0);
    if (c.pie) {
      EXPECT_NE(DynamicCast<CPieChart>(plot), nullptr);
    } else {
      ASSERT_NE(DynamicCast<CAxis>(plot), nullptr);
      EXPECT_EQ(static_cast<const CAxis*>(plot)->chart_kind(), c.kind);
    }
    // One undo removes the whole chart, which shows the insert was a single step.
    controller_->DoUndo(false);
    EXPECT_EQ(Page().objects().size(), objects);
  }
}

// Three refusals in turn: no table selected (only the message, and no dialog), a cancelled dialog,
// and read-only protection.
TEST_F(ChartCommandTest, RefusesWithoutATableOrWhenCancelledOrProtected) {
  const size_t objects = Page().objects().size();
  host_.SendCommand(cmd::kInsertChart);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{chart_texts::kSelectCells});
  EXPECT_TRUE(ui_.chart_kinds.empty());
  AddSelectedTable();
  ui_.charts = {std::nullopt};
  host_.SendCommand(cmd::kInsertChart);
  // The count was taken before the table was added, so the one extra object is the table and no
  // chart was made.
  EXPECT_EQ(Page().objects().size(), objects + 1);  // the table alone
  doc_.ProtectMode = 1;
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kInsertChart).enabled);
}

TEST_F(ChartCommandTest, KindCommandsChangeTheSelectedPlotAndTickItsKind) {
  AddSelectedTable();
  // Dialog index 1 makes a column chart, as the checked state further down shows.
  ui_.charts = {ChartChoice{1, false}};
  host_.SendCommand(cmd::kInsertChart);
  CTableChart* chart = LastChart();
  ASSERT_NE(chart, nullptr);
  const auto& plot = static_cast<const CAxis&>(*chart->ChildAt(0));
  // Each kind has its own command id, kChartKindFirst plus the kind. The plot's current kind is
  // the one shown as checked.
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kChartKindFirst + kChartColumn).checked);
  host_.SendCommand(cmd::kChartKindFirst + kChartLine);
  EXPECT_EQ(plot.chart_kind(), kChartLine);
  // Changing the kind also changes the series elements: the first element of series 1 becomes a
  // line with marker kind 1.
  EXPECT_EQ(plot.series()[1][0]->element_kind(), kChartLine);
  EXPECT_EQ(plot.series()[1][0]->marker_kind(), 1);
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kChartKindFirst + kChartLine).checked);
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kChartKindFirst + kChartColumn).checked);
  // The custom kind is never available.
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kChartKindLast).enabled);
  // Undo puts the column kind back. The plot is fetched again from the chart before the check.
  controller_->DoUndo(false);
  EXPECT_EQ(static_cast<const CAxis&>(*chart->ChildAt(0)).chart_kind(), kChartColumn);
  // Without a chart selected the kinds are off.
  controller_->ClearSelection();
  // The kind commands depend on a selected chart. With the selection cleared, even the first kind
  // is disabled.
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kChartKindFirst).enabled);
}

// InsertChartOfKind is called directly rather than through the routing. Only kChartCustom shows
// the dialog; -1 and kChartPie + 1 lie outside the kinds and make nothing.
TEST_F(ChartCommandTest, AGivenKindIsMadeByRowsWithoutTheDialog) {
  struct Case {
    int kind;
    std::optional<ChartChoice> dialog;  // asked only for the custom kind
    bool made, pie;
    int32_t plot_kind;
  };
  // For the pie, plot_kind is never read because the pie branch skips the axis check. For cases
  // that make nothing, no plot is read at all.
  const Case cases[] = {
      {kChartCylinder, std::nullopt, true, false, kChartCylinder},
      {kChartPie, std::nullopt, true, true, 0},
      {kChartCustom, ChartChoice{kChartLine, false}, true, false, kChartLine},
      {kChartCustom, std::nullopt, false, false, 0},  // the dialog cancelled
      {-1, std::nullopt, false, false, 0},
      {kChartPie + 1, std::nullopt, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    AddSelectedTable();
    const size_t objects = Page().objects().size();
    // The dialog's list is cleared for each case, so its being filled shows that this case opened
    // the dialog.
    ui_.chart_kinds.clear();
    ui_.charts = {c.dialog};
    InsertChartOfKind(*controller_, c.kind);
    EXPECT_EQ(!ui_.chart_kinds.empty(), c.kind == kChartCustom);
    ASSERT_EQ(Page().objects().size(), objects + (c.made ? 1 : 0));
    if (!c.made) continue;
    const CBasicObj* plot = LastChart()->ChildAt(0);
    if (c.pie) {
      EXPECT_NE(DynamicCast<CPieChart>(plot), nullptr);
      continue;
    }
    ASSERT_NE(DynamicCast<CAxis>(plot), nullptr);
    const auto& axis = static_cast<const CAxis&>(*plot);
    EXPECT_EQ(axis.chart_kind(), c.plot_kind);
  }
}

TEST_F(ChartCommandTest, ThePropertySheetShowsAndStoresThePlotsScaleTexts) {
  AddSelectedTable();
  ui_.charts = {ChartChoice{1, false}};
  host_.SendCommand(cmd::kInsertChart);
  CTableChart* chart = LastChart();
  ASSERT_NE(chart, nullptr);
  auto& plot = static_cast<CAxis&>(*chart->ChildAt(0));
  // The value labels the insert produced, which the sheet should offer unchanged as its preset.
  const std::string values = plot.value_labels();
  // Each callback edits the preset the sheet offers and returns whether the user pressed OK.
  ui_.chart_properties = {[](ChartPropertiesChoice& choice) {
    choice.category_labels = "A|B";
    choice.value_labels = "low|high";
    choice.show_grid = false;
    choice.show_values = false;
    return true;
  }};
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kObjectProperties).enabled);
  host_.SendCommand(cmd::kObjectProperties);
  // One preset is recorded per showing of the sheet. It holds the plot's state before the
  // callback's edits.
  ASSERT_EQ(ui_.chart_property_presets.size(), 1u);
  const ChartPropertiesChoice& shown = ui_.chart_property_presets[0];
  EXPECT_FALSE(shown.pie);
  EXPECT_EQ(shown.category_labels, "Jan|Feb|Mar|");
  EXPECT_EQ(shown.value_labels, values);
  EXPECT_TRUE(shown.show_grid);
  EXPECT_TRUE(shown.show_values);
  // Every text ends with "|"; the layout is not redone, so the typed value labels stay.
  EXPECT_EQ(plot.category_labels(), "A|B|");
  // The stored texts gain a closing "|". Because the layout is not redone, "low|high|" replaces
  // the values computed earlier.
  EXPECT_EQ(plot.value_labels(), "low|high|");
  EXPECT_EQ(plot.grid_mode(), 0);
  EXPECT_EQ(plot.value_flag(), 0);
  // Turning values off also reaches the series elements, here the third element of series 1.
  EXPECT_EQ(plot.series()[1][2]->value_flag(), 0);
  controller_->DoUndo(false);
  const auto& restored = static_cast<const CAxis&>(*chart->ChildAt(0));
  EXPECT_EQ(restored.category_labels(), "Jan|Feb|Mar|");
  // One undo brings back both the category labels and the value flag, so all the edits form one
  // step.
  EXPECT_EQ(restored.value_flag(), 1);
  // Cancelled or protected: nothing changes.
  ui_.chart_properties = {[](ChartPropertiesChoice& choice) {
    choice.category_labels = "X";
    return false;
  }};
  // The callback sets "X" but returns false, so the cancel discards it.
  host_.SendCommand(cmd::kObjectProperties);
  EXPECT_EQ(static_cast<const CAxis&>(*chart->ChildAt(0)).category_labels(), "Jan|Feb|Mar|");
  doc_.ProtectMode = 1;
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kObjectProperties).enabled);
}

// Dialog index 7 makes a pie, which starts with both values and percentages as labels. Each pass
// offers the mode from before and stores the new one, unless the new one is 9.
TEST_F(ChartCommandTest, ThePieSheetChoosesAmongTheFourLabelModes) {
  AddSelectedTable();
  ui_.charts = {ChartChoice{7, false}};
  host_.SendCommand(cmd::kInsertChart);
  auto& pie = static_cast<CPieChart&>(*LastChart()->ChildAt(0));
  ASSERT_EQ(pie.label_mode(), kPieValueAndPercentLabels);
  for (const int32_t mode : {int32_t{kPiePercentLabels}, int32_t{9}, int32_t{kPieNoLabels}}) {
    SCOPED_TRACE(mode);
    const int32_t before = pie.label_mode();
    // The mode is captured by value, because the callback runs after this loop pass has moved on.
    ui_.chart_properties = {[mode](ChartPropertiesChoice& choice) {
      choice.pie_label_mode = mode;
      return true;
    }};
    host_.SendCommand(cmd::kObjectProperties);
    EXPECT_TRUE(ui_.chart_property_presets.back().pie);
    EXPECT_EQ(ui_.chart_property_presets.back().pie_label_mode, before);
    // A mode outside the four is refused.
    EXPECT_EQ(pie.label_mode(), mode == 9 ? before : mode);
  }
}

}  // namespace
}  // namespace vantre
