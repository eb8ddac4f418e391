// Undo of a character format change of a body-text selection: the format every piece of the range
// had before. Executing it captures the present formats as the opposite record, restores the
// saved ones and selects the range.
#pragma once

#include <vector>

#include "engine/text/editing/text_editor.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class RunFormatRecord : public UndoRecord {
 public:
  RunFormatRecord(TextEditor& editor, std::vector<FormatPiece> pieces);
  // The formats of [start, end) as they are now; null for an empty or invalid range.
  static std::unique_ptr<RunFormatRecord> Capture(TextEditor& editor, int64_t start, int64_t end);

  const std::vector<FormatPiece>& pieces() const { return pieces_; }

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return pieces_.empty(); }

 private:
  TextEditor& editor_;
  std::vector<FormatPiece> pieces_;
};

}  // namespace vantre
