/*
 * Swaps a body-text range back through the editor: the text now between start_ and end_ comes out,
 * the runs the change removed go in at start_, and the record of the reverse swap is pushed, so
 * undo and redo trade two such records.
 */
#include "engine/undo/text_edit_record.h"

#include "engine/text/sentence.h"
#include "engine/undo/undo_view.h"

namespace vantre {

TextEditRecord::TextEditRecord(TextEditor& editor, int64_t start, int64_t end, int64_t caretBefore,
                               RunList removed, std::vector<ParagraphFormat> paragraphs)
    : editor_(editor),
      start_(start),
      end_(end),
      caret_before_(caretBefore),
      removed_(std::move(removed)),
      paragraphs_(std::move(paragraphs)) {}

std::unique_ptr<TextEditRecord> TextEditRecord::FromChange(TextEditor& editor, TextChange& change) {
  return std::make_unique<TextEditRecord>(editor, change.start, change.end, change.caret_before,
                                          std::move(change.removed), std::move(change.paragraphs));
}

bool TextEditRecord::Prepare(UndoView& view) {
  (void)view;
  // Rejects a range the text no longer covers; with a length of 10, start 4 and end 12 fail
  // because 12 is past the end.
  return start_ >= 0 && start_ <= end_ && end_ <= editor_.Length();
}

bool TextEditRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  editor_.Activate(view);
  std::vector<ParagraphFormat> touched;
  // Formats are read only when text is about to be removed, and before RemoveRange, so the
  // opposite record can give them back.
  if (start_ < end_) touched = editor_.CaptureRowFormats(start_, end_);
  RunList collected = editor_.RemoveRange(start_, end_);
  const int64_t inserted = editor_.InsertRuns(start_, std::move(removed_));
  editor_.FinishChanges();
  // The text is back where it was, so the paragraphs begin at the offsets they were captured at.
  if (!paragraphs_.empty()) editor_.RestoreRowFormats(paragraphs_);
  const int64_t newEnd = start_ + inserted;
  manager.Push(mode, std::make_unique<TextEditRecord>(editor_, start_, newEnd, caret_before_,
                                                      std::move(collected), std::move(touched)));
  // An empty insertion, as when undoing plain typing, leaves a caret; otherwise the restored runs
  // are selected.
  if (newEnd == start_) {
    editor_.MoveCaret(newEnd, false);
  } else {
    editor_.Select(start_, newEnd);
  }
  editor_.RefreshInputFormat();
  view.SetModified();
  return true;
}

}  // namespace vantre
