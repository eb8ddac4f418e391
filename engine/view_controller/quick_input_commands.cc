// The quick-input menus' dialog. The menus live in a file of their own shared by all documents,
// so the command changes no document and is offered whatever the protection.
#include "engine/base/quick_input_menus.h"
#include "engine/base/ui_services.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterQuickInputCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kEditQuickInputMenus,
      [](SheetController&, int) {
        QuickInputMenus menus(QuickInputMenuFile());
        Ui().EditQuickInputMenus(menus);
      },
      [](SheetController&, int) {
        return CommandState{true, false};
      });
}

}  // namespace vantre
