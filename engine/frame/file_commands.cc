// The document as a file: New, Open, Save, Save As, page pictures, the file password, the
// document's information, and the commands whose dialogs live in other parts of the component
// (through the frame's hooks).
#include "engine/base/gbk.h"
#include "engine/frame/frame.h"
#include "engine/frame/frame_commands.h"
#include "engine/io/document_session.h"
#include "engine/model/doc_info_edit.h"
#include "engine/model/password_setting.h"
#include "engine/model/vexa_data.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterFileCommands(FrameCommandRegistry& r) {
  r.Add(cmd::kFileNew, [](COFrame& f, int) {
    f.session().NewDocumentCommand();
    f.SyncWithDocument();
  });
  r.Add(cmd::kFileOpen, [](COFrame& f, int) {
    f.session().OpenDocumentFile({}, {}, true, true);
    f.SyncWithDocument();
  });
  r.Add(cmd::kFileSave,
        [](COFrame& f, int) { f.session().SaveDocument(f.document().file_name()); });
  r.Add(cmd::kFileSaveAs, [](COFrame& f, int) { f.session().SaveDocument({}); });
  r.Add(cmd::kExportPageBitmaps, [](COFrame& f, int) { f.ExportPageImages(); });
  r.Add(cmd::kFilePassword, [](COFrame& f, int) {
    if (AskAndSetPassword(Utf8ToGbk("文件密码"), f.document().FilePassword))
      f.document().SetModified();
  });
  r.Add(cmd::kFileInfo, [](COFrame& f, int) {
    if (EditDocumentInfo(f.document())) f.RefreshCommandStates();
  });
  // The printing commands live with the view's window (the editor installs them as hooks); without
  // a hook they are disabled.
  for (const int id : {cmd::kPrintSetup, cmd::kPrintPreview, cmd::kPrint}) {
    r.Add(
        id, [](COFrame& f, int id) { f.RunCommandHook(id); },
        [](COFrame& f, int id) {
          return CommandState{f.HasCommandHook(id), false};
        });
  }
}

}  // namespace vantre
