// Seals: inserting round and square ones, editing a round seal in its dialog, and the seal password
// command. Nothing here works in a protected document.
#include "engine/base/gbk.h"
#include "engine/model/password_scrambler.h"
#include "engine/model/table_page.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_editing.h"
#include "engine/seals/seal_use.h"
#include "engine/undo/object_snapshot_record.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// The view's current object: the first selected one.
CBasicObj* Current(SheetController& v) {
  return v.Selection().empty() ? nullptr : v.Selection().front();
}

// Where a new seal goes: at the current object, else where a drawing tool was last pressed, else at
// the page's corner.
CPoint NewSealPlace(SheetController& v) {
  if (const CBasicObj* current = Current(v)) return current->GetRect().TopLeft();
  if (!v.select_tool_current() && !v.text_tool_current()) return v.last_click_point();
  return {0, 0};
}

// Opens the dialog on `seal`; the whole session is one undo step.
void OpenSealDialog(SheetController& v, CSeal& seal, bool askPassword) {
  auto record = std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{&seal});
  EditSeal(seal, &v, v.LayoutHost(), PasswordSurvivesScrambling, askPassword);
  if (!record->IsEmpty()) v.Undo().Push(UndoManager::kPushNewAction, std::move(record));
}

void InsertRoundSeal(SheetController& v) {
  const CPoint p = NewSealPlace(v);
  auto seal = std::make_unique<CSeal>(CRect{p.x, p.y, p.x + kRoundSealSide, p.y + kRoundSealSide});
  seal->BuildDefaultLook(Utf8ToGbk("你的公司名称"));
  auto* placed = static_cast<CSeal*>(v.PlaceNewObject(std::move(seal)));
  if (!placed) return;
  v.ReturnToSelectTool();
  OpenSealDialog(v, *placed, false);
}

void InsertSquareSeal(SheetController& v) {
  const CPoint p = NewSealPlace(v);
  auto seal =
      std::make_unique<CRectSeal>(CRect{p.x, p.y, p.x + kSquareSealWidth, p.y + kSquareSealHeight});
  seal->ApplyStampLook(Utf8ToGbk("方型印章"));
  CBasicObj* placed = v.PlaceNewObject(std::move(seal));
  if (!placed) return;
  if (TextHost* host = v.LayoutHost()) static_cast<CRectSeal*>(placed)->ReflowFrom(*host, 0, false);
  v.ReturnToSelectTool();
}

CSeal* CurrentRoundSeal(SheetController& v) { return DynamicCast<CSeal>(Current(v)); }

CommandState WhenUnprotected(SheetController& v, int) { return {v.ProtectMode() == 0, false}; }

}  // namespace

void RegisterSealCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertCircularSeal,
      [](SheetController& v, int) {
        if (v.ProtectMode() == 0) InsertRoundSeal(v);
      },
      WhenUnprotected);
  r.Add(
      cmd::kInsertSquareSeal,
      [](SheetController& v, int) {
        if (v.ProtectMode() == 0) InsertSquareSeal(v);
      },
      WhenUnprotected);
  r.Add(
      cmd::kEditSeal,
      [](SheetController& v, int) {
        if (CSeal* seal = CurrentRoundSeal(v); seal && v.ProtectMode() == 0)
          OpenSealDialog(v, *seal, true);
      },
      [](SheetController& v, int) {
        return CommandState{CurrentRoundSeal(v) && v.ProtectMode() == 0, false};
      });
  r.Add(
      cmd::kSealPassword,
      [](SheetController& v, int) {
        CBasicObj* seal = Current(v);
        if (!IsSeal(seal) || v.ProtectMode() != 0) return;
        if (ChangeSealPassword(*seal, PasswordSurvivesScrambling)) v.SetModified();
      },
      [](SheetController& v, int) {
        return CommandState{IsSeal(Current(v)) && v.ProtectMode() == 0, false};
      });
}

}  // namespace vantre
