// Editing: Delete, Select All, Undo and Redo.
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

// Every executor ends with CommandsChanged so that enabled states are asked again after the edit.
void RegisterEditingCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kEditDelete,
      [](SheetController& v, int) {
        v.DoDelete();
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        if (v.text_tool_current()) return CommandState{v.TextChangeAllowed(), false};
        // Deleting objects is refused only in ProtectMode 1; other nonzero modes allow it, unlike
        // Cut, which needs 0.
        return CommandState{!v.Selection().empty() && v.ProtectMode() != 1, false};
      });
  // Registered without a state function.
  r.Add(cmd::kEditSelectAll, [](SheetController& v, int) {
    v.DoSelectAll();
    v.CommandsChanged();
  });
  // A read-only document is not changed by taking steps back either.
  r.Add(
      cmd::kEditUndo,
      [](SheetController& v, int) {
        // DoUndo(false) steps back and DoUndo(true) steps forward. Each is enabled only outside
        // mode 1 and when the undo manager has a step in that direction.
        v.DoUndo(false);
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() != 1 && v.Undo().CanUndo(), false};
      });
  r.Add(
      cmd::kEditRedo,
      [](SheetController& v, int) {
        v.DoUndo(true);
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() != 1 && v.Undo().CanRedo(), false};
      });
}

}  // namespace vantre
