// The commands of form text: Ctrl+O turns a MENU stretch into its editable brace form "{a,b}" and
// back. It changes the document, so protection refuses it.
#include "engine/tools/text_tool.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterFormCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kTextObjectCommand2,
      [](SheetController& v, int) {
        if (v.TextTool().ToggleMenuBraces(v)) v.AfterFormatCommand();
      },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() == 0 && v.text_tool_current(), false};
      });
}

}  // namespace vantre
