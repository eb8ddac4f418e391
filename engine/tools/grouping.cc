/*
 * Groups and ungroups the view's selection, each as one undo record; only objects that
 * PageHoldsObject confirms on their page take part. GroupSelection filters the selection through
 * ObjectsCleared and takes the page of the first member lying on a page. GroupObjectsOnPage builds
 * the group, and the record keeps the members' former places and locks. UngroupSelection splits a
 * lone selected group and records the kept group with its former index.
 */
#include "engine/tools/grouping.h"

#include <memory>
#include <vector>

#include "engine/model/table_page.h"
#include "engine/seals/seal_use.h"
#include "engine/shapes/group_obj.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/group_record.h"
#include "engine/undo/object_presence.h"

namespace vantre {
namespace {

CGroupObj* SelectedGroup(ToolView& view) {
  const std::vector<CBasicObj*>& selection = view.Selection();
  // Only exactly one selected object qualifies, lying on its page and being a group.
  if (selection.size() != 1) return nullptr;
  CBasicObj* object = selection.front();
  if (!PageHoldsObject(view.Sheet(), object->page(), object)) return nullptr;
  return DynamicCast<CGroupObj>(object);
}

}  // namespace

bool CanGroupSelection(ToolView& view) {
  for (CBasicObj* o : view.Selection()) {
    if (PageHoldsObject(view.Sheet(), o->page(), o)) return true;
  }
  return false;
}

bool GroupSelection(ToolView& view) {
  // A seal goes into a group only with its password; one whose prompt is cancelled stays out.
  const std::vector<CBasicObj*> selected = view.Selection();
  const std::vector<CBasicObj*> members = ObjectsCleared(selected, false);
  // When some objects were held back, every originally selected object is repainted.
  if (members.size() != selected.size()) {
    for (CBasicObj* o : selected) o->Invalidate(&view);
  }
  CTablePage* page = nullptr;
  for (CBasicObj* o : members) {
    if (PageHoldsObject(view.Sheet(), o->page(), o)) {
      page = o->page();
      break;
    }
  }
  if (!page) {
    // With nothing to group, the selection is narrowed to the cleared members only if some were
    // held back; nothing else changes.
    if (members.size() != selected.size()) {
      view.ClearSelection();
      for (CBasicObj* o : members) view.Select(o, true);
    }
    return false;
  }
  view.ClearSelection();
  std::vector<TakenObject> places;
  std::vector<int32_t> locks;
  CGroupObj* group = GroupObjectsOnPage(&view, view.Sheet(), *page, members, places, locks);
  if (!group) return false;
  view.Select(group, false);
  view.Undo().Push(UndoManager::kPushNewAction,
                   GroupRecord::ForGrouped(group, std::move(places), std::move(locks)));
  return true;
}

bool CanUngroupSelection(ToolView& view) { return SelectedGroup(view) != nullptr; }

bool UngroupSelection(ToolView& view) {
  CGroupObj* group = SelectedGroup(view);
  if (!group) return false;
  CTablePage* page = group->page();
  view.ClearSelection();
  std::unique_ptr<CGroupObj> kept;
  int index = -1;
  // UngroupOnPage fills kept with the removed group and index with its old place, and the record
  // takes both.
  std::vector<CBasicObj*> children = UngroupOnPage(&view, *page, group, kept, index);
  for (CBasicObj* child : children) view.Select(child, true);
  view.Undo().Push(UndoManager::kPushNewAction,
                   GroupRecord::ForUngrouped(std::move(kept), children, page, index));
  return true;
}

}  // namespace vantre
