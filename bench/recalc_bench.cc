// Recalculation of formula tables and the cost of a page holding a large table: a full
// recalculation of a 100 x 100 table whose cells read their neighbours and of 5,000 running totals,
// a change at the head and at the tail of a 10,000-cell chain (only dependents are recomputed),
// graph builds on their own (also for a column of 10,000 running totals), and loading, laying out
// and drawing a page with a 2,000-cell table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/formula/cell_name.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"
#include "engine/table/table_frame.h"

namespace vantre {
namespace {

// A document whose first page holds one `rows` x `columns` table of small cells.
std::unique_ptr<CVexaData> TableDocument(int rows, int columns, CTableFrame*& table) {
  auto doc = std::make_unique<CVexaData>();
  auto grid = std::make_unique<CTableFrame>(CRect{100, 100, 100 + columns * 20, 100 + rows * 14},
                                            rows, columns);
  table =
      static_cast<CTableFrame*>(doc->SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(grid)));
  return doc;
}

std::string Name(int row, int column) { return CellName({row, column}); }

// Every cell but A1 reads the cell to its left and the one above (those that exist). Inner cells
// take the mean of the two, so that values stay of everyday size instead of growing to 60 digits.
std::unique_ptr<CVexaData> NeighbourTable(CTableFrame*& table) {
  auto doc = TableDocument(100, 100, table);
  table->CellAt(0, 0)->ReplaceText("1.5");
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      if (r == 0 && c == 0) continue;
      std::string& formula = table->CellAt(r, c)->Formula;
      if (r == 0 || c == 0) {
        formula.append("=").append(r == 0 ? Name(r, c - 1) : Name(r - 1, c)).append("+1");
      } else {
        formula.append("=(")
            .append(Name(r, c - 1))
            .append("+")
            .append(Name(r - 1, c))
            .append(")/2");
      }
    }
  }
  return doc;
}

// A1 holds a number; every cell below adds one to the cell above it.
std::unique_ptr<CVexaData> ChainTable(int length, CTableFrame*& table) {
  auto doc = TableDocument(length, 1, table);
  table->CellAt(0, 0)->ReplaceText("0");
  for (int r = 1; r < length; ++r) table->CellAt(r, 0)->Formula = Name(r - 1, 0) + "+1";
  return doc;
}

void BM_RecalculateNeighbourTable(benchmark::State& state) {
  CTableFrame* table = nullptr;
  auto doc = NeighbourTable(table);
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(*doc);
  recalc.RecalculateAll(ui, nullptr);  // builds the graph
  for (auto _ : state) recalc.RecalculateAll(ui, nullptr);
  state.counters["evaluations"] = recalc.LastEvaluationCount();
}
BENCHMARK(BM_RecalculateNeighbourTable)->Unit(benchmark::kMillisecond);

// The graph of the same table built from nothing: every formula parsed, every edge entered.
void BM_BuildNeighbourGraph(benchmark::State& state) {
  CTableFrame* table = nullptr;
  auto doc = NeighbourTable(table);
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(*doc);
  CTableCell* const none[] = {table->CellAt(99, 99)};
  for (auto _ : state) {
    recalc.Invalidate();
    recalc.CellsChanged(none, ui, nullptr);
  }
}
BENCHMARK(BM_BuildNeighbourGraph)->Unit(benchmark::kMillisecond);

// The graph of a column of 10,000 running totals (B1 = SUM(A1:A1) ... B10000 = SUM(A1:A10000))
// built from nothing: long ranges read their column through segment nodes, so the graph grows with
// the rows times their logarithm, not with their square.
void BM_BuildRunningTotalsGraph(benchmark::State& state) {
  constexpr int kRows = 10000;
  CTableFrame* table = nullptr;
  auto doc = TableDocument(kRows, 2, table);
  for (int r = 0; r < kRows; ++r) {
    table->CellAt(r, 0)->ReplaceText("1");
    table->CellAt(r, 1)->Formula.append("SUM(A1:").append(Name(r, 0)).append(")");
  }
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(*doc);
  CTableCell* const last[] = {table->CellAt(kRows - 1, 1)};
  for (auto _ : state) {
    recalc.Invalidate();
    recalc.CellsChanged(last, ui, nullptr);
  }
}
BENCHMARK(BM_BuildRunningTotalsGraph)->Unit(benchmark::kMillisecond);

// A full recalculation of 5,000 running totals over a column of 10,000 numbers: every second row's
// total sums the column from A1 to its own row, so the ranges read 25 million positions in all.
void BM_RecalculateRunningTotals(benchmark::State& state) {
  constexpr int kRows = 10000;
  CTableFrame* table = nullptr;
  auto doc = TableDocument(kRows, 2, table);
  for (int r = 0; r < kRows; ++r) {
    table->CellAt(r, 0)->ReplaceText(std::to_string(r % 97) + ".25");
    if (r % 2 == 1) table->CellAt(r, 1)->Formula.append("=SUM(A1:").append(Name(r, 0)).append(")");
  }
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(*doc);
  recalc.RecalculateAll(ui, nullptr);  // builds the graph
  for (auto _ : state) recalc.RecalculateAll(ui, nullptr);
  state.counters["evaluations"] = recalc.LastEvaluationCount();
}
BENCHMARK(BM_RecalculateRunningTotals)->Unit(benchmark::kMillisecond);

// A changed cell of a 10,000-cell chain: argument 0 changes the head (9,999 dependents), 1 the cell
// before the tail (one dependent).
void BM_ChangeInChain(benchmark::State& state) {
  constexpr int kLength = 10000;
  CTableFrame* table = nullptr;
  auto doc = ChainTable(kLength, table);
  SilentUi ui;
  Recalculation& recalc = RecalculationOf(*doc);
  recalc.RecalculateAll(ui, nullptr);
  CTableCell* changed = state.range(0) == 0 ? table->CellAt(0, 0) : table->CellAt(kLength - 2, 0);
  changed->Formula.clear();
  CTableCell* const cells[] = {changed};
  recalc.CellsChanged(cells, ui, nullptr);  // the graph notices the cleared formula once
  int value = 0;
  for (auto _ : state) {
    changed->ReplaceText(std::to_string(++value % 7));
    recalc.CellsChanged(cells, ui, nullptr);
  }
  state.counters["evaluations"] = recalc.LastEvaluationCount();
}
BENCHMARK(BM_ChangeInChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 100 x 20 table of numbers and totals, read from native bytes, laid out and drawn as on screen.
void BM_LoadLayOutAndDrawTablePage(benchmark::State& state) {
  CTableFrame* table = nullptr;
  auto original = TableDocument(100, 20, table);
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < 20; ++c)
      table->CellAt(r, c)->ReplaceText(std::to_string(r * 20 + c) + ".5");
  }
  const std::vector<uint8_t> bytes = WriteNativeDocument(*original);
  FixedFontMetrics metrics;
  for (auto _ : state) {
    CVexaData doc;
    if (!ReadNativeDocument(doc, bytes, {}, false).ok()) {
      state.SkipWithError("the document did not read");
      break;
    }
    HeadlessTextHost host(doc, metrics);
    CTablePage& page = *doc.SheetAt(0)->PageAt(0);
    LayoutPage(host, page);
    for (const auto& object : page.objects()) {
      if (auto* loaded = DynamicCast<CTableFrame>(object.get())) loaded->LayoutCells(host);
    }
    RecordingCanvas canvas;
    PaintContext pc(canvas);
    pc.text_host = &host;
    pc.view = &host;
    page.Draw(pc);
    benchmark::DoNotOptimize(canvas.calls().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadLayOutAndDrawTablePage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
