// Documents holding charts, for the chart tests, the benchmark and the fuzz seeds.
#pragma once

#include <memory>

namespace vantre {
class CTableFrame;
class CVexaData;
}  // namespace vantre

namespace vantre::samples {

// One page with a table (column A month names, columns B and C numbers over `rows` rows, all
// selected) and below it a chart of every kind made from it by columns: the seven category kinds
// 0-6 and a pie, each with its title and legend.
std::unique_ptr<CVexaData> MakeChartsDocument(int rows = 4);

// The table of a charts document.
CTableFrame& ChartsDocumentTable(CVexaData& doc);

// Selects rows [r0, r1] and columns [c0, c1] of `table`.
void SelectCells(CTableFrame& table, int r0, int c0, int r1, int c1);

}  // namespace vantre::samples
