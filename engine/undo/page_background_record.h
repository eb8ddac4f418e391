// Undo of a new page background picture: the record holds the picture the sheet had before (none
// when it had none) and puts it back, keeping the one it replaces for redo.
#pragma once

#include <memory>

#include "engine/undo/undo_manager.h"

namespace vantre {

class PageBackgroundRecord : public UndoRecord {
 public:
  explicit PageBackgroundRecord(std::unique_ptr<CBasicObj> previous);
  ~PageBackgroundRecord() override;

  bool Execute(UndoManager& manager, UndoView& view, int mode) override;

 private:
  std::unique_ptr<CBasicObj> previous_;
};

// Makes `picture` (null for none) the background picture of the view's sheet as one undoable step,
// and repaints the pages.
void ReplacePageBackground(UndoView& view, UndoManager& undo, std::unique_ptr<CBasicObj> picture);

}  // namespace vantre
