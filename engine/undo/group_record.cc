/*
 * Groups and ungroups objects on one page, and replays each step through a GroupRecord that flips
 * between the two states. GroupObjectsOnPage takes the objects off through TakeOffPages and
 * appends a new group holding them; UngroupOnPage dissolves a group and appends its children. A
 * ForGrouped record points at the group on its page and keeps the children's former list places
 * and locks. Executed, it returns the children to those places and pushes a ForUngrouped record
 * that owns the emptied group and its old index, whose execution regroups and pushes a ForGrouped
 * record again. Live checks that the sheet still matches before Prepare and Execute.
 */
#include "engine/undo/group_record.h"

#include "engine/model/table_page.h"
#include "engine/shapes/group_obj.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {
namespace {

// Takes the group off the page and its children out of it, each moved back to page coordinates.
std::vector<std::unique_ptr<CBasicObj>> Dissolve(ObjectView* view, CTablePage& page,
                                                 CGroupObj* group, std::unique_ptr<CGroupObj>& kept,
                                                 int& index) {
  // Read before removal, so that an ungroup record can put the emptied group back at the same
  // place in the page's list.
  index = page.IndexOfObject(group);
  std::unique_ptr<CBasicObj> owned;
  page.RemoveObject(view, group, &owned);
  // The page hands the group out through `owned`, and `kept` takes it over, so the emptied group
  // outlives its removal for the undo record.
  kept.reset(static_cast<CGroupObj*>(owned.release()));
  std::vector<std::unique_ptr<CBasicObj>> children = kept->RemoveAllChildren();
  for (auto& child : children) child->Offset(kept->GetLeft(), kept->GetTop());
  return children;
}

}  // namespace

CGroupObj* GroupObjectsOnPage(ObjectView* view, const CWorkForm& sheet, CTablePage& page,
                              const std::vector<CBasicObj*>& objects,
                              std::vector<TakenObject>& places, std::vector<int32_t>& locks) {
  std::vector<CBasicObj*> members;
  // Objects not on `page` stay out of the group. With none left, no group is made and `places` and
  // `locks` are left untouched.
  for (CBasicObj* o : objects) {
    if (PageHoldsObject(sheet, &page, o)) members.push_back(o);
  }
  if (members.empty()) return nullptr;
  locks.clear();
  // Locks are read in member order while the objects are still on the page, so the undo record can
  // put them back.
  for (CBasicObj* o : members) locks.push_back(o->GetLock());
  places = TakeOffPages(view, sheet, members);
  std::vector<std::unique_ptr<CBasicObj>> children;
  for (TakenObject& t : places) children.push_back(std::move(t.object));
  auto group = std::make_unique<CGroupObj>();
  group->AddChildren(view, std::move(children));
  return static_cast<CGroupObj*>(page.AddObject(view, std::move(group)));
}

std::vector<CBasicObj*> UngroupOnPage(ObjectView* view, CTablePage& page, CGroupObj* group,
                                      std::unique_ptr<CGroupObj>& kept, int& index) {
  std::vector<CBasicObj*> placed;
  for (auto& child : Dissolve(view, page, group, kept, index))
    placed.push_back(page.AddObject(view, std::move(child), true));
  return placed;
}

std::unique_ptr<GroupRecord> GroupRecord::ForGrouped(CGroupObj* group,
                                                     std::vector<TakenObject> places,
                                                     std::vector<int32_t> locks) {
  std::unique_ptr<GroupRecord> record(new GroupRecord());
  record->grouped_ = true;
  record->group_ = group;
  record->page_ = group ? group->page() : nullptr;
  // When the places do not match the children, the record keeps no objects, so IsEmpty answers
  // true.
  if (!group || places.size() != static_cast<size_t>(group->ChildCount())) return record;
  for (int i = 0; i < group->ChildCount(); ++i) record->AddObject(group->ChildAt(i));
  for (const TakenObject& t : places) record->places_.push_back(t.index);
  record->locks_ = std::move(locks);
  return record;
}

std::unique_ptr<GroupRecord> GroupRecord::ForUngrouped(std::unique_ptr<CGroupObj> group,
                                                       std::vector<CBasicObj*> children,
                                                       CTablePage* page, int index) {
  std::unique_ptr<GroupRecord> record(new GroupRecord());
  record->grouped_ = false;
  record->kept_group_ = std::move(group);
  record->page_ = page;
  record->group_index_ = index;
  for (CBasicObj* child : children) record->AddObject(child);
  return record;
}

bool GroupRecord::Live(UndoView& view) const {
  const CWorkForm& sheet = view.Sheet();
  if (!SheetHoldsPage(sheet, page_)) return false;
  if (grouped_) {
    if (!PageHoldsObject(sheet, page_, group_)) return false;
    // The group must still hold exactly the recorded children, in the same order, for `places_` to
    // line up with them.
    if (group_->ChildCount() != static_cast<int>(objects().size())) return false;
    for (size_t i = 0; i < objects().size(); ++i) {
      if (group_->ChildAt(static_cast<int>(i)) != objects()[i]) return false;
    }
    return places_.size() == objects().size();
  }
  if (!kept_group_) return false;
  for (const CBasicObj* o : objects()) {
    if (!PageHoldsObject(sheet, page_, o)) return false;
  }
  return true;
}

bool GroupRecord::Prepare(UndoView& view) {
  if (!Live(view)) return false;
  view.SetCurrentPage(page_);
  return true;
}

bool GroupRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Live(view)) return false;
  view.ClearSelection();
  if (grouped_) {
    std::unique_ptr<CGroupObj> kept;
    int index = -1;
    std::vector<std::unique_ptr<CBasicObj>> children = Dissolve(&view, *page_, group_, kept, index);
    std::vector<TakenObject> back;
    for (size_t i = 0; i < children.size(); ++i) {
      if (i < locks_.size()) {
        children[i]->SetLock(-2);
        children[i]->SetLock(locks_[i]);
      }
      // Children, objects() and places_ share one order, so child i goes back to places_[i].
      back.push_back({std::move(children[i]), page_, places_[i]});
    }
    std::vector<CBasicObj*> restored = ReturnToPages(&view, std::move(back));
    for (CBasicObj* o : restored) view.Select(o, true);
    // The counterpart record owns the emptied group and its old index, so the next replay can
    // regroup. This record's group is now off the page, so Live answers false and the record
    // cannot run twice.
    manager.Push(mode, ForUngrouped(std::move(kept), restored, page_, index));
  } else {
    std::vector<int32_t> locks;
    for (CBasicObj* o : objects()) locks.push_back(o->GetLock());
    std::vector<TakenObject> places = TakeOffPages(&view, view.Sheet(), objects());
    std::vector<std::unique_ptr<CBasicObj>> children;
    for (TakenObject& t : places) children.push_back(std::move(t.object));
    kept_group_->AddChildren(&view, std::move(children));
    auto* group =
        static_cast<CGroupObj*>(page_->InsertObjectAt(&view, std::move(kept_group_), group_index_));
    view.Select(group, false);
    // The locks and places just taken let the counterpart ungroup restore each child's lock and
    // list position.
    manager.Push(mode, ForGrouped(group, std::move(places), std::move(locks)));
  }
  view.SetCurrentPage(page_);
  view.SetModified();
  return true;
}

}  // namespace vantre
