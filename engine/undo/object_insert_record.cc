/*
 * Records objects added to pages or taken off them, and moves objects off and back while
 * remembering each one's page and place in that page's list. TakeOffPages hands out owned
 * TakenObject entries, and ReturnToPages reinserts them. An added record, when executed, takes its
 * objects off and pushes a removed record that owns them. A removed record puts them back, pushes
 * an added record and selects the restored objects. Live rejects the record once its objects or
 * pages are no longer on the view's sheet.
 */
#include "engine/undo/object_insert_record.h"

#include "engine/model/table_page.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {

std::unique_ptr<ObjectInsertRecord> ObjectInsertRecord::ForAdded(
    const CWorkForm& sheet, const std::vector<CBasicObj*>& objects) {
  std::unique_ptr<ObjectInsertRecord> record(new ObjectInsertRecord());
  record->added_ = true;
  for (CBasicObj* o : objects) {
    // Null objects, header and footer objects, and objects no page holds are left out of the
    // record.
    if (!o || IsHeaderOrFooter(sheet, o) || !PageHoldsObject(sheet, o->page(), o)) continue;
    record->AddObject(o);
  }
  return record;
}

std::unique_ptr<ObjectInsertRecord> ObjectInsertRecord::ForRemoved(std::vector<TakenObject> taken) {
  std::unique_ptr<ObjectInsertRecord> record(new ObjectInsertRecord());
  record->added_ = false;
  for (TakenObject& t : taken) {
    if (!t.object || !t.page) continue;
    record->AddObject(t.object.get());
    record->taken_.push_back(std::move(t));
  }
  return record;
}

bool ObjectInsertRecord::Live(UndoView& view) const {
  const CWorkForm& sheet = view.Sheet();
  if (added_) {
    for (const CBasicObj* o : objects()) {
      // The page is read only after the object is known to be alive on one of the sheet's pages.
      if (!SheetHoldsObject(sheet, o) || !PageHoldsObject(sheet, o->page(), o)) return false;
    }
    return true;
  }
  for (const TakenObject& t : taken_) {
    if (!SheetHoldsPage(sheet, t.page)) return false;
  }
  return true;
}

bool ObjectInsertRecord::Prepare(UndoView& view) {
  if (!Live(view)) return false;
  CTablePage* page = added_ ? objects().front()->page() : taken_.front().page;
  view.SetCurrentPage(page);
  return true;
}

bool ObjectInsertRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Live(view)) return false;
  if (added_) {
    std::vector<CBasicObj*> objects = this->objects();
    std::vector<TakenObject> taken = TakeOffPages(&view, view.Sheet(), objects);
    // Off the page an object may not stay selected: the view would draw and move it.
    for (CBasicObj* o : objects) view.Deselect(o);
    manager.Push(mode, ForRemoved(std::move(taken)));
  } else {
    // The objects go back into the pages' lists, and the cleared `taken_` no longer owns any of
    // them.
    std::vector<CBasicObj*> restored = ReturnToPages(&view, std::move(taken_));
    taken_.clear();
    manager.Push(mode, ForAdded(view.Sheet(), restored));
    view.ClearSelection();
    for (CBasicObj* o : restored) view.Select(o, true);
  }
  view.SetModified();
  return true;
}

std::vector<TakenObject> TakeOffPages(ObjectView* view, const CWorkForm& sheet,
                                      const std::vector<CBasicObj*>& objects) {
  std::vector<TakenObject> taken;
  for (CBasicObj* o : objects) {
    if (IsHeaderOrFooter(sheet, o) || !SheetHoldsObject(sheet, o)) continue;
    CTablePage* page = o->page();
    if (!PageHoldsObject(sheet, page, o)) continue;
    TakenObject t;
    t.page = page;
    // Each index is read after the earlier removals: objects at places 2 and 5 are recorded as 2
    // and 4.
    t.index = page->IndexOfObject(o);
    page->RemoveObject(view, o, &t.object);
    taken.push_back(std::move(t));
  }
  return taken;
}

std::vector<CBasicObj*> ReturnToPages(ObjectView* view, std::vector<TakenObject> taken) {
  std::vector<CBasicObj*> restored(taken.size());
  // Reinserting from the last to the first undoes those shifts: inserting at 4 first, then at 2,
  // leaves the objects at 2 and 5 again.
  for (size_t i = taken.size(); i-- > 0;) {
    restored[i] = taken[i].page->InsertObjectAt(view, std::move(taken[i].object), taken[i].index);
  }
  return restored;
}

}  // namespace vantre
