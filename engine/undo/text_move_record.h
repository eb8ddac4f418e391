// Undo of moving selected body text by drag and drop: the moved text now lies at `at`; it came from
// `back_to` (an offset of the text without it). Executing the record moves it back and pushes the
// record of that move.
#pragma once

#include <cstdint>

#include "engine/undo/undo_manager.h"

namespace vantre {

class TextEditor;

class TextMoveRecord : public UndoRecord {
 public:
  TextMoveRecord(TextEditor& editor, int64_t at, int64_t length, int64_t backTo);

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;
  bool IsEmpty() const override { return length_ <= 0 || at_ == back_to_; }

 private:
  TextEditor& editor_;
  int64_t at_;
  int64_t length_;
  int64_t back_to_;
};

}  // namespace vantre
