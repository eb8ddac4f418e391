// Undo of moving and resizing page objects with the mouse or the arrow keys, including a move to
// another page. The record describes the change that was made; executing it makes the opposite
// change and pushes a record describing that one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CTablePage;
class ObjectView;

class ObjectMoveRecord : public UndoRecord {
 public:
  struct Change {
    CSize offset;      // how far the rectangles' top-left corners moved
    CSize growth;      // how much their widths and heights grew
    int32_t turn = 0;  // how far the rotation handle turned them, tenths of a degree
    // A move to another page: taken off `from`, where they stood at `from_indexes` (in the order
    // they were taken off, see TransferObjects), and put on `to`. Both null for a move on a page.
    CTablePage* from = nullptr;
    CTablePage* to = nullptr;
    std::vector<int> from_indexes;
  };

  ObjectMoveRecord(const std::vector<CBasicObj*>& objects, Change change);

  const Change& change() const { return change_; }

  // Fails when an object or page of the record is no longer in the view's sheet, or, after a page
  // change, an object is no longer on the page it was moved to.
  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  // No object, or nothing changed.
  bool IsEmpty() const override;

 private:
  bool Live(UndoView& view) const;

  Change change_;
};

// Takes `objects` off `from` one after another and puts them on `to`: at `to_indexes` when it
// names a place for each (places they had on `to`, in the order they were taken off it: they are
// restored in reverse order so that every one returns exactly), else at the end, in order. Answers
// the places they had on `from`, in the order taken off. Every object must be on `from`.
std::vector<int> TransferObjects(ObjectView* view, const std::vector<CBasicObj*>& objects,
                                 CTablePage& from, CTablePage& to,
                                 const std::vector<int>& to_indexes);

}  // namespace vantre
