/*
 * Checks whether a page object may be moved by hand and runs the arrow-key move and the delete
 * command on the view's selection. Both commands filter the selection against the sheet, change
 * the objects first and only then push a single undo record as a new action; when nothing
 * qualifies they push nothing and answer false.
 */
#include "engine/tools/selection_commands.h"

#include <memory>
#include <vector>

#include "engine/model/work_form.h"
#include "engine/text/sentence.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_move_record.h"
#include "engine/undo/object_presence.h"

namespace vantre {

bool FollowsText(const CBasicObj& object) {
  return dynamic_cast<const CSentence*>(object.GetParent()) != nullptr;
}

bool CanMoveObject(const ToolView& view, const CBasicObj& object) {
  if (object.GetLock() != 0 || view.IsReadOnlyProtected()) return false;
  const CBasicObj* parent = object.GetParent();
  return !parent || (!parent->IsTableCell() && !FollowsText(object));
}

bool MoveSelectionBy(ToolView& view, int32_t dx, int32_t dy) {
  const std::vector<CBasicObj*>& selection = view.Selection();
  if (selection.empty() || (dx == 0 && dy == 0)) return false;
  const CWorkForm& sheet = view.Sheet();
  // Only the current (first) object is tested here; any other selected object that follows text is
  // dropped below, because CanMoveObject also refuses it.
  if (!SheetHoldsObject(sheet, selection.front()) || FollowsText(*selection.front())) return false;
  std::vector<CBasicObj*> moving;
  for (CBasicObj* o : selection) {
    // Objects no longer held by the sheet are skipped, so a stale selection entry is never moved
    // or recorded.
    if (SheetHoldsObject(sheet, o) && CanMoveObject(view, *o)) moving.push_back(o);
  }
  if (moving.empty()) return false;
  for (CBasicObj* o : moving) o->MoveBy(&view, dx, dy);
  ObjectMoveRecord::Change change;
  change.offset = {dx, dy};
  // The record gets the objects already moved and the same offset, so undoing it can move them
  // back by (-dx, -dy).
  view.Undo().Push(UndoManager::kPushNewAction,
                   std::make_unique<ObjectMoveRecord>(moving, std::move(change)));
  return true;
}

bool DeleteSelection(ToolView& view) {
  if (view.Selection().empty() || view.IsReadOnlyProtected()) return false;
  // A copy: the view's list changes while the objects leave their pages.
  std::vector<CBasicObj*> selected = view.Selection();
  std::vector<TakenObject> taken = TakeOffPages(&view, view.Sheet(), selected);
  // The selection is cleared even when nothing was taken off, so Delete always leaves an empty
  // selection.
  view.ClearSelection();
  if (taken.empty()) return false;
  view.Undo().Push(UndoManager::kPushNewAction, ObjectInsertRecord::ForRemoved(std::move(taken)));
  return true;
}

}  // namespace vantre
