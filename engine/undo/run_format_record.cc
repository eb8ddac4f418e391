#include "engine/undo/run_format_record.h"

#include "engine/undo/undo_view.h"

namespace vantre {

RunFormatRecord::RunFormatRecord(TextEditor& editor, CapturedFormats formats)
    : editor_(editor), formats_(std::move(formats)) {}

bool RunFormatRecord::Prepare(UndoView& view) {
  (void)view;
  const std::vector<FormatPiece>& pieces = formats_.pieces();
  return !pieces.empty() && pieces.front().start >= 0 && pieces.back().end <= editor_.Length();
}

bool RunFormatRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  editor_.Activate(view);
  const int64_t start = formats_.pieces().front().start;
  const int64_t end = formats_.pieces().back().end;
  // The opposite record is taken by the same walk that restores.
  CapturedFormats present;
  editor_.RestoreFormats(formats_, &present);
  editor_.Select(start, end);
  editor_.RefreshInputFormat();
  view.SetModified();
  // Without it the history cannot go on from here; the manager clears it.
  if (present.empty()) return false;
  manager.Push(mode, std::make_unique<RunFormatRecord>(editor_, std::move(present)));
  return true;
}

}  // namespace vantre
