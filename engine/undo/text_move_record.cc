/*
 * Moves dragged body text back: the length_ characters at at_ are cut and reinserted at back_to_,
 * and the reverse move is pushed with the two offsets swapped.
 */
#include "engine/undo/text_move_record.h"

#include "engine/text/editing/text_editor.h"
#include "engine/undo/undo_view.h"

namespace vantre {

TextMoveRecord::TextMoveRecord(TextEditor& editor, int64_t at, int64_t length, int64_t backTo)
    : editor_(editor), at_(at), length_(length), back_to_(backTo) {}

bool TextMoveRecord::Prepare(UndoView& view) {
  (void)view;
  const int64_t total = editor_.Length();
  // back_to_ counts in the text without the moved part, hence the bound total - length_; with
  // total 20 and length 5, back_to_ may go up to 15.
  return at_ >= 0 && length_ > 0 && at_ + length_ <= total && back_to_ >= 0 &&
         back_to_ <= total - length_;
}

bool TextMoveRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  editor_.Activate(view);
  RunList moved = editor_.RemoveRange(at_, at_ + length_);
  const int64_t inserted = editor_.InsertRuns(back_to_, std::move(moved));
  editor_.FinishChanges();
  manager.Push(mode, std::make_unique<TextMoveRecord>(editor_, back_to_, inserted, at_));
  editor_.Select(back_to_, back_to_ + inserted);
  editor_.RefreshInputFormat();
  view.SetModified();
  return true;
}

}  // namespace vantre
