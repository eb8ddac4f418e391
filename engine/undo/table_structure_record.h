// Undo of a change to a table's structure (rows and columns inserted or deleted, cells merged or
// split, lines moved). The record keeps the cells themselves rather than copies: it remembers which
// cells the table held and where, and keeps the cells the change took out alive. Undoing puts the
// very same cells back, so the other records that name a cell (its typed text, its formula) still
// find it, and no record is ever left holding a cell that was freed.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CTableCell;
class CTableFrame;

class TableStructureRecord : public UndoRecord {
 public:
  // The table as it is now: make it before the change.
  explicit TableStructureRecord(CTableFrame& table);
  ~TableStructureRecord() override;

  // The cells the change took out of the table, kept for the undo.
  void KeepRemoved(std::vector<std::unique_ptr<CTableCell>> cells);

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  // The table holds the same cells at the same places as when the record was made.
  bool IsEmpty() const override;

 private:
  struct Placed {
    CTableCell* cell;
    CRect rect;
  };

  bool Live(UndoView& view) const;

  CTableFrame* table_;
  std::vector<Placed> layout_;
  CTableCell* active_ = nullptr;
  std::vector<CTableCell*> selected_;
  // Cells of the remembered layout that are not in the table now.
  std::vector<std::unique_ptr<CTableCell>> kept_;
};

}  // namespace vantre
