// A row inserted into a table of 1,000 rows whose third column adds up the first two in every row,
// as the insert-row command does it: the undo step taken, the row made, and the formulas computed
// again (the graph is rebuilt, since every cell below the new row changed its name).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/ui_services.h"
#include "engine/formula/cell_name.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_structure.h"
#include "engine/undo/table_structure_record.h"

namespace vantre {
namespace {

constexpr int kRows = 1000;

void BM_InsertRowAndRecalculate(benchmark::State& state) {
  CVexaData doc;
  auto grid =
      std::make_unique<CTableFrame>(CRect{100, 100, 100 + 3 * 200, 100 + kRows * 14}, kRows, 3);
  auto* table =
      static_cast<CTableFrame*>(doc.SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(grid)));
  for (int r = 0; r < kRows; ++r) {
    table->CellAt(r, 0)->ReplaceText(std::to_string(r));
    table->CellAt(r, 1)->ReplaceText("2");
    std::string& formula = table->CellAt(r, 2)->Formula;
    formula.append("=").append(CellName({r, 0})).append("+").append(CellName({r, 1}));
  }
  Recalculation& recalculation = RecalculationOf(doc);
  recalculation.RecalculateAll(Ui(), nullptr);
  for (auto _ : state) {
    TableStructureRecord record(*table);
    InsertRowAfter(*table, kRows / 2, nullptr);
    recalculation.RecalculateAll(Ui(), nullptr);
    benchmark::DoNotOptimize(table->CellAt(kRows, 2)->GetText());
    state.PauseTiming();
    DeleteRow(*table, kRows / 2 + 1, nullptr);
    recalculation.RecalculateAll(Ui(), nullptr);
    state.ResumeTiming();
  }
  if (table->RowCount() != kRows) state.SkipWithError("the table did not keep its rows");
}
BENCHMARK(BM_InsertRowAndRecalculate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
