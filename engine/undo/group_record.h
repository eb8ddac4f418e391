// Grouping and ungrouping page objects, and their undo. Grouping takes the objects off their page
// into a new group whose rectangle is the union of theirs; ungrouping puts the children back on
// the page at their page positions. Either way every child keeps its exact geometry, and the record
// of the step can restore the other state exactly: the objects at their former places in the
// page's list, the group at its former place.
#pragma once

#include <memory>
#include <vector>

#include "engine/undo/object_insert_record.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CGroupObj;
class CTablePage;
class CWorkForm;

class GroupRecord : public UndoRecord {
 public:
  // After grouping: the group lies on its page; `places` are the children's former places there
  // (as TakeOffPages answered them, in the group's order), `locks` their former locks.
  static std::unique_ptr<GroupRecord> ForGrouped(CGroupObj* group, std::vector<TakenObject> places,
                                                 std::vector<int32_t> locks);
  // After ungrouping: the children lie on `page`; the record keeps the emptied group and the place
  // it had in the page's list.
  static std::unique_ptr<GroupRecord> ForUngrouped(std::unique_ptr<CGroupObj> group,
                                                   std::vector<CBasicObj*> children,
                                                   CTablePage* page, int index);

  bool grouped() const { return grouped_; }

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return objects().empty(); }

 private:
  GroupRecord() = default;
  bool Live(UndoView& view) const;

  bool grouped_ = true;
  CGroupObj* group_ = nullptr;             // on its page while grouped
  std::unique_ptr<CGroupObj> kept_group_;  // off the page while ungrouped
  CTablePage* page_ = nullptr;
  int group_index_ = -1;
  std::vector<int> places_;  // grouped: the children's former places on page_
  std::vector<int32_t> locks_;
};

// Takes `objects` (all on `page`) off it into a new group appended to the page; answers the group
// and, through `places` and `locks`, what the objects had before. Objects not on `page` are left
// where they are.
CGroupObj* GroupObjectsOnPage(ObjectView* view, const CWorkForm& sheet, CTablePage& page,
                              const std::vector<CBasicObj*>& objects,
                              std::vector<TakenObject>& places, std::vector<int32_t>& locks);

// Takes `group` off its page and puts its children on the page at the ends of its list, moved back
// to page coordinates; answers the children in order and hands the empty group out through `kept`
// with its former place in `index`.
std::vector<CBasicObj*> UngroupOnPage(ObjectView* view, CTablePage& page, CGroupObj* group,
                                      std::unique_ptr<CGroupObj>& kept, int& index);

}  // namespace vantre
