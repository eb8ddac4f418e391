/*
 * Connects tables to the formula engine. TableFormula serves a table's cells as raw texts and can
 * keep a grid of their numbers, which KeptNumbers builds lazily, KeepNumbers drops and CellChanged
 * patches, so an edit shows in the grid only after CellChanged. TableFormulaSheet holds a named
 * group of tables, and TableFormulaContext resolves sheet and table names for one formula.
 * CalculateCell evaluates a cell's formula and writes the result back into it.
 */
#include "engine/table/table_formula_context.h"

#include <algorithm>

#include "engine/formula/cell_attrib.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_cell.h"
#include "engine/formula/numeric_text.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// ASCII letters fold to upper case, so "Sheet1" equals "SHEET1". A byte from 0x81 up starts a GBK
// double-byte character, and that pair must match exactly, since its second byte may look like a
// letter.
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // GBK trail bytes may be letters; compare a double-byte character exactly.
    if (x >= 0x81 && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TableFormula::CellRawText(int row, int column) const {
  const CTableCell* cell = table_.CellAt(row, column);
  if (!cell) return std::nullopt;
  return cell->RawText();
}

int TableFormula::RowCount() const { return table_.RowCount(); }
int TableFormula::ColumnCount() const { return table_.ColumnCount(); }

void TableFormula::KeepNumbers(bool keep) const {
  keep_ = keep;
  built_ = false;
  grid_ = {};
  position_of_.clear();
}

void TableFormula::CellChanged(const CTableCell& cell) const {
  if (!built_) return;
  auto at = position_of_.find(&cell);
  if (at == position_of_.end()) return;
  // Text that is not a number counts as 0. Running sums in the cell's column that start at or
  // above its row keep only the entries before it: a key (2, 3) with ten sums keeps four after a
  // change at row 7.
  grid_.values[at->second] = FormulaNumberOfText(cell.RawText()).value_or(0.0);
  const int row = static_cast<int>(at->second / grid_.columns);
  const int column = static_cast<int>(at->second % grid_.columns);
  for (auto& [key, sums] : grid_.running_sums) {
    if (key.first == column && key.second <= row)
      sums.resize(std::min(sums.size(), static_cast<size_t>(row - key.second)));
  }
}

const CellNumberGrid* TableFormula::KeptNumbers() const {
  if (!keep_) return nullptr;
  if (!built_) {
    const int rows = table_.RowCount(), columns = table_.ColumnCount();
    grid_.columns = columns;
    // Negative counts give an empty grid. Positions run row by row as r * columns + c, and
    // `present` marks the positions that hold a cell.
    const size_t size = static_cast<size_t>(std::max(rows, 0)) * std::max(columns, 0);
    grid_.values.assign(size, 0.0);
    grid_.present.assign(size, 0);
    position_of_.clear();
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const CTableCell* cell = table_.CellAt(r, c);
        if (!cell) continue;
        const size_t at = static_cast<size_t>(r) * columns + c;
        grid_.present[at] = 1;
        grid_.values[at] = FormulaNumberOfText(cell->RawText()).value_or(0.0);
        // emplace keeps the first position found, so a cell returned at several positions maps to
        // the first in row order.
        position_of_.emplace(cell, at);
      }
    }
    built_ = true;
  }
  return &grid_;
}

TableFormulaSheet::TableFormulaSheet(std::string name,
                                     const std::vector<const CTableFrame*>& tables)
    : name_(std::move(name)) {
  // Null tables are skipped. The vector is not changed after this, so the pointers that FormulaOf
  // and Find return live as long as the sheet.
  tables_.reserve(tables.size());
  for (const CTableFrame* table : tables) {
    if (table) tables_.emplace_back(*table);
  }
}

const TableFormula* TableFormulaSheet::FormulaOf(const CTableFrame& table) const {
  for (const TableFormula& formula : tables_) {
    if (&formula.table() == &table) return &formula;
  }
  return nullptr;
}

const FormulaTable* TableFormulaSheet::Find(std::string_view name) const {
  for (const TableFormula& table : tables_) {
    if (SameNameIgnoringAsciiCase(table.table().TableName(), name)) return &table;
  }
  return nullptr;
}

TableFormulaContext::TableFormulaContext(const CTableFrame* table,
                                         const TableFormulaSheet* ownSheet,
                                         const std::vector<const TableFormulaSheet*>& sheets)
    : own_sheet_(ownSheet), sheets_(sheets) {
  if (!table) return;
  // A table in the own sheet shares that sheet's TableFormula and its kept numbers; any other
  // table gets a private one, and a null table gets neither.
  shared_current_ = ownSheet ? ownSheet->FormulaOf(*table) : nullptr;
  if (!shared_current_) own_current_.emplace(*table);
}

const FormulaSheet* TableFormulaContext::FindSheet(std::string_view name) const {
  for (const TableFormulaSheet* sheet : sheets_) {
    if (sheet && SameNameIgnoringAsciiCase(sheet->name(), name)) return sheet;
  }
  return nullptr;
}

const FormulaTable* TableFormulaContext::FindTable(const FormulaSheet* sheet,
                                                   std::string_view name) const {
  // A null sheet means the own sheet. A given sheet is taken to be a TableFormulaSheet, as
  // FindSheet returns.
  const auto* target = sheet ? static_cast<const TableFormulaSheet*>(sheet) : own_sheet_;
  if (!target) {
    // Without a sheet the formula's own table is the only one known.
    if (own_current_ && SameNameIgnoringAsciiCase(own_current_->table().TableName(), name))
      return &*own_current_;
    return nullptr;
  }
  return target->Find(name);
}

namespace {

// Replaces the cell's text by `text`. A cell already showing exactly that text in one run keeps its
// run and row as they are: most results of a recalculation are the ones the cells already show.
void ShowResultText(CTableCell& cell, const std::string& text) {
  if (cell.RowCount() == 1 && cell.RowAt(0)->runs().size() == 1 && cell.GetText() == text) return;
  cell.ReplaceText(text);
}

// Puts the outcome of the cell's formula into the cell.
bool PutFormulaResult(CTableCell& cell, bool calculated, const FormulaValue& value) {
  if (!calculated) {
    // A failed formula must not leave an earlier result standing as if it were current.
    cell.ReplaceText("");
    return false;
  }
  CCell_Attrib* format = cell.value_format();
  const std::string result = FormulaResultText(value, format != nullptr);
  // The format reads a formula cell's source from its raw value, so the unhidden result goes there.
  if (format) format->SetRawValue(result);
  // With hideZero set, a result of exactly "0" shows as an empty cell, while the raw value still
  // holds "0".
  ShowResultText(cell, cell.hideZero != 0 && result == "0" ? std::string() : result);
  if (format) format->Apply(&cell);
  return true;
}

}  // namespace

bool CalculateCell(CTableCell& cell, const FormulaContext& context) {
  // A cell with no formula counts as calculated and is left alone; a leading "=" is dropped before
  // parsing.
  if (cell.Formula.empty()) return true;
  std::string_view formula = cell.Formula;
  if (formula.front() == '=') formula.remove_prefix(1);
  CExpression expression(&context);
  FormulaValue value;
  const bool calculated = expression.Calculate(formula, value) != 0;
  return PutFormulaResult(cell, calculated, value);
}

bool CalculateCell(CTableCell& cell, const FormulaContext& context, CExpression& parsed) {
  // The context is set for this one calculation only and then cleared, so the reused expression
  // keeps no pointer to it.
  parsed.SetContext(&context);
  FormulaValue value;
  const bool calculated = parsed.CalculateParsed(value) != 0;
  parsed.SetContext(nullptr);
  return PutFormulaResult(cell, calculated, value);
}

}  // namespace vantre
