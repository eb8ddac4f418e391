// Undo of a paragraph format change of the body text: the row format of every paragraph touched,
// keyed by the offset where the paragraph begins, so that the right rows get it back even when the
// change broke the lines anew.
#pragma once

#include <vector>

#include "engine/text/editing/text_editor.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class RowFormatRecord : public UndoRecord {
 public:
  RowFormatRecord(TextEditor& editor, std::vector<ParagraphFormat> paragraphs);
  // The formats of the paragraphs touched by [start, end] as they are now; null when there is no
  // text.
  static std::unique_ptr<RowFormatRecord> Capture(TextEditor& editor, int64_t start, int64_t end);

  const std::vector<ParagraphFormat>& paragraphs() const { return paragraphs_; }

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return paragraphs_.empty(); }

 private:
  TextEditor& editor_;
  std::vector<ParagraphFormat> paragraphs_;
};

}  // namespace vantre
