// Protection: the sheet's password, which protection keeps as it is.
#include "engine/base/gbk.h"
#include "engine/model/password_setting.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

// Registers the sheet-password command, which is offered and runs only while the document has no
// protection of any kind.
void RegisterProtectionCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kSheetPassword,
      [](SheetController& v, int) {
        if (v.ProtectMode() != 0) return;
        // The document counts as modified only when AskAndSetPassword returns true; a cancelled
        // dialog leaves the flag alone.
        if (AskAndSetPassword(Utf8ToGbk("工作表密码"), v.Sheet().SheetPassword))
          v.Document().SetModified();
        // Refreshed whether or not the password changed.
        v.CommandsChanged();
      },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() == 0, false};
      });
}

}  // namespace vantre
