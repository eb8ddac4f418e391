// Formulas over real tables: a table answers its cells' raw texts by (row, column) of its index,
// and a context finds tables by name on the formula's own sheet or on named sheets.
#pragma once

#include <string>
#include <string_view>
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

 private:
  const CTableFrame& table_;
};

// A work sheet as formulas see it: its name and its tables.
class TableFormulaSheet : public FormulaSheet {
 public:
  TableFormulaSheet(std::string name, const std::vector<const CTableFrame*>& tables);
  const std::string& name() const { return name_; }
  // The table whose TableName equals `name`, ASCII letters without case; null when none.
  const FormulaTable* Find(std::string_view name) const;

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

  const FormulaTable* CurrentTable() const override { return current_ ? &*current_ : nullptr; }
  const FormulaSheet* FindSheet(std::string_view name) const override;
  const FormulaTable* FindTable(const FormulaSheet* sheet, std::string_view name) const override;

 private:
  std::optional<TableFormula> current_;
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
