// The select tool: "select objects" makes it current, and a click on nothing then starts a rubber
// band.
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterSelectToolCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kSelectObjects,
      [](SheetController& v, int) {
        v.ChooseSelectTool();
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{true, v.select_tool_current()};
      });
}

}  // namespace vantre
