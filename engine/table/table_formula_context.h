// Formulas over real tables: a table answers its cells' raw texts by (row, column) of its index,
// and a context finds tables by name on the formula's own sheet or on named sheets.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/formula/formula_context.h"

namespace vantre {

class CExpression;
class CTableCell;
class CTableFrame;

// A table as formulas read it.
class TableFormula : public FormulaTable {
 public:
  explicit TableFormula(const CTableFrame& table) : table_(table) {}
  std::optional<std::string> CellRawText(int row, int column) const override;
  int RowCount() const override;
  int ColumnCount() const override;
  const CTableFrame& table() const { return table_; }

  // A recalculation keeps the numbers of the positions at hand from the first long range it reads
  // until it ends: it changes cells only through their formulas and tells of each one it changed.
  // Kept numbers are not part of the table's value, so these work on a const table view.
  void KeepNumbers(bool keep) const;
  void CellChanged(const CTableCell& cell) const;
  const CellNumberGrid* KeptNumbers() const override;

 private:
  const CTableFrame& table_;
  mutable bool keep_ = false;
  mutable bool built_ = false;
  mutable CellNumberGrid grid_;
  mutable std::unordered_map<const CTableCell*, size_t> position_of_;
};

// A work sheet as formulas see it: its name and its tables.
class TableFormulaSheet : public FormulaSheet {
 public:
  TableFormulaSheet(std::string name, const std::vector<const CTableFrame*>& tables);
  const std::string& name() const { return name_; }
  // The table whose TableName equals `name`, ASCII letters without case; null when none.
  const FormulaTable* Find(std::string_view name) const;
  // The view of `table` among this sheet's tables, or null.
  const TableFormula* FormulaOf(const CTableFrame& table) const;

 private:
  std::string name_;
  std::vector<TableFormula> tables_;
};

// The context of one cell's formula: its table, its sheet and the other sheets of the document.
// The sheets must outlive the context.
class TableFormulaContext : public FormulaContext {
 public:
  TableFormulaContext(const CTableFrame* table, const TableFormulaSheet* ownSheet,
                      const std::vector<const TableFormulaSheet*>& sheets);

  const FormulaTable* CurrentTable() const override {
    return shared_current_ ? shared_current_ : own_current_ ? &*own_current_ : nullptr;
  }
  const FormulaSheet* FindSheet(std::string_view name) const override;
  const FormulaTable* FindTable(const FormulaSheet* sheet, std::string_view name) const override;

 private:
  // The own sheet's view of the table when it has one, so that numbers it keeps serve both the
  // table's own references and those naming it; else a view of its own.
  const TableFormula* shared_current_ = nullptr;
  std::optional<TableFormula> own_current_;
  const TableFormulaSheet* own_sheet_;
  std::vector<const TableFormulaSheet*> sheets_;
};

// Evaluates the formula of `cell` in `context` and puts its result into the cell: a failed formula
// (reported through the context) empties the cell; otherwise the value format, if any, receives the
// result as its raw value, the text becomes the result (empty for "0" with hideZero) and the format
// is applied. Answers whether the formula could be evaluated; a cell without formula is left alone.
bool CalculateCell(CTableCell& cell, const FormulaContext& context);
// The same for a cell whose formula was parsed into `parsed` before (its text without "=").
bool CalculateCell(CTableCell& cell, const FormulaContext& context, CExpression& parsed);

}  // namespace vantre
