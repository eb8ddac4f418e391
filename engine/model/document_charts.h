// The charts of a document and the cells they read. A chart point names its cell by a qualified
// reference; here references are resolved to the cells of the document's tables, so that a change
// of a cell reaches exactly the charts reading it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/charts/chart_cells.h"

namespace vantre {

class CTableCell;
class CTableChart;
class CVexaData;
class DocumentTables;
class FontMetrics;
class ObjectView;

// The chart frames placed on the pages of every sheet, in sheet, page and drawing order.
std::vector<CTableChart*> DocumentCharts(const CVexaData& document);

// The cell a qualified reference ("SHEET@TABLE@A1") names among `tables`, or null.
const CTableCell* ReferencedCell(const DocumentTables& tables, std::string_view reference);
// The value a chart shows for `cell`: its numeric text, else 0.
double ChartValueOfCell(const CTableCell& cell);

// Chart values read from the document's tables; a plain number text reads as that number.
class DocumentCellSource : public ChartCellSource {
 public:
  explicit DocumentCellSource(const DocumentTables& tables) : tables_(tables) {}
  double ValueOf(std::string_view reference) const override;

 private:
  const DocumentTables& tables_;
};

// Which charts read which cells: made with the recalculation graph and kept while the charts and
// their points stay the same.
class ChartLinks {
 public:
  // Whether `charts` are the charts (and points) the links were made from.
  bool IsCurrent(std::span<CTableChart* const> charts) const;
  void Build(std::vector<CTableChart*> charts, const DocumentTables& tables);
  // Every chart reading one of `cells` takes the cells' values, lays out again and is redrawn in
  // `view` when one is given. Answers how many charts changed.
  int CellsChanged(std::span<const CTableCell* const> cells, FontMetrics& metrics,
                   ObjectView* view) const;
  size_t LinkCount() const { return links_.size(); }

 private:
  struct Link {
    CTableChart* chart;
    std::string reference;
  };
  std::vector<std::pair<CTableChart*, uint64_t>> charts_;
  std::unordered_map<const CTableCell*, std::vector<Link>> links_;
};

}  // namespace vantre
