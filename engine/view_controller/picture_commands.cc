// Inserting a picture file chosen by the user: it is placed at its natural size at the top-left
// corner of the current page's printable area. Objects of other applications cannot be made here,
// so asking for one, or for an embedded object's verb, tells the user so.
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/native_file.h"
#include "engine/model/work_form.h"
#include "engine/pictures/image.h"
#include "engine/pictures/ole_obj.h"
#include "engine/pictures/picture_file.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

void InsertChosenPicture(SheetController& v) {
  if (v.ProtectMode() != 0) return;
  std::optional<std::string> path = Ui().AskOpenFileName(Utf8ToGbk(kPictureFileFilter));
  if (!path || path->empty()) return;
  const CRect printable = v.Sheet().PrintableRect();
  PictureFileObject made = MakePictureObjectAt(*path, printable.TopLeft(), kNewImageKeptValue);
  if (!made.object) {
    Ui().ShowMessage(made.file_error ? NativeReadErrorMessage(made.file_error, *path)
                                     : Utf8ToGbk(kPictureUnreadableMessage),
                     MessageIcon::Warning);
    return;
  }
  v.PlaceNewObject(std::move(made.object));
}

CommandState WhenUnprotected(SheetController& v, int) { return {v.ProtectMode() == 0, false}; }

COleObj* SelectedEmbeddedObject(SheetController& v) {
  const std::vector<CBasicObj*>& selection = v.Selection();
  return selection.size() == 1 ? DynamicCast<COleObj>(selection.front()) : nullptr;
}

}  // namespace

void RegisterPictureCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertPicture, [](SheetController& v, int) { InsertChosenPicture(v); },
      WhenUnprotected);
  r.Add(
      cmd::kInsertEmbeddedObject,
      [](SheetController&, int) {
        Ui().ShowMessage(Utf8ToGbk(kOleUnavailableMessage), MessageIcon::Information);
      },
      WhenUnprotected);
  // The verb runs the object as a double click does, which says it cannot be opened here. Links
  // stay unregistered, so disabled: an object read here is always embedded, never linked.
  r.Add(
      cmd::kEmbeddedObjectVerb,
      [](SheetController& v, int) {
        if (COleObj* object = SelectedEmbeddedObject(v)) object->OnLButtonDblClk(&v, 0, {});
      },
      [](SheetController& v, int) {
        return CommandState{SelectedEmbeddedObject(v) != nullptr, false};
      });
}

}  // namespace vantre
