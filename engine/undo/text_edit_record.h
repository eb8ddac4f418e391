// Undo of a change of the body text (typing, Enter, Delete, Backspace, paste, cut, a drop): the
// text now between two offsets replaced the runs the change removed. Executing it swaps them back,
// gives the paragraphs the removed text touched their row formats again, and pushes the record of
// the opposite change; the restored text is selected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/editing/text_editor.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class TextEditRecord : public UndoRecord {
 public:
  // `editor` edits the body text and lives as long as the view (and so the history).
  TextEditRecord(TextEditor& editor, int64_t start, int64_t end, int64_t caretBefore,
                 RunList removed, std::vector<ParagraphFormat> paragraphs = {});
  // From what an editor's change answered.
  static std::unique_ptr<TextEditRecord> FromChange(TextEditor& editor, TextChange& change);

  int64_t start() const { return start_; }
  int64_t end() const { return end_; }
  const RunList& removed() const { return removed_; }
  const std::vector<ParagraphFormat>& paragraphs() const { return paragraphs_; }

  // Fails when the range no longer fits the text.
  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return start_ >= end_ && removed_.empty(); }

 private:
  TextEditor& editor_;
  int64_t start_;
  int64_t end_;
  int64_t caret_before_;
  RunList removed_;
  std::vector<ParagraphFormat> paragraphs_;
};

}  // namespace vantre
