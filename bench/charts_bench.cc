// A chart over 10,000 cells (100 series of 100 categories, made from a table by columns): laid out
// and painted as the view paints it at 100 % on a raster canvas, and brought up to date after one
// cell of its range is typed, through the recalculation that carries the change to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/base/ui_services.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_builder.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_tables.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/view_core/page_arrangement.h"
#include "platform/font_faces.h"
#include "platform/qt_canvas.h"
#include "platform/qt_font_metrics.h"
#include "tests/support/chart_documents.h"

namespace vantre {
namespace {

constexpr int kCategories = 100;
constexpr int kSeries = 100;

struct ChartDocument {
  std::unique_ptr<CVexaData> doc = std::make_unique<CVexaData>();
  CTableFrame* table = nullptr;
  CTableChart* chart = nullptr;
};

// A table of a title column and kSeries columns of numbers, and a column chart of all of it.
ChartDocument MakeChartDocument(FontMetrics& metrics) {
  ChartDocument made;
  CTablePage& page = *made.doc->SheetAt(0)->PageAt(0);
  auto table = std::make_unique<CTableFrame>(CRect{0, 0, 100 * (kSeries + 1), 40 * kCategories},
                                             kCategories, kSeries + 1);
  made.table = static_cast<CTableFrame*>(page.AddObject(nullptr, std::move(table)));
  for (int r = 0; r < kCategories; ++r) {
    std::string title = "C";
    title += std::to_string(r);
    made.table->CellAt(r, 0)->ReplaceText(title);
    for (int c = 1; c <= kSeries; ++c)
      made.table->CellAt(r, c)->ReplaceText(std::to_string((r * 31 + c * 17) % 97));
  }
  samples::SelectCells(*made.table, 0, 0, kCategories - 1, kSeries);
  SilentUi ui;
  const DocumentTables tables(*made.doc);
  const DocumentCellSource source(tables);
  auto chart = BuildChart(*made.table, made.doc->SheetAt(0)->SheetName, ChartRequest{1, false},
                          source, ui, metrics, nullptr);
  // A chart as large as the page, so that every bar has room.
  chart->SetRect(0, 0, 2000, 1400);
  made.chart = static_cast<CTableChart*>(page.AddObject(nullptr, std::move(chart)));
  return made;
}

// Argument: whether every element shows its value above it (as a new chart's elements do).
void BM_LayOutAndPaintChart(benchmark::State& state) {
  QtFontMetrics metrics;
  ChartDocument made = MakeChartDocument(metrics);
  for (const auto& part : made.chart->children()) {
    if (auto* plot = DynamicCast<CAxis>(part.get())) plot->SetValueFlags(state.range(0));
  }
  const int width = 2000 * kViewDpi / 254 + 8;
  const int height = 1400 * kViewDpi / 254 + 8;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    made.chart->LayoutPlots(metrics);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(&painter, kViewDpi, false);
    PaintContext pc(canvas);
    made.chart->Draw(pc);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["cells"] = kCategories * kSeries;
}
BENCHMARK(BM_LayOutAndPaintChart)
    ->ArgName("value_labels")
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One typed value a turn, alternating so that every turn changes the cell.
void BM_ChangeOneCellOfTheChart(benchmark::State& state) {
  QtFontMetrics metrics;
  ChartDocument made = MakeChartDocument(metrics);
  SilentUi ui;
  Recalculation& recalculation = RecalculationOf(*made.doc);
  CTableCell* cell = made.table->CellAt(kCategories / 2, kSeries / 2);
  CTableCell* const changed[] = {cell};
  recalculation.CellsChanged(changed, ui, nullptr);  // the graph and the chart links are made once
  int turn = 0;
  for (auto _ : state) {
    cell->ReplaceText(std::to_string(++turn % 2 == 0 ? 250 : 5));
    recalculation.CellsChanged(changed, ui, nullptr);
    benchmark::DoNotOptimize(made.chart);
  }
}
BENCHMARK(BM_ChangeOneCellOfTheChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre

// Fonts and Qt's raster painter need a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vantre::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
