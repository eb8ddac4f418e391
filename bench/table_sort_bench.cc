// Sorting a table of 10,000 rows by a numeric column and by a text column; each run sorts the other
// way round from the last one, so every run really moves the rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/table/table_frame.h"
#include "engine/table/table_sort.h"

namespace vantre {
namespace {

void BM_SortTenThousandRows(benchmark::State& state) {
  constexpr int kRows = 10000;
  CTableFrame table(CRect{0, 0, 600, kRows * 20}, kRows, 3);
  unsigned seed = 12345;
  for (int r = 0; r < kRows; ++r) {
    seed = seed * 1103515245u + 12345u;
    table.CellAt(r, 0)->ReplaceText("row " + std::to_string(r));
    table.CellAt(r, 1)->ReplaceText(std::to_string(seed % 100000) + "." + std::to_string(r % 100));
    table.CellAt(r, 2)->ReplaceText(std::string(1, static_cast<char>('a' + seed % 26)) + "name");
  }
  SortOptions options;
  options.numeric = state.range(0) == 0;
  options.keys = {options.numeric ? 1 : 2, -1, -1};
  for (auto _ : state) {
    options.descending[0] = !options.descending[0];
    if (SortTable(table, options) != SortOutcome::kSorted) {
      state.SkipWithError("the table did not sort");
      break;
    }
  }
}
BENCHMARK(BM_SortTenThousandRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
