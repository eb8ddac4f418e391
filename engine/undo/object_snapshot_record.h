// Undo of a change to whole objects (a handle dragged over a polyline's point or a group's
// children, a property sheet): the record keeps a copy of each object as it was and gives it back
// to the same object, whose address other records hold.
#pragma once

#include <memory>
#include <vector>

#include "engine/undo/undo_manager.h"

namespace vantre {

class ObjectSnapshotRecord : public UndoRecord {
 public:
  // Copies of `objects` as they are now: make it before the change.
  explicit ObjectSnapshotRecord(const std::vector<CBasicObj*>& objects);

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  // No object, or every object stores exactly what its copy stores.
  bool IsEmpty() const override;

 private:
  bool Live(UndoView& view) const;

  std::vector<std::unique_ptr<CBasicObj>> copies_;
};

}  // namespace vantre
