/*
 * Builds a one-page document with a three-column table and eight charts made from it, and finds or
 * selects cells of that table. MakeChartsDocument fills the table, selects all of it with
 * SelectCells, then calls BuildChart once for each kind in kChartKinds and lays the results out in
 * a two-column grid below the table.
 */
#include "tests/support/chart_documents.h"

#include <string>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/charts/chart_builder.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_tables.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"

namespace vantre::samples {

namespace {

// Kinds 0 to 6 and 8, the pie of the header's description: eight charts in all.
constexpr int kChartKinds[] = {0, 1, 2, 3, 4, 5, 6, 8};

}  // namespace

void SelectCells(CTableFrame& table, int r0, int c0, int r1, int c1) {
  table.selectedCells.clear();
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // Cells are added row by row; a null from CellAt is skipped, and an empty range (r0 > r1 or
      // c0 > c1) leaves the selection empty.
      if (CTableCell* cell = table.CellAt(r, c)) table.selectedCells.push_back(cell);
    }
  }
}

CTableFrame& ChartsDocumentTable(CVexaData& doc) {
  for (const auto& object : doc.SheetAt(0)->PageAt(0)->objects()) {
    if (auto* table = DynamicCast<CTableFrame>(object.get())) return *table;
  }
  throw std::logic_error("no table");
}

std::unique_ptr<CVexaData> MakeChartsDocument(int rows) {
  auto doc = std::make_unique<CVexaData>();
  CTablePage& page = *doc->SheetAt(0)->PageAt(0);
  auto made = std::make_unique<CTableFrame>(CRect{200, 200, 500, 200 + 60 * rows}, rows, 3);
  auto& table = *static_cast<CTableFrame*>(page.AddObject(nullptr, std::move(made)));
  for (int r = 0; r < rows; ++r) {
    std::string month = std::to_string(r + 1);
    month += "月";
    table.CellAt(r, 0)->ReplaceText(Utf8ToGbk(month));
    // Column B is 3 + (7r mod 11) and column C is 12 - (5r mod 9); for the default four rows that
    // gives 3, 10, 6, 13 and 12, 7, 11, 6.
    table.CellAt(r, 1)->ReplaceText(std::to_string(3 + (r * 7) % 11));
    table.CellAt(r, 2)->ReplaceText(std::to_string(12 - (r * 5) % 9));
  }
  SelectCells(table, 0, 0, rows - 1, 2);
  SilentUi ui;
  FixedFontMetrics metrics;
  const DocumentTables tables(*doc);
  const DocumentCellSource source(tables);
  HeadlessTextHost host(*doc, metrics);
  const std::string sheet = doc->SheetAt(0)->SheetName;
  int placed = 0;
  for (int kind : kChartKinds) {
    std::unique_ptr<CTableChart> chart =
        BuildChart(table, sheet, ChartRequest{kind, false}, source, ui, metrics, &host);
    const CRect r = chart->GetRect();
    // Two columns of charts below the table.
    chart->SetRect(r.Offset(-200 + 50 + 1000 * (placed % 2), 200 + 600 * (placed / 2)));
    std::string name = "Chart";
    name += std::to_string(++placed);
    chart->SetObjectName(name);
    page.AddObject(nullptr, std::move(chart));
  }
  // The table and the charts, as reading counts them.
  doc->SheetAt(0)->ObjectCounter = placed + 1;
  return doc;
}

}  // namespace vantre::samples
