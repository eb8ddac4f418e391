/*
 * Records a move, resize, turn or page change of a set of objects, and undoes it by applying the
 * negated change. Execute checks through Live that the record still fits the sheet. It builds the
 * opposite Change, and it sends the objects back between pages through TransferObjects when both
 * pages are set. It then shifts each rectangle back by the offset and growth and pushes a record
 * of the opposite change for the same objects. Prepare also calls Live, so a record whose objects
 * or pages left the sheet does nothing.
 */
#include "engine/undo/object_move_record.h"

#include <memory>

#include "engine/model/table_page.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {

ObjectMoveRecord::ObjectMoveRecord(const std::vector<CBasicObj*>& objects, Change change)
    : change_(std::move(change)) {
  for (CBasicObj* o : objects) AddObject(o);
}

bool ObjectMoveRecord::IsEmpty() const {
  if (objects().empty()) return true;
  // A page change counts here only when both pages are set and differ. All-zero offset, growth and
  // turn with no such change means the record would change nothing.
  bool pageChange = change_.from && change_.to && change_.from != change_.to;
  return change_.offset == CSize{} && change_.growth == CSize{} && change_.turn == 0 && !pageChange;
}

bool ObjectMoveRecord::Live(UndoView& view) const {
  const CWorkForm& sheet = view.Sheet();
  // Live is stricter than IsEmpty: either page being set counts as a page change. Both pages must
  // then be on the sheet, and from_indexes must name one place per object so that TransferObjects
  // can return each one exactly.
  bool pageChange = change_.from || change_.to;
  if (pageChange) {
    if (!SheetHoldsPage(sheet, change_.from) || !SheetHoldsPage(sheet, change_.to)) return false;
    if (change_.from_indexes.size() != objects().size()) return false;
  }
  for (const CBasicObj* o : objects()) {
    // After a page change the objects must lie directly on `to`, because they are taken off that
    // list. Otherwise they may sit at any depth in the sheet.
    if (pageChange ? !PageHoldsObject(sheet, change_.to, o) : !SheetHoldsObject(sheet, o))
      return false;
  }
  return true;
}

bool ObjectMoveRecord::Prepare(UndoView& view) {
  if (!Live(view)) return false;
  CTablePage* page = change_.from ? change_.from : objects().front()->page();
  if (page) view.SetCurrentPage(page);
  return true;
}

bool ObjectMoveRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Live(view)) return false;
  Change opposite;
  opposite.offset = {-change_.offset.cx, -change_.offset.cy};
  opposite.growth = {-change_.growth.cx, -change_.growth.cy};
  opposite.turn = -change_.turn;
  // TransferObjects takes the objects off the page they went to. The places it answers are where
  // they stood on that page, which is exactly the opposite record's from_indexes.
  if (change_.from && change_.to) {
    opposite.from = change_.to;
    opposite.to = change_.from;
    opposite.from_indexes =
        TransferObjects(&view, objects(), *change_.to, *change_.from, change_.from_indexes);
  }
  for (CBasicObj* o : objects()) {
    // The history is consistent in itself: a lock set after the move is undone before it, so
    // the restore goes around the lock rule that MoveBy applies to the user.
    CRect r = o->GetRect();
    // Example: an object moved by (10,5) and grown by (4,0) now has left 110, top 205, width 54,
    // height 30. It goes back to left 100, top 200, width 50, height 30.
    CRect back{r.left - change_.offset.cx, r.top - change_.offset.cy, 0, 0};
    back.right = back.left + r.Width() - change_.growth.cx;
    back.bottom = back.top + r.Height() - change_.growth.cy;
    // The object is invalidated both before and after SetRect, so both the old area and the new
    // area repaint.
    o->Invalidate(&view);
    o->SetRect(back);
    if (change_.turn != 0) o->SetAngle(o->GetAngle() - change_.turn);
    // A text object lays its text out again at its new size; NormalizeRect is what tells it, and
    // it would also flip a rectangle kept unnormalised on purpose, so only then.
    if (change_.growth != CSize{} && back == back.Normalized()) o->NormalizeRect(&view, r);
    o->Invalidate(&view);
    // When an object with a nonzero round_type sits on a page, that page's text is laid out again
    // after the object's rectangle changed.
    if (o->round_type() != 0 && o->page()) view.RelayoutText(o->page());
  }
  view.SetModified();
  std::vector<CBasicObj*> moved = objects();
  manager.Push(mode, std::make_unique<ObjectMoveRecord>(moved, std::move(opposite)));
  view.ClearSelection();
  for (CBasicObj* o : moved) view.Select(o, true);
  // The current page follows the first object after the restore.
  if (CTablePage* page = moved.front()->page()) view.SetCurrentPage(page);
  return true;
}

// Each index is read just before its object is removed, so it counts only the objects still on the
// list. Example: objects at 2 and 5 are recorded as 2 and 4. Reinserting in reverse puts the
// second at 4 and then the first at 2, which pushes the second back to 5.
std::vector<int> TransferObjects(ObjectView* view, const std::vector<CBasicObj*>& objects,
                                 CTablePage& from, CTablePage& to,
                                 const std::vector<int>& to_indexes) {
  std::vector<int> from_indexes;
  std::vector<std::unique_ptr<CBasicObj>> taken;
  for (CBasicObj* o : objects) {
    from_indexes.push_back(from.IndexOfObject(o));
    std::unique_ptr<CBasicObj> owned;
    from.RemoveObject(view, o, &owned);
    taken.push_back(std::move(owned));
  }
  // When to_indexes does not name one place per object (for example when it is empty), the objects
  // are appended in the order taken. Null entries from RemoveObject are skipped in both branches.
  if (to_indexes.size() == taken.size()) {
    for (size_t i = taken.size(); i-- > 0;) {
      if (taken[i]) to.InsertObjectAt(view, std::move(taken[i]), to_indexes[i]);
    }
  } else {
    for (auto& o : taken) {
      if (o) to.AddObject(view, std::move(o), true);
    }
  }
  return from_indexes;
}

}  // namespace vantre
