// What a formula reads from the document around it. The table model implements these interfaces;
// formulas only know tables as grids of raw cell texts and work sheets as named groups of tables.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ui_services.h"

namespace vantre {

// The numbers of every position of a table, row after row: the raw text's value (0 for a text that
// is not numeric), and `present` 0 where no cell starts.
struct CellNumberGrid {
  int columns = 0;
  std::vector<double> values;
  std::vector<uint8_t> present;
  // Sums down a column from a first row, keyed (column, first row), as a sum starting from 0 meets
  // them one position after the other: entry k holds the sum over the first k + 1 positions.
  // Running totals then cost one step each instead of their whole range. Whoever changes a number
  // cuts the sums of its column back to the rows above it.
  mutable std::map<std::pair<int, int>, std::vector<double>> running_sums;
};

class FormulaTable {
 public:
  virtual ~FormulaTable() = default;
  // The raw text of the cell whose top-left corner lies exactly at (row, column): the value
  // format's raw value while it holds one, else the displayed text. Nothing when no cell starts
  // there.
  virtual std::optional<std::string> CellRawText(int row, int column) const = 0;
  // Rows and columns of the table's index; positions beyond them hold no cell.
  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  // The numbers of all positions when the table keeps them at hand during a recalculation, so that
  // long ranges need not read every cell's text again for every formula; null otherwise.
  virtual const CellNumberGrid* KeptNumbers() const { return nullptr; }
};

// A work sheet; formulas only pass it back to FormulaContext::FindTable.
class FormulaSheet {
 public:
  virtual ~FormulaSheet() = default;
};

class FormulaContext {
 public:
  virtual ~FormulaContext() = default;

  // The table of the formula's cell: unqualified references read it. May be null (no table).
  virtual const FormulaTable* CurrentTable() const = 0;
  // The work sheet called `name` in the document, or null.
  virtual const FormulaSheet* FindSheet(std::string_view name) const = 0;
  // The table whose TableName is `name` on `sheet` (null: the formula's own sheet), or null. Names
  // come as the formula spells them; implementations compare ASCII letters without case.
  virtual const FormulaTable* FindTable(const FormulaSheet* sheet, std::string_view name) const = 0;

  // The component's variable table; `upperName` is upper-case.
  virtual std::optional<std::string> Variable(std::string_view upperName) const;
  // Messages of evaluation ("工作表(%s)不存在!" and the like), GBK.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) const;
  // The local date and time the date functions read.
  virtual std::tm LocalTime() const;
  // TOTALPAGENUM and CURPAGEINDEX.
  virtual double TotalPageNumber() const { return 0; }
  virtual double CurrentPageNumber() const { return 0; }
  // GETSUBFIELDVALUE: the component's current record filter, and the host's answer to a request.
  virtual std::string RecordFilter() const { return {}; }
  virtual std::string RequestFieldValue(std::string_view request) const;
};

}  // namespace vantre
