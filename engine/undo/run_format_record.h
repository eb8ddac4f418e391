// Undo of a character format change of a body-text selection: the format every piece of the range
// had before. Executing it restores the saved formats, taking the present ones as the opposite
// record on the way, and selects the range.
#pragma once

#include "engine/text/editing/text_editor.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class RunFormatRecord : public UndoRecord {
 public:
  RunFormatRecord(TextEditor& editor, CapturedFormats formats);

  const CapturedFormats& formats() const { return formats_; }

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return formats_.empty(); }

 private:
  TextEditor& editor_;
  CapturedFormats formats_;
};

}  // namespace vantre
