#include "engine/table/table_formula_context.h"

#include "engine/formula/cell_attrib.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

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

TableFormulaSheet::TableFormulaSheet(std::string name,
                                     const std::vector<const CTableFrame*>& tables)
    : name_(std::move(name)) {
  tables_.reserve(tables.size());
  for (const CTableFrame* table : tables) {
    if (table) tables_.emplace_back(*table);
  }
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
  if (table) current_.emplace(*table);
}

const FormulaSheet* TableFormulaContext::FindSheet(std::string_view name) const {
  for (const TableFormulaSheet* sheet : sheets_) {
    if (sheet && SameNameIgnoringAsciiCase(sheet->name(), name)) return sheet;
  }
  return nullptr;
}

const FormulaTable* TableFormulaContext::FindTable(const FormulaSheet* sheet,
                                                   std::string_view name) const {
  const auto* target = sheet ? static_cast<const TableFormulaSheet*>(sheet) : own_sheet_;
  if (!target) {
    // Without a sheet the formula's own table is the only one known.
    if (current_ && SameNameIgnoringAsciiCase(current_->table().TableName(), name))
      return &*current_;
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
  ShowResultText(cell, cell.hideZero != 0 && result == "0" ? std::string() : result);
  if (format) format->Apply(&cell);
  return true;
}

}  // namespace

bool CalculateCell(CTableCell& cell, const FormulaContext& context) {
  if (cell.Formula.empty()) return true;
  std::string_view formula = cell.Formula;
  if (formula.front() == '=') formula.remove_prefix(1);
  CExpression expression(&context);
  FormulaValue value;
  const bool calculated = expression.Calculate(formula, value) != 0;
  return PutFormulaResult(cell, calculated, value);
}

bool CalculateCell(CTableCell& cell, const FormulaContext& context, CExpression& parsed) {
  parsed.SetContext(&context);
  FormulaValue value;
  const bool calculated = parsed.CalculateParsed(value) != 0;
  parsed.SetContext(nullptr);
  return PutFormulaResult(cell, calculated, value);
}

}  // namespace vantre
