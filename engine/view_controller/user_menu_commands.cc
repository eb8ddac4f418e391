// The items of the user menu file: the control is told the chosen item's text.
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/user_menu_file.h"

namespace vantre {

void RegisterUserMenuCommands(ViewCommandRegistry& r) {
  r.AddRange(kFirstUserMenuId, kLastUserMenuId,
             [](SheetController& v, int id) { v.ReportUserMenuItem(id); });
}

}  // namespace vantre
