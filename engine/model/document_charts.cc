/*
 * Connects charts to table cells. DocumentCharts gathers the charts, and ReferencedCell resolves a
 * reference text through the formula parser and DocumentTables. ChartLinks maps each cell to the
 * charts and references that read it. The caller checks IsCurrent and calls Build when charts or
 * points changed, then passes changed cells to CellsChanged, which pushes the new values and lays
 * out the affected charts again.
 */
#include "engine/model/document_charts.h"

#include <algorithm>

#include "engine/charts/table_chart.h"
#include "engine/formula/expression.h"
#include "engine/formula/numeric_text.h"
#include "engine/model/document_tables.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/object_view.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"

namespace vantre {

std::vector<CTableChart*> DocumentCharts(const CVexaData& document) {
  std::vector<CTableChart*> charts;
  for (const auto& sheet : document.sheets()) {
    for (const auto& page : sheet->pages()) {
      // Only objects placed on pages are searched; the inline objects of body text are not.
      for (const auto& object : page->objects()) {
        if (auto* chart = DynamicCast<CTableChart>(object.get())) charts.push_back(chart);
      }
    }
  }
  return charts;
}

const CTableCell* ReferencedCell(const DocumentTables& tables, std::string_view reference) {
  // A "]" inside the reference would close the bracket early and let the parser read something
  // else, so it is refused up front.
  if (reference.empty() || reference.find(']') != std::string_view::npos) return nullptr;
  // The reference is read as the formula language reads a bracketed reference, so that charts and
  // formulas find the same cell.
  CExpression expression;
  std::string bracketed;
  bracketed.reserve(reference.size() + 2);
  bracketed.push_back('[');
  bracketed.append(reference);
  bracketed.push_back(']');
  // Any parse result other than -1 is refused. After that, exactly one reference is required; it
  // must name a sheet and a table and cover a single cell, so a range or an unqualified reference
  // gives null.
  if (expression.Parse(bracketed) != -1) return nullptr;
  const std::vector<FormulaReference> found = expression.References();
  if (found.size() != 1 || found.front().sheet.empty() || found.front().table.empty() ||
      found.front().range.first != found.front().range.last) {
    return nullptr;
  }
  const FormulaReference& target = found.front();
  // The context has no current table or sheet, so only the names in the reference locate the
  // target.
  const TableFormulaContext context(nullptr, nullptr, tables.sheets());
  const FormulaSheet* sheet = context.FindSheet(target.sheet);
  if (!sheet) return nullptr;
  const auto* table = static_cast<const TableFormula*>(context.FindTable(sheet, target.table));
  if (!table) return nullptr;
  return table->table().CellAt(target.range.first.row, target.range.first.column);
}

double ChartValueOfCell(const CTableCell& cell) {
  return NumericTextValue(cell.RawText()).value_or(0);
}

double DocumentCellSource::ValueOf(std::string_view reference) const {
  if (const CTableCell* cell = ReferencedCell(tables_, reference)) return ChartValueOfCell(*cell);
  // Text that names no cell is read as a number itself, so "12.5" gives 12.5 and anything else
  // gives 0.
  return NumericTextValue(reference).value_or(0);
}

bool ChartLinks::IsCurrent(std::span<CTableChart* const> charts) const {
  if (charts.size() != charts_.size()) return false;
  for (size_t i = 0; i < charts.size(); ++i) {
    // Charts must match one for one and in order, each with the points stamp taken at Build; a
    // reordered list or an edited point means the links must be rebuilt.
    if (charts[i] != charts_[i].first || charts[i]->PointsStamp() != charts_[i].second)
      return false;
  }
  return true;
}

void ChartLinks::Build(std::vector<CTableChart*> charts, const DocumentTables& tables) {
  charts_.clear();
  links_.clear();
  for (CTableChart* chart : charts) {
    charts_.emplace_back(chart, chart->PointsStamp());
    chart->ForEachReference([&](const std::string& reference) {
      const CTableCell* cell = ReferencedCell(tables, reference);
      // References that resolve to no cell are dropped. A chart that reads one cell twice through
      // the same reference gets one link, while two different references to that cell stay two
      // links.
      if (!cell) return;
      std::vector<Link>& readers = links_[cell];
      const bool known = std::any_of(readers.begin(), readers.end(), [&](const Link& link) {
        return link.chart == chart && link.reference == reference;
      });
      if (!known) readers.push_back(Link{chart, reference});
    });
  }
}

int ChartLinks::CellsChanged(std::span<const CTableCell* const> cells, FontMetrics& metrics,
                             ObjectView* view) const {
  std::vector<CTableChart*> changed;
  for (const CTableCell* cell : cells) {
    const auto at = links_.find(cell);
    if (at == links_.end()) continue;
    // The value is read once per cell. A chart is laid out and redrawn only when CellChanged
    // reports a change, and only once however many of its cells changed; the count returned is of
    // these distinct charts.
    const double value = ChartValueOfCell(*cell);
    for (const Link& link : at->second) {
      if (link.chart->CellChanged(link.reference, value) &&
          std::find(changed.begin(), changed.end(), link.chart) == changed.end()) {
        changed.push_back(link.chart);
      }
    }
  }
  for (CTableChart* chart : changed) {
    chart->LayoutPlots(metrics);
    if (view) chart->Invalidate(view);
  }
  return static_cast<int>(changed.size());
}

}  // namespace vantre
