// The sheets of the document: inserting, copying, pasting, deleting, renaming and moving between
// them.
#include "engine/frame/frame.h"
#include "engine/frame/frame_commands.h"
#include "engine/model/vexa_data.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// Protection keeps the sheets as they are.
CommandState WhenEditable(COFrame& f, int) { return {!f.IsProtected(), false}; }

// Pasting needs both an unprotected document and a sheet on the clipboard.
CommandState WhenPastable(COFrame& f, int) {
  return {!f.IsProtected() && f.ClipboardHasSheet(), false};
}

}  // namespace

// The three insert and three paste commands differ only in their SheetPlace; their state functions
// read nothing but the frame.
void RegisterSheetCommands(FrameCommandRegistry& r) {
  r.Add(
      cmd::kInsertSheetAtEnd, [](COFrame& f, int) { f.InsertSheet(SheetPlace::AtEnd); },
      WhenEditable);
  r.Add(
      cmd::kInsertSheetBefore, [](COFrame& f, int) { f.InsertSheet(SheetPlace::Before); },
      WhenEditable);
  r.Add(
      cmd::kInsertSheetAfter, [](COFrame& f, int) { f.InsertSheet(SheetPlace::After); },
      WhenEditable);
  r.Add(
      cmd::kCopySheet, [](COFrame& f, int) { f.CopySheet(); },
      [](COFrame& f, int) {
        // Copying needs only a visible view and stays enabled under protection, since it leaves
        // the sheets unchanged.
        return CommandState{f.active_pane() != nullptr, false};
      });
  r.Add(
      cmd::kPasteSheetAtEnd, [](COFrame& f, int) { f.PasteSheet(SheetPlace::AtEnd); },
      WhenPastable);
  r.Add(
      cmd::kPasteSheetBefore, [](COFrame& f, int) { f.PasteSheet(SheetPlace::Before); },
      WhenPastable);
  r.Add(
      cmd::kPasteSheetAfter, [](COFrame& f, int) { f.PasteSheet(SheetPlace::After); },
      WhenPastable);
  r.Add(
      cmd::kDeleteSheet, [](COFrame& f, int) { f.DeleteSheet(); },
      [](COFrame& f, int) {
        // Deleting is disabled on the last sheet, so the document always keeps at least one.
        return CommandState{!f.IsProtected() && f.document().SheetCount() > 1, false};
      });
  r.Add(
      cmd::kRenameSheet, [](COFrame& f, int) { f.RenameSheet(); }, WhenEditable);
  r.Add(
      cmd::kPreviousSheet, [](COFrame& f, int) { f.ShowSheet(f.current_sheet() - 1); },
      [](COFrame& f, int) {
        // Enabled from index 1 upward, so the first sheet has no previous sheet.
        return CommandState{f.current_sheet() > 0, false};
      });
  r.Add(
      cmd::kNextSheet, [](COFrame& f, int) { f.ShowSheet(f.current_sheet() + 1); },
      [](COFrame& f, int) {
        // With 3 sheets this is enabled only on sheets 0 and 1; ShowSheet may still refuse when
        // the password prompt is cancelled.
        return CommandState{f.current_sheet() + 1 < f.document().SheetCount(), false};
      });
}

}  // namespace vantre
