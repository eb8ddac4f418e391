// "文件信息": the document's information (doc_info_edit.h).
#include "engine/model/doc_info_edit.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterDocumentInfoCommands(ViewCommandRegistry& r) {
  // Registered without a state function; command states are refreshed only when EditDocumentInfo
  // returns true.
  r.Add(cmd::kFileInfo, [](SheetController& v, int) {
    if (EditDocumentInfo(v.Document())) v.CommandsChanged();
  });
}

}  // namespace vantre
