// One row or one column of a table's index: the cells sharing a top edge (a row, ordered by left
// edge) or a left edge (a column, ordered by top edge). Its rectangle is the union of its cells.
#pragma once

#include <memory>
#include <vector>

#include "engine/objects/basic_obj.h"

namespace vantre {

class CTableCell;

class CTableRC : public CBasicObj {
  VANTRE_DECLARE_CLASS(CTableRC)

 public:
  CTableRC() = default;
  ~CTableRC() override;

  // The cells as an object array; the rectangle and key follow from the cells once the table
  // rebuilds its index. Reading keeps the cells here until the table takes them.
  void Serialize(CArchive& ar) override;

  // The cells read with the record, handed to the table that owns every cell.
  std::vector<std::unique_ptr<CTableCell>> TakeLoadedCells() { return std::move(loaded_); }

  // Cells of this row or column (the table owns them).
  std::vector<CTableCell*> cells;

 private:
  std::vector<std::unique_ptr<CTableCell>> loaded_;
};

}  // namespace vantre
