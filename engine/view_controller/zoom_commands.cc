// The zoom: one page or two pages side by side.
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/page_arrangement.h"

namespace vantre {

void RegisterZoomCommands(ViewCommandRegistry& r) {
  for (const auto& command :
       {std::pair{cmd::kOnePage, kZoomWholePage}, std::pair{cmd::kTwoPages, kZoomTwoPages}}) {
    const int mode = command.second;  // a named copy: clang 14 cannot capture a structured binding
    r.Add(
        command.first,
        [mode](SheetController& v, int) {
          v.SetZoomMode(mode, v.zoom().percent);
          v.CommandsChanged();
        },
        [mode](SheetController& v, int) {
          return CommandState{true, v.zoom().mode == mode};
        });
  }
}

}  // namespace vantre
