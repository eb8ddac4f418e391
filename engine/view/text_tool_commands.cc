// The text tool: overwrite mode.
#include "engine/tools/text_tool.h"
#include "engine/view/command_ids.h"
#include "engine/view/sheet_controller.h"
#include "engine/view/view_commands.h"

namespace vantre {

// Executing flips overwrite mode through the class, not through v's tool, then refreshes command
// states. The command is always enabled and shows as checked while overwrite mode is on.
void RegisterTextToolCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kOverwriteToggle,
      [](SheetController& v, int) {
        CTextTool::ToggleOverwrite();
        v.CommandsChanged();
      },
      [](SheetController&, int) { return CommandState{true, OverwriteMode()}; });
}

}  // namespace vantre
