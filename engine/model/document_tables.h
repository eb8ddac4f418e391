// The tables of a document as formulas see them: per work sheet, the tables on its pages and the
// tables carried by its body text, under the sheet's name.
#pragma once

#include <memory>
#include <vector>

#include "engine/table/table_formula_context.h"

namespace vantre {

class CTableFrame;
class CVexaData;

class DocumentTables {
 public:
  // Collects the tables of every sheet of `document`, which must outlive this object and keep its
  // tables while it is used.
  explicit DocumentTables(const CVexaData& document);

  const std::vector<const TableFormulaSheet*>& sheets() const { return sheet_views_; }
  // The tables of each sheet, in the order of sheets().
  const std::vector<std::vector<const CTableFrame*>>& tables() const { return tables_; }
  // The sheet holding `table`, or null.
  const TableFormulaSheet* SheetOf(const CTableFrame& table) const;
  // The context of formulas in the cells of `table`.
  TableFormulaContext ContextFor(const CTableFrame& table) const;

 private:
  std::vector<std::unique_ptr<TableFormulaSheet>> sheets_;
  std::vector<const TableFormulaSheet*> sheet_views_;
  std::vector<std::vector<const CTableFrame*>> tables_;
};

}  // namespace vantre
