// Undo of an edit of a text object that is not a body frame (a free box, a frame, a cell, a
// button): a complete clone of the object taken before the edit, and whether it was being edited
// then with its anchor and caret. Executing it snapshots the present state as the opposite record
// and copies the clone's content back into the object, which keeps its identity.
#pragma once

#include <memory>

#include "engine/text/text_pos.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CTextObj;
class TextEditor;

class TextSnapshotRecord : public UndoRecord {
 public:
  // Null when `text` is a body frame or cannot be cloned. `editor`, when given, is the editor that
  // edits free boxes: when it edits this object, its caret and selection follow the restore.
  static std::unique_ptr<TextSnapshotRecord> Capture(CTextObj& text, TextEditor* editor);

  bool Prepare(UndoView& view) override;
  bool Execute(UndoManager& manager, UndoView& view, int mode) override;

 private:
  TextSnapshotRecord(CTextObj& text, std::unique_ptr<CTextObj> clone, TextEditor* editor);

  CTextObj& text_;
  std::unique_ptr<CTextObj> clone_;
  TextEditor* editor_;
  bool was_editing_ = false;
  TextPos anchor_ = kNoTextPos;
  TextPos end_ = kNoTextPos;
  TextPos caret_;
};

}  // namespace vantre
