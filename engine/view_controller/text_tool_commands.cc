// The text tool: overwrite mode.
#include "engine/tools/text_tool.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterTextToolCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kOverwriteToggle,
      [](SheetController& v, int) {
        // ToggleOverwrite is static, so the mode is not held by this view's tool; the state answer
        // reads it back through OverwriteMode and is always enabled.
        CTextTool::ToggleOverwrite();
        v.CommandsChanged();
      },
      [](SheetController&, int) {
        return CommandState{true, OverwriteMode()};
      });
}

}  // namespace vantre
