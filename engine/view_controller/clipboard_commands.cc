// The clipboard: Copy, Cut and Paste of text (with the text tool) or of the selected objects.
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

// Copy, Cut and Paste each run the controller's Do call and then CommandsChanged, so menu states
// are asked again. Their enabled states depend on whether the text tool is current.
void RegisterClipboardCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kEditCopy,
      [](SheetController& v, int) {
        v.DoCopy();
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        // Copy changes nothing, so protection is not checked. It needs a text selection in the
        // text tool, or otherwise at least one selected object.
        if (v.text_tool_current()) return CommandState{v.TextToolHasSelection(), false};
        return CommandState{!v.Selection().empty(), false};
      });
  r.Add(
      cmd::kEditCut,
      [](SheetController& v, int) {
        v.DoCut();
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        if (v.text_tool_current())
          return CommandState{v.TextToolHasSelection() && v.TextChangeAllowed(), false};
        // Cutting objects needs ProtectMode 0, while cutting text depends on TextChangeAllowed.
        return CommandState{!v.Selection().empty() && v.ProtectMode() == 0, false};
      });
  r.Add(
      cmd::kEditPaste,
      [](SheetController& v, int) {
        v.DoPaste();
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        // Objects can be pasted only when ProtectMode is 0. The text tool also accepts objects
        // besides text, provided text may change.
        const bool objects = v.ProtectMode() == 0 && v.ClipboardHasObjects();
        if (v.text_tool_current())
          return CommandState{v.TextChangeAllowed() && (v.ClipboardHasText() || objects), false};
        return CommandState{objects, false};
      });
}

}  // namespace vantre
