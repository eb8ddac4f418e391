/*
 * Undoes a paragraph format change by restoring formats keyed by paragraph start offsets. Execute
 * validates the range, captures the present formats over the same span as the opposite record,
 * restores the saved formats and moves the caret. The record refers to the editor by reference, so
 * the editor must outlive it.
 */
#include "engine/undo/row_format_record.h"

#include "engine/undo/undo_view.h"

namespace vantre {

RowFormatRecord::RowFormatRecord(TextEditor& editor, std::vector<ParagraphFormat> paragraphs)
    : editor_(editor), paragraphs_(std::move(paragraphs)) {}

std::unique_ptr<RowFormatRecord> RowFormatRecord::Capture(TextEditor& editor, int64_t start,
                                                          int64_t end) {
  // A negative offset gives no record, and a reversed range is swapped into order.
  if (start < 0 || end < 0) return nullptr;
  if (start > end) std::swap(start, end);
  return std::make_unique<RowFormatRecord>(editor, editor.CaptureRowFormats(start, end));
}

bool RowFormatRecord::Prepare(UndoView& view) {
  (void)view;
  // The first start must not be negative and the last start must lie within the text. An empty
  // record fails.
  return !paragraphs_.empty() && paragraphs_.front().start >= 0 &&
         paragraphs_.back().start <= editor_.Length();
}

bool RowFormatRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  editor_.Activate(view);
  const int64_t first = paragraphs_.front().start;
  const int64_t last = paragraphs_.back().start;
  // The paragraph starts are the same before and after: formats do not change the text.
  manager.Push(mode, Capture(editor_, first, last + 1));
  editor_.RestoreRowFormats(paragraphs_);
  editor_.MoveCaret(first == 0 ? 0 : first + 2, false);
  editor_.RefreshInputFormat();
  view.SetModified();
  return true;
}

}  // namespace vantre
