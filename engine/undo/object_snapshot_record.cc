/*
 * Undoes a change to whole objects by keeping a clone of each object and giving its state back
 * through RestoreFrom. Execute first builds an opposite record, which clones the present state,
 * and only then restores. That way undo and redo alternate between two snapshots. IsEmpty
 * serializes each object and its copy and compares the bytes.
 */
#include "engine/undo/object_snapshot_record.h"

#include "engine/model/table_page.h"
#include "engine/storage/archive.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {
namespace {

// The object's record, or nothing when it cannot be written.
std::vector<uint8_t> RecordOf(const CBasicObj& object) {
  // A write failure gives empty bytes. IsEmpty treats that as a difference, so the record is kept.
  try {
    CArchive ar;
    ar.WriteOwnedObject(&object);
    return ar.TakeBytes();
  } catch (const ArchiveError&) {
    return {};
  }
}

}  // namespace

ObjectSnapshotRecord::ObjectSnapshotRecord(const std::vector<CBasicObj*>& objects) {
  for (CBasicObj* o : objects) {
    // A null pointer, or an object whose Clone gives nothing, is skipped together with its
    // pointer. This keeps objects()[i] and copies_[i] paired.
    std::unique_ptr<CBasicObj> copy = o ? o->Clone() : nullptr;
    if (!copy) continue;
    AddObject(o);
    copies_.push_back(std::move(copy));
  }
}

bool ObjectSnapshotRecord::IsEmpty() const {
  // Any object that cannot be written, or whose bytes differ from its copy's, makes the record
  // non-empty.
  for (size_t i = 0; i < copies_.size(); ++i) {
    const std::vector<uint8_t> now = RecordOf(*objects()[i]);
    if (now.empty() || now != RecordOf(*copies_[i])) return false;
  }
  return true;
}

bool ObjectSnapshotRecord::Live(UndoView& view) const {
  for (const CBasicObj* o : objects()) {
    if (!SheetHoldsObject(view.Sheet(), o)) return false;
  }
  // An empty record is never live, so Prepare and Execute can read the first object.
  return !objects().empty();
}

bool ObjectSnapshotRecord::Prepare(UndoView& view) {
  if (!Live(view)) return false;
  // The top-level object's page is used because a child object may not have a page of its own.
  if (CTablePage* page = objects().front()->TopLevel()->page()) view.SetCurrentPage(page);
  return true;
}

bool ObjectSnapshotRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Live(view)) return false;
  const std::vector<CBasicObj*> objects = this->objects();
  // The opposite record is made before the loop, so it copies the objects as they are now.
  auto opposite = std::make_unique<ObjectSnapshotRecord>(objects);
  for (size_t i = 0; i < objects.size(); ++i) {
    CBasicObj* o = objects[i];
    o->Invalidate(&view);
    o->RestoreFrom(*copies_[i]);
    o->Invalidate(&view);
    if (o->round_type() != 0 && o->page()) view.RelayoutText(o->page());
  }
  view.SetModified();
  manager.Push(mode, std::move(opposite));
  view.ClearSelection();
  for (CBasicObj* o : objects) {
    // Only objects without a parent are selected again.
    if (!o->GetParent()) view.Select(o, true);
  }
  return true;
}

}  // namespace vantre
