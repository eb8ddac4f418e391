// "组合" and "取消组合": grouping the selected objects and dissolving a selected group, each one
// undo step; nothing happens in a protected document.
#include "engine/tools/grouping.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterGroupCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kGroup,
      [](SheetController& v, int) {
        if (v.ProtectMode() != 0) return;
        if (GroupSelection(v)) v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{CanGroupSelection(v), false};
      });
  r.Add(
      cmd::kUngroup,
      [](SheetController& v, int) {
        if (v.ProtectMode() != 0) return;
        if (UngroupSelection(v)) v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{CanUngroupSelection(v), false};
      });
}

}  // namespace vantre
