// Charts made from table cells: series, categories and legends by rows and by columns, the
// questions and refusals, and charts following their cells through the recalculation; whole
// documents holding every kind of chart through the native file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_builder.h"
#include "engine/charts/chart_texts.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_tables.h"
#include "engine/model/native_file.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_frame.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/chart_documents.h"

namespace vantre {
namespace {

using samples::MakeChartsDocument;
using samples::SelectCells;
using testing::ScriptedUi;

// Each test gets a fresh document, a ScriptedUi that records messages and hands out queued
// answers, and fixed font metrics, so sizes and texts are repeatable.
class ChartBuildingTest : public ::testing::Test {
 protected:
  // A table "T" of `texts` (rows of cell texts) on the first page.
  CTableFrame& AddTable(const std::vector<std::vector<std::string>>& texts) {
    // texts must hold at least one row, since front() gives the column count. Each column is 100
    // units wide and each row 50, starting at (100, 100).
    const int rows = static_cast<int>(texts.size());
    const int columns = static_cast<int>(texts.front().size());
    auto made = std::make_unique<CTableFrame>(CRect{100, 100, 100 + 100 * columns, 100 + 50 * rows},
                                              rows, columns);
    // AddObject takes ownership and returns the stored object, which is cast back to the table
    // just made.
    auto& table =
        *static_cast<CTableFrame*>(doc.SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(made)));
    table.tableName = "T";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) table.CellAt(r, c)->ReplaceText(texts[r][c]);
    }
    return table;
  }
  // The table source is rebuilt on each call, so tables added after earlier builds are found. A
  // refused selection gives nullptr after a message to ui.
  std::unique_ptr<CTableChart> Build(const CTableFrame& table, int kind, bool byRows) {
    const DocumentTables tables(doc);
    const DocumentCellSource source(tables);
    return BuildChart(table, doc.SheetAt(0)->SheetName, ChartRequest{kind, byRows}, source, ui,
                      metrics, nullptr);
  }
  // Series and slice labels are cell references: the sheet name, "@T@" and the cell address.
  std::string Ref(const std::string& cell) { return doc.SheetAt(0)->SheetName + "@T@" + cell; }

  CVexaData doc;
  ScriptedUi ui;
  FixedFontMetrics metrics;
};

// Returns the first child that is a CAxis; for a chart without one, the throw makes the test fail.
const CAxis& PlotOf(const CTableChart& chart) {
  for (const auto& part : chart.children()) {
    if (const auto* plot = DynamicCast<CAxis>(part.get())) return *plot;
  }
  throw std::logic_error("no plot");
}

// Reads each row of a text object, drops one leading paragraph mark and converts GBK to UTF-8, so
// the expectations can be written as plain strings.
std::vector<std::string> Lines(const CBasicObj& text) {
  std::vector<std::string> lines;
  for (const auto& row : static_cast<const CTextObj&>(text).rows()) {
    std::string line = row->GetText();
    if (!line.empty() && line.front() == '\r') line.erase(0, 1);
    lines.push_back(GbkToUtf8(line));
  }
  return lines;
}

// Column A's texts name the categories, and columns B and C become series 0 and 1, so element 1 of
// series 0 is B2 with 7. Values from 1 to 12 give a scale from 0 to 12 in steps of 2.
TEST_F(ChartBuildingTest, ByColumnsTheTitleColumnNamesCategoriesAndTheOthersAreSeries) {
  CTableFrame& table = AddTable({{"Jan", "3", "1"}, {"Feb", "7", "2"}, {"Mar", "12", "3"}});
  SelectCells(table, 0, 0, 2, 2);
  auto chart = Build(table, kChartColumn, false);
  ASSERT_TRUE(chart);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(chart->GetRect(), (CRect{100, 100, 1100, 650}));
  EXPECT_EQ(chart->GetFillColor(), 0x00FFFFFFu);
  const CAxis& plot = PlotOf(*chart);
  EXPECT_EQ(plot.GetRect(), (CRect{50, 150, 750, 500}));
  EXPECT_EQ(plot.category_labels(), "Jan|Feb|Mar|");
  ASSERT_EQ(plot.series().size(), 2u);
  EXPECT_EQ(plot.series()[0][1]->label(), Ref("B2"));
  EXPECT_EQ(plot.series()[0][1]->value(), 7);
  EXPECT_EQ(plot.series()[1][2]->label(), Ref("C3"));
  EXPECT_EQ(plot.value_labels(), "0|2|4|6|8|10|12|");
  // Parts: the plot, the title, the legend with one line per series.
  ASSERT_EQ(chart->ChildCount(), 3);
  EXPECT_EQ(Lines(*chart->ChildAt(1)), (std::vector<std::string>{"标题"}));
  EXPECT_EQ(chart->ChildAt(1)->GetRect(), (CRect{225, 20, 625, 120}));
  EXPECT_EQ(Lines(*chart->ChildAt(2)), (std::vector<std::string>{"■系列0", "■系列1"}));
  EXPECT_EQ(chart->ChildAt(2)->GetRect(), (CRect{780, 150, 960, 350}));
  // The mark of line k takes palette colour k.
  const auto& legend = static_cast<const CTextObj&>(*chart->ChildAt(2));
  EXPECT_EQ(legend.RowAt(1)->RunAt(0)->format().FontColor, PaletteColor(1));
}

// By rows, the first row names the categories and each following row is a series, so three data
// rows give three series. Element 0 of series 2 is A4, and its marker kind matches its series
// index, 2.
TEST_F(ChartBuildingTest, ByRowsTheTitleRowNamesCategories) {
  CTableFrame& table = AddTable({{"Q1", "Q2"}, {"5", "6"}, {"7", "8"}, {"9", "1"}});
  SelectCells(table, 0, 0, 3, 1);
  auto chart = Build(table, kChartLine, true);
  ASSERT_TRUE(chart);
  const CAxis& plot = PlotOf(*chart);
  EXPECT_EQ(plot.category_labels(), "Q1|Q2|");
  ASSERT_EQ(plot.series().size(), 3u);
  EXPECT_EQ(plot.series()[2][0]->label(), Ref("A4"));
  EXPECT_EQ(plot.series()[2][0]->marker_kind(), 2);
  EXPECT_EQ(Lines(*chart->ChildAt(2)).size(), 3u);
}

// The selection starts in column B, so no title column is selected and the builder asks
// kNoTitleColumn. Yes takes column A's x and y as category names; No numbers the categories 1 and
// 2. Either way the legend names the series by number.
TEST_F(ChartBuildingTest, WithoutTitlesTheUserChoosesTheFirstColumnOrNumbers) {
  struct Case {
    Answer answer;
    std::string labels;
  };
  const Case cases[] = {{Answer::Yes, "x|y|"}, {Answer::No, "1|2|"}};
  for (const Case& c : cases) {
    CTableFrame& table = AddTable({{"x", "1", "2"}, {"y", "3", "4"}});
    SelectCells(table, 0, 1, 1, 2);
    ui.messages.clear();
    ui.answers = {c.answer};
    auto chart = Build(table, kChartColumn, false);
    ASSERT_TRUE(chart);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{chart_texts::kNoTitleColumn}));
    EXPECT_EQ(PlotOf(*chart).category_labels(), c.labels);
    EXPECT_EQ(PlotOf(*chart).series().size(), 2u);
    EXPECT_EQ(Lines(*chart->ChildAt(2)), (std::vector<std::string>{"■系列0", "■系列1"}));
  }
}

// Without a selection the builder shows kSelectCells. A selection holding only the title column
// shows kSelectData, for the column chart and the pie alike, and nothing is built.
TEST_F(ChartBuildingTest, SelectionsWithoutDataAreRefused) {
  CTableFrame& table = AddTable({{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(Build(table, kChartColumn, false), nullptr);
  SelectCells(table, 0, 0, 1, 0);
  EXPECT_EQ(Build(table, kChartColumn, false), nullptr);
  EXPECT_EQ(Build(table, kChartPie, false), nullptr);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{chart_texts::kSelectCells, chart_texts::kSelectData,
                                      chart_texts::kSelectData}));
}

// The pie takes B1 to B3, and 1 + 1 + 2 = 4, so the third slice's 2 shows as 50%. Its legend lines
// carry a space after the mark, unlike the series legend, and the chart is 850 units wide instead
// of 1000.
TEST_F(ChartBuildingTest, APieTakesEveryDataCellAndALegendLinePerRow) {
  CTableFrame& table = AddTable({{"a", "1"}, {"b", "1"}, {"c", "2"}});
  SelectCells(table, 0, 0, 2, 1);
  auto chart = Build(table, kChartPie, true);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->GetRect(), (CRect{100, 100, 950, 650}));
  const auto& pie = static_cast<const CPieChart&>(*chart->ChildAt(0));
  EXPECT_EQ(pie.label_mode(), kPieValueAndPercentLabels);
  ASSERT_EQ(pie.slices().size(), 3u);
  EXPECT_EQ(pie.slices()[2]->source_ref(), Ref("B3"));
  EXPECT_EQ(pie.Plan()[2].label, "2(50%)");
  EXPECT_EQ(Lines(*chart->ChildAt(2)), (std::vector<std::string>{"■ a", "■ b", "■ c"}));
  EXPECT_EQ(chart->ChildAt(2)->GetRect(), (CRect{590, 180, 840, 530}));

  // Without a title column: the table's first column, or numbers from 0.
  CTableFrame& numbers = AddTable({{"5", "1"}, {"6", "3"}});
  SelectCells(numbers, 0, 1, 1, 1);
  ui.answers = {Answer::No};
  auto numbered = Build(numbers, kChartPie, false);
  ASSERT_TRUE(numbered);
  EXPECT_EQ(Lines(*numbered->ChildAt(2)), (std::vector<std::string>{"■ 图例0", "■ 图例1"}));
}

// C1 holds the formula B1*2 and the text 6 it evaluates to. Both charts are added to the page,
// where the recalculation looks for charts that read the changed cells.
TEST_F(ChartBuildingTest, ChartsFollowTheirCellsInTheSameAction) {
  CTableFrame& table = AddTable({{"Jan", "3", "=B1*2"}, {"Feb", "7", "1"}});
  table.CellAt(0, 2)->Formula = "B1*2";
  SelectCells(table, 0, 0, 1, 2);
  CTablePage& page = *doc.SheetAt(0)->PageAt(0);
  table.CellAt(0, 2)->ReplaceText("6");
  auto* chart =
      static_cast<CTableChart*>(page.AddObject(nullptr, Build(table, kChartColumn, false)));
  auto* pie = static_cast<CTableChart*>(page.AddObject(nullptr, Build(table, kChartPie, false)));
  const CAxis& plot = PlotOf(*chart);
  const CRect before = plot.series()[0][1]->GetRect();

  // A typed value: the element reading it takes it and the plot is laid out again.
  table.CellAt(1, 1)->ReplaceText("24");
  CTableCell* typed[] = {table.CellAt(1, 1)};
  RecalculationOf(doc).CellsChanged(typed, ui, nullptr);
  EXPECT_EQ(plot.series()[0][1]->value(), 24);
  EXPECT_NE(plot.series()[0][1]->GetRect(), before);
  EXPECT_EQ(plot.value_labels(), "0|10|20|30|");
  EXPECT_EQ(static_cast<const CPieChart&>(*pie->ChildAt(0)).slices()[1]->value(), 24);

  // A recomputed formula cell reaches the chart through the dependency graph.
  table.CellAt(0, 1)->ReplaceText("10");
  CTableCell* source[] = {table.CellAt(0, 1)};
  RecalculationOf(doc).CellsChanged(source, ui, nullptr);
  EXPECT_EQ(plot.series()[1][0]->value(), 20);

  // A chart added later is found at the next action.
  auto* later = static_cast<CTableChart*>(page.AddObject(nullptr, Build(table, kChartLine, false)));
  table.CellAt(1, 2)->ReplaceText("9");
  CTableCell* third[] = {table.CellAt(1, 2)};
  RecalculationOf(doc).CellsChanged(third, ui, nullptr);
  EXPECT_EQ(PlotOf(*later).series()[1][1]->value(), 9);
  EXPECT_EQ(plot.series()[1][1]->value(), 9);
}

// The fuzz seed of the chart records is this document over three rows. Setting
// VANTRE_CHART_SEED_DIR writes it again after a change of the sample:
//   VANTRE_CHART_SEED_DIR=fuzz/corpus/charts build/tests/charts/vantre_charts_tests
TEST(ChartDocuments, EveryKindTravelsThroughTheNativeFileByteForByte) {
  // The document is written, compared byte for byte with the stored seed at VANTRE_CHART_SEED,
  // read back as eight charts and written again to the same bytes. When the environment variable
  // is set, the fresh bytes are first written into that directory.
  auto doc = MakeChartsDocument(3);
  const std::vector<uint8_t> written = WriteNativeDocument(*doc);
  if (const char* dir = std::getenv("VANTRE_CHART_SEED_DIR")) {
    int error = 0;
    ASSERT_TRUE(WriteFileAtomically(std::string(dir) + "/charts.qwd", written, error));
  }
  std::vector<uint8_t> seed;
  int error = 0;
  ASSERT_TRUE(ReadWholeFile(VANTRE_CHART_SEED, seed, error)) << VANTRE_CHART_SEED;
  EXPECT_EQ(seed, written);
  CVexaData read;
  ASSERT_TRUE(ReadNativeDocument(read, seed, "", false).ok());
  EXPECT_EQ(DocumentCharts(read).size(), 8u);
  EXPECT_EQ(WriteNativeDocument(read), seed);
}

}  // namespace
}  // namespace vantre
