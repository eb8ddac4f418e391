/*
 * Restores a non-body text object in place from a clone taken before the edit, so the object keeps
 * its address while its content, edit state, caret and selection go back. Capture builds the
 * record. Execute first snapshots the present state as the opposite record, then copies the clone
 * in, then brings the free-box editor and the formulas that read a cell up to date.
 */
#include "engine/undo/text_snapshot_record.h"

#include "engine/base/ui_services.h"
#include "engine/model/recalculation.h"
#include "engine/table/table_cell.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/text_obj.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {

TextSnapshotRecord::TextSnapshotRecord(CTextObj& text, std::unique_ptr<CTextObj> clone,
                                       TextEditor* editor)
    : text_(text), clone_(std::move(clone)), editor_(editor) {
  AddObject(&text);
  was_editing_ = text.IsEditActive();
  anchor_ = text.selection_anchor();
  end_ = text.selection_end();
  caret_ = text.caret();
}

std::unique_ptr<TextSnapshotRecord> TextSnapshotRecord::Capture(CTextObj& text,
                                                                TextEditor* editor) {
  if (text.IsBodyText()) return nullptr;
  std::unique_ptr<CBasicObj> copy = text.Clone();
  auto* clone = dynamic_cast<CTextObj*>(copy.get());
  if (!clone) return nullptr;
  // Ownership passes to the typed pointer only after the cast succeeds; when it fails, copy still
  // frees the clone on return.
  copy.release();
  return std::unique_ptr<TextSnapshotRecord>(
      new TextSnapshotRecord(text, std::unique_ptr<CTextObj>(clone), editor));
}

bool TextSnapshotRecord::Prepare(UndoView& view) {
  // A cell of a table the body text carries is text of the sheet as much as a free box is.
  return SheetHoldsObject(view.Sheet(), &text_) || SheetCarriesObject(view.Sheet(), &text_);
}

bool TextSnapshotRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Prepare(view)) return false;
  // The present state is snapshotted before it is overwritten; Capture may answer null here, and
  // Push ignores a null record.
  manager.Push(mode, Capture(text_, editor_));
  text_.Invalidate(&view);
  text_.ClearSelection();
  text_.CopyFrom(*clone_);
  if (was_editing_) {
    if (!text_.IsEditActive()) text_.SetEditActive(&view, true);
    text_.set_caret(caret_);
    text_.SetSelection(anchor_, end_);
  } else if (text_.IsEditActive()) {
    text_.SetEditActive(&view, false);
  }
  if (editor_) editor_->Activate(view, &text_, was_editing_);
  // Only an editor spanning exactly this one object can take its offsets; the stored positions are
  // turned into linear offsets, and a negative caret is clamped to 0.
  if (editor_ && editor_->span().FrameCount() == 1 && editor_->span().Frame(0) == &text_) {
    editor_->TextChangedElsewhere();
    const int64_t caret = LinearOffset(text_, caret_);
    const int64_t anchor = LinearOffset(text_, anchor_);
    editor_->Select(anchor, caret < 0 ? 0 : caret);
    editor_->RefreshInputFormat();
  }
  text_.Invalidate(&view);
  // A table cell taken back to an earlier value or formula: the formulas reading it follow.
  if (auto* cell = DynamicCast<CTableCell>(&text_)) {
    CTableCell* changed[] = {cell};
    RecalculationOf(view.Document()).CellsChanged(changed, Ui(), view.LayoutHost());
  }
  view.SetModified();
  return true;
}

}  // namespace vantre
