// Undo of putting page objects on pages (tools, pastes, Ctrl-drag copies) and of taking them off
// (Delete). Objects that are off their pages belong to the record that can bring them back, and die
// with it; objects on their pages belong to the pages.
#pragma once

#include <memory>
#include <vector>

#include "engine/undo/undo_manager.h"

namespace vantre {

class CTablePage;
class CWorkForm;
class ObjectView;

// An object taken off a page, with the place in the page's object list it had.
struct TakenObject {
  std::unique_ptr<CBasicObj> object;
  CTablePage* page = nullptr;
  int index = 0;
};

class ObjectInsertRecord : public UndoRecord {
 public:
  // Objects an action has just put on pages of `sheet`; headers, footers and anything not on a
  // page are left out. Undoing takes them off again.
  static std::unique_ptr<ObjectInsertRecord> ForAdded(const CWorkForm& sheet,
                                                      const std::vector<CBasicObj*>& objects);
  // Objects an action has just taken off their pages, in the order taken (TakeOffPages). The
  // record keeps them; undoing puts each back at its former place.
  static std::unique_ptr<ObjectInsertRecord> ForRemoved(std::vector<TakenObject> taken);

  bool added() const { return added_; }
  // The objects the record keeps (those of a ForRemoved record), in the order taken.
  const std::vector<TakenObject>& taken() const { return taken_; }

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return objects().empty(); }

 private:
  ObjectInsertRecord() = default;
  bool Live(UndoView& view) const;

  bool added_ = true;
  std::vector<TakenObject> taken_;
};

// Takes each object off its page, in the given order; objects not lying directly on a page of
// `sheet` (headers, footers, children, strangers) are skipped.
std::vector<TakenObject> TakeOffPages(ObjectView* view, const CWorkForm& sheet,
                                      const std::vector<CBasicObj*>& objects);
// Puts taken objects back where they were, the last taken first, so that each regains its exact
// place. Answers them in the order they were taken.
std::vector<CBasicObj*> ReturnToPages(ObjectView* view, std::vector<TakenObject> taken);

}  // namespace vantre
