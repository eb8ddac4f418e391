// The page commands: pages inserted, deleted (the empty ones at the end too), copied and pasted,
// the header and the footer, and the page-setup, page-number and watermark dialogs. Every one that
// changes the document is refused while it is protected in any way and is one undo step.
#include "engine/view_controller/page_commands.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/page_layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/seal_release.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/pictures/image.h"
#include "engine/pictures/picture_file.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/page_records.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/page_clipboard.h"

namespace vantre {
namespace {

constexpr char kDeleteHeaderQuestion[] = "真的要删除页眉？";
constexpr char kDeleteFooterQuestion[] = "真的要删除页脚？";

bool Unprotected(const SheetController& v) { return v.ProtectMode() == 0; }
CommandState WhenUnprotected(SheetController& v, int) { return {Unprotected(v), false}; }

int CurrentIndex(SheetController& v) {
  const int index = v.Sheet().IndexOfPage(v.CurrentPage());
  return index >= 0 ? index : 0;
}

// The header or footer being edited is about to be replaced or removed: typing returns to the body.
void LeaveHeadFoot(SheetController& v) {
  CTextObj* edited = v.TextTool().edited_object();
  if (edited && (edited == v.Sheet().Header.get() || edited == v.Sheet().Footer.get()))
    v.TextTool().EditObject(v, nullptr);
}

// Pages or their settings changed: positions in the body text are counted again, the pages
// arranged at the zoom and everything repainted.
void AfterPagesChanged(SheetController& v) {
  v.TextTool().TextChangedElsewhere();
  v.SetModified();
  v.SetZoomMode(v.zoom().mode, v.zoom().percent);
  v.OnPagesAdded();
  v.CommandsChanged();
}

void InsertPage(SheetController& v, bool after) {
  if (!Unprotected(v)) return;
  CWorkForm& sheet = v.Sheet();
  const int index = CurrentIndex(v) + (after ? 1 : 0);
  v.ClearSelection();
  CTablePage* page = sheet.InsertPage(index, std::make_unique<CTablePage>());
  RenewPages(sheet, v.LayoutHost());
  v.Undo().Push(UndoManager::kPushNewAction, PagePresenceRecord::ForAdded({index}));
  v.SetCurrentPage(page);
  AfterPagesChanged(v);
}

void DeleteCurrentPage(SheetController& v) {
  CWorkForm& sheet = v.Sheet();
  if (!Unprotected(v) || sheet.PageCount() <= 1) return;
  const int index = CurrentIndex(v);
  v.ClearSelection();
  v.TextTool().EditObject(v, nullptr);
  PagePresenceRecord::Removed removed = TakePages(v, {index});
  if (removed.empty()) return;
  v.Undo().Push(UndoManager::kPushNewAction, PagePresenceRecord::ForRemoved(std::move(removed)));
  v.SetCurrentPage(sheet.PageAt(std::max(index - 1, 0)));
  AfterPagesChanged(v);
}

// A copy takes the page's seals along, so each seal's password is asked first.
void CopyPage(SheetController& v) {
  const CTablePage* page = v.CurrentPage() ? v.CurrentPage() : v.Sheet().PageAt(0);
  if (page && SealsLetPageGo(*page)) v.window().PutPageOnClipboard(EncodePage(*page));
}

// The page goes after the current one. What the clipboard holds is outside input: a page that
// cannot be read is told and nothing is pasted.
void PastePage(SheetController& v) {
  if (!Unprotected(v)) return;
  const std::vector<uint8_t> bytes = v.window().ClipboardPageBytes();
  if (bytes.empty()) return;
  std::unique_ptr<CTablePage> page = DecodePage(bytes);
  if (!page) {
    Ui().ShowMessage(UnreadablePageMessage(), MessageIcon::Warning);
    return;
  }
  CWorkForm& sheet = v.Sheet();
  const int index = CurrentIndex(v) + 1;
  v.ClearSelection();
  CTablePage* pasted = sheet.InsertPage(index, std::move(page));
  RenewPages(sheet, v.LayoutHost());
  v.Undo().Push(UndoManager::kPushNewAction, PagePresenceRecord::ForAdded({index}));
  v.SetCurrentPage(pasted);
  AfterPagesChanged(v);
}

void ToggleHeadFoot(SheetController& v, bool header) {
  if (!Unprotected(v)) return;
  CWorkForm& sheet = v.Sheet();
  std::unique_ptr<CBasicObj>& slot = header ? sheet.Header : sheet.Footer;
  if (slot) {
    const char* question = header ? kDeleteHeaderQuestion : kDeleteFooterQuestion;
    if (Ui().AskOkCancel(Utf8ToGbk(question), MessageIcon::Question) != Answer::Ok) return;
    v.ClearSelection();
    LeaveHeadFoot(v);
    RecordSheetSettings(v, v.Undo());
    slot.reset();
    AfterPagesChanged(v);
    return;
  }
  RecordSheetSettings(v, v.Undo());
  std::unique_ptr<CPageHeadFoot> made = CPageHeadFoot::Make(header);
  CPageHeadFoot* frame = made.get();
  slot = std::move(made);
  // The caret shows on the page the header or footer is edited on.
  CTablePage* page = v.CurrentPage() ? v.CurrentPage() : sheet.PageAt(0);
  frame->SetPage(page, sheet.IndexOfPage(page));
  PlaceHeadFoot(sheet, *frame, v.LayoutHost());
  v.SetModified();
  v.EditNewText(frame);
  v.OnPagesAdded();
}

// The picture the page-setup dialog chose, in its mode; null with a message when the file makes
// none, and null without one when no new picture was chosen.
std::unique_ptr<CBasicObj> ChosenBackground(const PageSetupChoice& c, bool& failed) {
  failed = false;
  if (c.picture_mode == kBackgroundNone || c.picture_path.empty()) return nullptr;
  std::optional<CDibmap> picture = LoadPictureFile(c.picture_path);
  if (!picture) {
    Ui().ShowMessage(Utf8ToGbk(kPictureUnreadableMessage), MessageIcon::Warning);
    failed = true;
    return nullptr;
  }
  auto image = std::make_unique<CImage>();
  image->SetPicture(nullptr, std::move(*picture));
  image->set_picture_mode(c.picture_mode - 1);
  return image;
}

void PageSetupDialog(SheetController& v) {
  if (!Unprotected(v)) return;
  CWorkForm& sheet = v.Sheet();
  PageSetupChoice choice = PageSetupOf(sheet);
  if (!Ui().AskPageSetup(choice)) return;
  bool failed = false;
  std::unique_ptr<CBasicObj> picture = ChosenBackground(choice, failed);
  if (failed) return;
  v.ClearSelection();
  LeaveHeadFoot(v);
  RecordSheetSettings(v, v.Undo());
  ApplyPageSetupChoice(sheet, choice, std::move(picture), v.LayoutHost());
  AfterPagesChanged(v);
}

void PageNumberDialog(SheetController& v) {
  if (!Unprotected(v)) return;
  CWorkForm& sheet = v.Sheet();
  PageNumberChoice choice = PageNumbersOf(sheet);
  const PageNumberChoice before = choice;
  if (!Ui().AskPageNumbers(choice)) return;
  // The settings are saved with the document, so changing them is a change; the numbers made from
  // them are not, and leave the modified flag alone.
  const bool changed = choice.format != before.format || choice.position != before.position ||
                       choice.first_number != before.first_number ||
                       choice.number_first_page != before.number_first_page ||
                       choice.show_total != before.show_total;
  if (changed) RecordSheetSettings(v, v.Undo());
  ApplyPageNumberChoice(sheet, choice, v.LayoutHost());
  if (changed) v.SetModified();
  v.OnPagesAdded();
}

void WatermarkDialog(SheetController& v) {
  if (!Unprotected(v)) return;
  CWorkForm& sheet = v.Sheet();
  WatermarkChoice choice = WatermarkOf(sheet);
  const WatermarkAnswer answer = Ui().AskWatermark(choice);
  if (answer == WatermarkAnswer::Cancel) return;
  if (answer == WatermarkAnswer::Delete) choice.text.clear();
  RecordSheetSettings(v, v.Undo());
  ApplyWatermarkChoice(sheet, choice);
  v.SetModified();
  v.OnPagesAdded();
}

}  // namespace

bool DeleteTrailingEmptyPages(SheetController& v) {
  if (!Unprotected(v)) return false;
  CWorkForm& sheet = v.Sheet();
  const std::vector<int> empty = TrailingEmptyPages(sheet);
  if (empty.empty()) return true;
  const bool currentGoes = CurrentIndex(v) >= empty.back();
  v.ClearSelection();
  PagePresenceRecord::Removed removed = TakePages(v, empty);
  if (removed.empty()) return true;
  v.Undo().Push(UndoManager::kPushNewAction, PagePresenceRecord::ForRemoved(std::move(removed)));
  if (currentGoes) v.SetCurrentPage(sheet.PageAt(sheet.PageCount() - 1));
  if (TextHost* host = v.LayoutHost()) LayoutSheet(*host, sheet);
  AfterPagesChanged(v);
  return true;
}

void RegisterPageCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertPageAfter, [](SheetController& v, int) { InsertPage(v, true); }, WhenUnprotected);
  r.Add(
      cmd::kInsertPageBefore, [](SheetController& v, int) { InsertPage(v, false); },
      WhenUnprotected);
  r.Add(
      cmd::kDeletePage, [](SheetController& v, int) { DeleteCurrentPage(v); },
      [](SheetController& v, int) {
        return CommandState{Unprotected(v) && v.Sheet().PageCount() > 1, false};
      });
  r.Add(
      cmd::kCopyPage, [](SheetController& v, int) { CopyPage(v); },
      [](SheetController&, int) { return CommandState{}; });
  r.Add(
      cmd::kPastePage, [](SheetController& v, int) { PastePage(v); },
      [](SheetController& v, int) {
        return CommandState{Unprotected(v) && !v.window().ClipboardPageBytes().empty(), false};
      });
  r.Add(
      cmd::kHeader, [](SheetController& v, int) { ToggleHeadFoot(v, true); }, WhenUnprotected);
  r.Add(
      cmd::kFooter, [](SheetController& v, int) { ToggleHeadFoot(v, false); }, WhenUnprotected);
  r.Add(
      cmd::kPageNumber, [](SheetController& v, int) { PageNumberDialog(v); }, WhenUnprotected);
  r.Add(
      cmd::kPageSetup, [](SheetController& v, int) { PageSetupDialog(v); }, WhenUnprotected);
  r.Add(
      cmd::kInsertWatermark, [](SheetController& v, int) { WatermarkDialog(v); }, WhenUnprotected);
}

}  // namespace vantre
