// Charts made from the selected cells of a table: a frame holding the plot (or pie) over the
// selection's numbers, a title and a legend, every point naming its cell so that the chart follows
// the table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vantre {

class CTableChart;
class CTableFrame;
class ChartCellSource;
class FontMetrics;
class TextHost;
class UiServices;

struct ChartRequest {
  int32_t kind = 1;     // 0-6 a category chart, 8 a pie (7, the custom kind, also makes a pie)
  bool by_rows = true;  // series are rows (else columns)
};

// Builds the chart of `table`'s selection on the sheet called `sheetName`. The user is told when
// nothing suitable is selected and asked whether the first row or column holds the titles when the
// selection has none; null when no chart results. `host` lays out the title and legend when given.
std::unique_ptr<CTableChart> BuildChart(const CTableFrame& table, std::string_view sheetName,
                                        const ChartRequest& request, const ChartCellSource& source,
                                        UiServices& ui, FontMetrics& metrics, TextHost* host);

// The title and legend text boxes of a chart: the title centred in bold, the legend one line per
// series, each starting with a "■" in the series colour. The legend grows downward when its lines
// need more room.
void AddChartTitle(CTableChart& chart, std::string_view text, TextHost* host);
void AddChartLegend(CTableChart& chart, int lastIndex, std::string_view text, TextHost* host);

}  // namespace vantre
