#include "engine/undo/run_format_record.h"

#include "engine/undo/undo_view.h"

namespace vantre {

RunFormatRecord::RunFormatRecord(TextEditor& editor, std::vector<FormatPiece> pieces)
    : editor_(editor), pieces_(std::move(pieces)) {}

std::unique_ptr<RunFormatRecord> RunFormatRecord::Capture(TextEditor& editor, int64_t start,
                                                          int64_t end) {
  if (start < 0 || end < 0 || start == end) return nullptr;
  if (start > end) std::swap(start, end);
  return std::make_unique<RunFormatRecord>(editor, editor.CaptureFormats(start, end));
}

bool RunFormatRecord::Prepare(UndoView& view) {
  (void)view;
  return !pieces_.empty() && pieces_.front().start >= 0 && pieces_.back().end <= editor_.Length();
}

bool RunFormatRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  editor_.Activate(view);
  const int64_t start = pieces_.front().start;
  const int64_t end = pieces_.back().end;
  manager.Push(mode, Capture(editor_, start, end));
  editor_.RestoreFormats(pieces_);
  editor_.Select(start, end);
  editor_.RefreshInputFormat();
  view.SetModified();
  return true;
}

}  // namespace vantre
