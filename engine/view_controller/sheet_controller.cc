#include "engine/view_controller/sheet_controller.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"
#include "engine/base/ui_services.h"
#include "engine/base/virtual_key.h"
#include "engine/formula/formula_cell.h"
#include "engine/instructions/instruction_runner.h"
#include "engine/instructions/instruction_text.h"
#include "engine/instructions/menu_instruction.h"
#include "engine/model/page_numbers.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_use.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_messages.h"
#include "engine/text/text_obj.h"
#include "engine/tools/carried_table.h"
#include "engine/tools/draw_tool.h"
#include "engine/tools/select_tool.h"
#include "engine/tools/selection_commands.h"
#include "engine/tools/shape_tools.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_controller/table_target.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_controller/view_instruction_host.h"
#include "engine/view_controller/window_text_host.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/context_menu.h"
#include "engine/view_core/object_clipboard.h"
#include "engine/view_core/view_host.h"

namespace vantre {
namespace {

// The most bytes of an input-method result the text tool takes as one piece.
constexpr size_t kImePieceBytes = 97;
constexpr int32_t kCaretWidth = 2;

// "文档已设置了填表式保护，不能进行删除对象操作。"
std::string FormFillDeleteMessage() {
  return Utf8ToGbk("文档已设置了填表式保护，不能进行删除对象操作。");
}

// An input-method result cut into pieces of at most kImePieceBytes, never inside a character.
std::vector<std::string> ImePieces(const std::string& gbk) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < gbk.size()) {
    size_t end = start;
    while (end < gbk.size()) {
      const size_t length =
          IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) && end + 1 < gbk.size() ? 2 : 1;
      if (end + length - start > kImePieceBytes) break;
      end += length;
    }
    pieces.push_back(gbk.substr(start, end - start));
    start = end;
  }
  return pieces;
}

// The cell under `point` (page units) of `object` when it is a table placed on a page, else null.
CTableCell* PageTableCellAt(CBasicObj* object, CPoint point) {
  auto* table = DynamicCast<CTableFrame>(object);
  if (!table || table->GetParent()) return nullptr;
  const CRect r = table->GetRect();
  return table->CellAtPoint(point.x - r.left, point.y - r.top);
}

bool IsFreeTextObject(const CBasicObj* object) {
  const auto* text = dynamic_cast<const CTextObj*>(object);
  if (!text || text->IsBodyText()) return false;
  // A switched-on button is a control: a press works it instead of placing a caret in it.
  if (text->IsButton() && text->GetLock() != 0) return false;
  // A square seal's text is edited only once the seal was opened with its password.
  const auto* seal = DynamicCast<CRectSeal>(object);
  return !seal || seal->is_open();
}

}  // namespace

SheetController::SheetController(SheetWindow& window, ViewHost& host, CVexaData& doc,
                                 CWorkForm& sheet, FontMetrics& metrics)
    : window_(window),
      host_(host),
      doc_(doc),
      sheet_(&sheet),
      text_host_(std::make_unique<WindowTextHost>(*this, doc, metrics)),
      undo_(
          std::make_unique<UndoManager>(*this, Settings().GetInt("Settings", "MaxUndoTimes", 30))),
      select_tool_(std::make_unique<CSelectTool>()),
      tool_(select_tool_.get()),
      move_step_(Settings().GetInt("Settings", "MoveStep", 2)),
      instructions_(std::make_unique<ViewInstructionHost>(*this, host)) {
  MakeTextTool();
}

SheetController::~SheetController() = default;

// --- Frame side --------------------------------------------------------------------------------

void SheetController::OnInitialUpdate() {
  current_page_ = sheet_->PageAt(0);
  last_click_ = sheet_->PrintableRect().TopLeft();
  arrangement_.ScrollTo({0, 0});
  SetZoomMode(sheet_->ZoomMode, sheet_->ZoomPercent);
}

void SheetController::SetZoomMode(int mode, int percent) {
  bool known = false;
  const ZoomSetting result =
      ComputeZoom(zoom_, mode, percent, sheet_->PageSize(), ClientSize(), &known);
  if (!known) return;
  // The sheet keeps what was asked for, so a fitting mode fits again when the view is made anew;
  // an increment is kept as the percent it gave.
  sheet_->ZoomMode = result.mode;
  sheet_->ZoomPercent = mode == kZoomAdd || mode == kZoomPercent ? result.percent : percent;
  if (sheet_->PageCount() == 0) return;
  zoom_ = result;
  Rearrange();
  host_.RefreshRulers();
  window_.Repaint();
}

UndoManager& SheetController::Undo() { return *undo_; }

void SheetController::ResetForNewDocument() {
  window_.StopDragTimer();
  tool_ = select_tool_.get();
  select_tool_->OnCancel(*this);
  // The insertion tool may point at objects of the old document: it goes without touching them.
  insert_tool_.reset();
  selection_.clear();
  feedback_.clear();
  current_page_ = nullptr;
  mouse_captured_ = false;
  undo_->Clear();
  instructions_->ResetConsent();
  // The tool's caret and edited object point into the old sheet: a fresh tool attaches on first
  // use.
  MakeTextTool();
  window_.DropComposition();
  selection_mode_ = false;
  window_.CaretHidden();
  window_.Repaint();
}

void SheetController::SetSheet(CWorkForm& sheet) {
  ResetForNewDocument();
  sheet_ = &sheet;
}

CPoint SheetController::PageOrigin() const {
  const CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return arrangement_.AreaOrigin();
  const CRect r = PageDeviceRect(*page);
  return {r.left, r.top};
}

CRect SheetController::VisibleDocumentRect() const {
  const CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return {};
  const CRect r = PageDeviceRect(*page);
  const CSize client = ClientSize();
  const CRect visible{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, client.cx),
                      std::min(r.bottom, client.cy)};
  if (visible.IsEmpty()) return {};
  const CPoint tl = DeviceToPage(*page, visible.TopLeft());
  const CPoint br = DeviceToPage(*page, {visible.right, visible.bottom});
  // Whole pixels may reach a little past the page's edge.
  const CSize size = sheet_->PageSize();
  return {std::clamp(tl.x, 0, std::max(size.cx, 0)), std::clamp(tl.y, 0, std::max(size.cy, 0)),
          std::clamp(br.x, 0, std::max(size.cx, 0)), std::clamp(br.y, 0, std::max(size.cy, 0))};
}

// --- Arrangement and scrolling -----------------------------------------------------------------

CSize SheetController::ClientSize() const { return window_.ClientSize(); }

void SheetController::Rearrange() {
  arrangement_.Arrange(zoom_, sheet_->PageSize(), sheet_->PageCount(), ClientSize(),
                       current_page_ ? sheet_->IndexOfPage(current_page_) : -1);
  zoom_ = arrangement_.zoom();
  window_.ScrollBarsChanged();
}

void SheetController::OnResize() {
  // A fitting zoom fits the new size: computed while the frame had not yet given the view its size,
  // it would otherwise stay at the smallest percent.
  if (zoom_.mode >= kZoomPageWidth && zoom_.mode <= kZoomTwoPages && sheet_->PageCount() > 0) {
    SetZoomMode(zoom_.mode, sheet_->ZoomPercent);
    return;
  }
  Rearrange();
  host_.RefreshRulers();
}

void SheetController::OnScrolled() {
  window_.ScrollBarsChanged();
  host_.RefreshRulers();
  window_.Repaint();
}

void SheetController::OnScrollBarMoved(CPoint position) {
  if (arrangement_.ScrollTo(position)) OnScrolled();
}

void SheetController::ScrollLines(int lines) {
  if (arrangement_.ScrollBy(0, lines * arrangement_.LineStep())) OnScrolled();
}

void SheetController::GoToPage(int index) {
  if (index < 0 || index >= sheet_->PageCount()) return;
  CTablePage* page = sheet_->PageAt(index);
  SetCurrentPage(page);
  if (!page->text_flow().empty()) {
    ClearSelection();
    ActivateTextTool();
    // The body columns are numbered through the sheet; this page's first follows the earlier ones.
    int frame = 0;
    for (int i = 0; i < index; ++i)
      frame += static_cast<int>(sheet_->PageAt(i)->text_flow().size());
    TextEditor& body = TextTool().body_editor();
    body.MoveCaret(body.span().OffsetOf(frame, TextPos{}), false);
    AfterTextToolAction(true);
  }
}

void SheetController::ButtonPressed(CBasicObj& button) {
  host_.NotifyControl(kEventButtonPressed, 0, 0, button.GetObjectName());
}

void SheetController::ButtonReleased(CBasicObj& button) {
  std::string list = button.GetInstruction();
  if (list.empty()) return;
  ReleaseMouse();
  // The stored list loses its closing ";" for good; that is no change the user made.
  if (DropTrailingSemicolon(list)) button.SetInstruction(nullptr, list);
  RunInstructionList(*instructions_, list);
}

void SheetController::RunTextInstruction(const std::string& instruction) {
  RunInstruction(*instructions_, instruction, false);
}

std::optional<size_t> SheetController::ChooseFromMenu(const std::vector<std::string>& items) {
  Menu menu;
  for (size_t i = 0; i < items.size() && i < kMaxMenuItems; ++i) {
    menu.push_back(MenuEntry::Item(cmd::kFieldNameFirst + static_cast<int>(i), items[i]));
  }
  const CRect caret = CaretRect();
  const int id = window_.ShowMenu(menu, {caret.left, caret.bottom});
  if (id < cmd::kFieldNameFirst || id >= cmd::kFieldNameFirst + static_cast<int>(menu.size())) {
    return std::nullopt;
  }
  return static_cast<size_t>(id - cmd::kFieldNameFirst);
}

void SheetController::ScrollPages(int pages) {
  if (arrangement_.ScrollBy(0, pages * arrangement_.PageStep())) OnScrolled();
}

std::string SheetController::ThumbTipText(int value) const {
  const int index = arrangement_.PageAtAreaY(value);
  const int number = std::min(index + 1, sheet_->PageCount());
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  return Utf8ToGbk("第") + digits + Utf8ToGbk("页");
}

void SheetController::OnDragTimer(CPoint pointer, unsigned keys) {
  const CSize client = ClientSize();
  if (!CRect{0, 0, client.cx, client.cy}.Contains(pointer)) {
    const CPoint pos = arrangement_.scroll_position();
    const CSize range = arrangement_.ScrollRange();
    const int32_t line = arrangement_.LineStep();
    bool scrolled = false;
    if (pointer.x < 0 && pos.x > 0) {
      scrolled = arrangement_.ScrollBy(-line, 0);
    } else if (pointer.x >= client.cx && pos.x < range.cx) {
      scrolled = arrangement_.ScrollBy(line, 0);
    }
    if (!scrolled) {
      if (pointer.y < 0 && pos.y > 0) {
        scrolled = arrangement_.ScrollBy(0, -line);
      } else if (pointer.y >= client.cy && pos.y < range.cy) {
        scrolled = arrangement_.ScrollBy(0, line);
      }
    }
    if (scrolled) OnScrolled();
  }
  // Only the text tool follows the pointer while the document is protected.
  if ((ProtectMode() == 1 || ProtectMode() == 2) && !text_tool_current()) return;
  if (text_tool_current()) {
    if (CTablePage* page = PageAtPoint(pointer)) SetCurrentPage(page);
  }
  unsigned flags = kMouseLeftButton;
  if (keys & kKeyShift) {
    flags = kMouseShift;
  } else if (keys & kKeyCtrl) {
    flags = kMouseCtrl;
  }
  tool_->OnMouseMove(*this, flags, pointer);
  if (text_tool_current()) AfterTextToolAction(false);
}

bool SheetController::IsPageShown(const CTablePage* page) const {
  const int index = page ? sheet_->IndexOfPage(page) : -1;
  if (index < 0) return false;
  const CSize client = ClientSize();
  return arrangement_.PageRect(index).Intersects({0, 0, client.cx, client.cy});
}

void SheetController::OnPagesAdded() {
  // Every page shows its number, and the total counts the new pages.
  RenumberPages(*sheet_, LayoutHost());
  // While painting, the pages already placed must keep their places; arrange after the paint.
  if (painting_) {
    pages_added_ = true;
    return;
  }
  Rearrange();
  window_.Repaint();
}

void SheetController::AfterPaint() {
  if (pages_added_) {
    pages_added_ = false;
    Rearrange();
    window_.Repaint();
  }
}

CRect SheetController::PageDeviceRect(const CTablePage& page) const {
  return arrangement_.PageRect(sheet_->IndexOfPage(&page));
}

// --- Mouse -------------------------------------------------------------------------------------

void SheetController::OnLButtonDown(unsigned flags, CPoint device) {
  if (CTablePage* page = PageAtPoint(device)) {
    SetCurrentPage(page);
    last_click_ = DeviceToPage(*page, device);
  }
  if (!(flags & kMouseShift) && BeginTableLineDrag(device)) {
    host_.NotifyControl(kEventLButtonDown, 0, flags, {});
    return;
  }
  if (text_tool_current()) LeaveTextToolForObject(flags, device);
  if (PressOnSelectedTable(flags, device)) {
    host_.NotifyControl(kEventLButtonDown, 0, flags, {});
    host_.RefreshCommandStates();
    return;
  }
  tool_->OnLButtonDown(*this, flags, device);
  if (text_tool_current()) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonDown, 0, flags, {});
  host_.RefreshCommandStates();
}

bool SheetController::DoubleClickAllowed(CPoint device) {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  if (mode != 2) return true;
  // Form filling: only the objects that hold fields take a double click.
  CTablePage* page = PageAtPoint(device);
  const CBasicObj* object = page ? page->HitTest(DeviceToPage(*page, device), false, 0) : nullptr;
  if (!object && page) object = CarriedCellAt(*page, DeviceToPage(*page, device)).table;
  if (!object) return false;
  const std::string_view name = object->GetClassInfo().name;
  return object->GetTableNumber() >= 0 || name == "CTextFrame" || name == "CChartObj";
}

void SheetController::OnLButtonDblClk(unsigned flags, CPoint device) {
  if (!DoubleClickAllowed(device)) return;
  if (!text_tool_current() && EditRoundSealAt(flags, device)) {
    host_.NotifyControl(kEventLButtonDblClk, 0, flags, {});
    return;
  }
  if ((!text_tool_current() && EditFreeTextAt(flags, device)) || EditTableCellAt(flags, device)) {
    host_.NotifyControl(kEventLButtonDblClk, 0, flags, {});
    return;
  }
  tool_->OnLButtonDblClk(*this, flags, device);
  if (text_tool_current()) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonDblClk, 0, flags, {});
}

void SheetController::OnMouseMove(unsigned flags, CPoint device) {
  if (ProtectMode() == 2) {
    const CBasicObj* current = CurrentObject();
    if (!current || (current->GetLock() != 0 && !current->IsEditActive())) return;
  }
  if (DragTableLine(device)) return;
  if ((flags & kMouseLeftButton) && ExtendCellRange(device)) return;
  if (!(flags & kMouseLeftButton)) {
    // Over a line of the selected table the cursor tells which way it would move.
    if (const int line = TableLineUnder(device)) {
      SetCursorShape(line <= 2 ? CursorShape::SizeNs : CursorShape::SizeWe);
      return;
    }
  }
  const bool textDrag = text_tool_current() && (flags & kMouseLeftButton);
  if (textDrag) {
    if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  }
  tool_->OnMouseMove(*this, flags, device);
  if (textDrag) AfterTextToolAction(false);
}

void SheetController::OnLButtonUp(unsigned flags, CPoint device) {
  if (EndTableLineDrag(device)) {
    host_.NotifyControl(kEventLButtonUp, 0, flags, {});
    host_.RefreshCommandStates();
    return;
  }
  const bool text = text_tool_current();
  if (text) {
    if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  }
  tool_->OnLButtonUp(*this, flags, device);
  EndCellRange();
  if (text) AfterTextToolAction(false);
  host_.NotifyControl(kEventLButtonUp, 0, flags, {});
  host_.RefreshCommandStates();
}

void SheetController::OnRButtonDown(unsigned flags, CPoint device) {
  if (CTablePage* page = PageAtPoint(device)) SetCurrentPage(page);
  tool_->OnRButtonDown(*this, flags, device);
  host_.NotifyControl(kEventRButtonDown, 0, flags, {});
  switch (host_.ContextMenuMode()) {
    case 1: {
      Menu menu = BuildContextMenu(ContextMenuSelection::Of(selection_));
      ApplyCommandStates(menu, [this](int id) { return host_.QueryCommand(id); });
      if (const int id = window_.ShowMenu(menu, device)) host_.SendCommand(id);
      break;
    }
    case 2: ShowUserMenu(device); break;
    default: break;
  }
}

void SheetController::ShowUserMenu(CPoint at) {
  const std::string path = host_.UserMenuFile();
  UserMenu menu;
  if (!LoadUserMenuFile(path, menu)) {
    Ui().ShowMessage(UserMenuOpenFailedMessage(path), MessageIcon::Warning);
    return;
  }
  user_menu_ = std::move(menu);
  ApplyCommandStates(user_menu_.menu, [this](int id) { return host_.QueryCommand(id); });
  if (const int id = window_.ShowMenu(user_menu_.menu, at)) host_.SendCommand(id);
}

// --- Keys --------------------------------------------------------------------------------------

void SheetController::OnKeyDown(int vk, unsigned keyFlags, unsigned modifiers) {
  ActOnKey(vk, modifiers);
  host_.NotifyControl(kEventKeyDown, vk, keyFlags, {});
  if ((modifiers & kKeyCtrl) && vk != kVkControl)
    host_.NotifyControl(kEventCtrlKey, vk, keyFlags, {});
}

void SheetController::ActOnKey(int vk, unsigned modifiers) {
  const bool ctrl = modifiers & kKeyCtrl;
  const bool shift = modifiers & kKeyShift;
  const bool homeOrEnd = vk == kVkHome || vk == kVkEnd;
  // The caret and selection keys act on the text at once: Ctrl+Home/End with or without Shift,
  // Shift with Home, End or an arrow.
  if (ctrl && homeOrEnd) {
    TextCommandKey(vk, shift ? kKeyShift | kKeyCtrl : kKeyCtrl);
    CommandsChanged();
    return;
  }
  if (ctrl) {
    // The editing keys are the editing commands, enabled or not as their menu items are.
    int id = 0;
    switch (vk) {
      case 'A': id = cmd::kEditSelectAll; break;
      case 'C': id = cmd::kEditCopy; break;
      case 'V': id = cmd::kEditPaste; break;
      case 'X': id = cmd::kEditCut; break;
      case 'Y': id = cmd::kEditRedo; break;
      // Ctrl+Shift+Z is the desktop's other redo key.
      case 'Z': id = shift ? cmd::kEditRedo : cmd::kEditUndo; break;
      default: break;
    }
    if (id) {
      host_.SendCommand(id);
      return;
    }
  }
  if (shift && vk >= kVkLeft && vk <= kVkDown && ExtendCellRangeByKey(vk)) return;
  if (shift && (homeOrEnd || (vk >= kVkLeft && vk <= kVkDown))) {
    TextCommandKey(vk, kKeyShift);
    CommandsChanged();
    return;
  }
  if (vk == kVkPrior || vk == kVkNext) {
    // The body-text selection goes first (the tool answers that the scrolling is the view's).
    if (text_tool_current()) {
      TextTool().OnKeyDown(*this, vk, 0);
      window_.Repaint();
    }
    if (arrangement_.total_size().cy > ClientSize().cy) ScrollPages(vk == kVkPrior ? -1 : 1);
    return;
  }
  const int mode = ProtectMode();
  CBasicObj* current = CurrentObject();
  if (mode == 1) return;
  if (mode == 2 && vk != kVkEscape &&
      !(current && (current->GetLock() == 0 || current->IsEditActive())))
    return;
  const bool deleting = vk == kVkDelete || vk == kVkBack;
  if (text_tool_current() && vk == kVkEscape && TextTool().edited_object()) {
    // Esc ends the editing of a free text box or a table cell (the cell's text is entered) and
    // empties the selection, as it does with the select tool.
    LeaveTextTool();
    ClearSelection();
    return;
  }
  if (text_tool_current()) {
    TextToolKey(vk, modifiers);
    if (deleting) host_.RefreshCommandStates();
    return;
  }
  if (!current || !current->IsEditActive() || vk == kVkEscape) {
    if (deleting) {
      DoDelete();
    } else if (vk == kVkEscape) {
      tool_->OnCancel(*this);
      ClearSelection();
    } else if (vk >= kVkLeft && vk <= kVkDown) {
      MoveSelectionWithKey(vk);
    }
    return;
  }
  // The object being edited takes the key through its keyboard slot, which the objects that can
  // be edited (text, tables) bring with them; plain objects have nothing to do with it.
  if (deleting) host_.RefreshCommandStates();
}

void SheetController::MoveSelectionWithKey(int vk) {
  int32_t dx = 0;
  int32_t dy = 0;
  switch (vk) {
    case kVkLeft: dx = -move_step_; break;
    case kVkUp: dy = -move_step_; break;
    case kVkRight: dx = move_step_; break;
    case kVkDown: dy = move_step_; break;
    default: return;
  }
  MoveSelectionBy(*this, dx, dy);
  CommandsChanged();
}

// Whether typed text goes to the text tool: the view's rules for characters, and a selected free
// text object is edited when it is typed into.
bool SheetController::PrepareTextInput() {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  CBasicObj* current = CurrentObject();
  // A table whose cell the text tool edits counts as being edited, though it is not edit-active.
  bool editing = current && (current->IsEditActive() || EditsTextOf(current));
  if (mode == 2 && !editing) return false;
  if (!editing && selection_.size() == 1 && IsFreeTextObject(current)) {
    // Edited first, so that the text tool keeps it selected as the current object.
    TextTool().EditObject(*this, static_cast<CTextObj*>(current));
    editing = true;
  }
  // An object being edited that the text tool does not edit takes characters through its own
  // input slot (tables, buttons).
  if (editing && !EditsTextOf(current)) return false;
  ActivateTextTool();
  return true;
}

void SheetController::OnCharacters(const std::vector<std::string>& characters) {
  if (characters.empty()) return;
  if (PrepareTextInput()) {
    CTextTool& tool = TextTool();
    for (const std::string& character : characters) {
      for (const char byte : character) tool.OnChar(*this, static_cast<uint8_t>(byte));
    }
    AfterTextToolAction(true);
  }
  host_.RefreshCommandStates();
}

void SheetController::OnImeResult(const std::string& gbk) {
  if (gbk.empty() || !PrepareTextInput()) return;
  CTextTool& tool = TextTool();
  for (const std::string& piece : ImePieces(gbk)) tool.OnImeResult(*this, piece);
  AfterTextToolAction(true);
  host_.RefreshCommandStates();
}

// --- Text tool ---------------------------------------------------------------------------------

void SheetController::MakeTextTool() {
  text_tool_ = std::make_unique<CTextTool>(*text_host_);
  text_tool_->on_text_changed = [this] { OnTextChanged(); };
  text_tool_->SetCellRecalculator(&cell_recalculator_);
  text_tool_->on_formula_cell_entered = [this](const std::string& formula,
                                               const std::string& displayed) {
    host_.NotifyFormulaCell(kEventFormulaCellEntered, formula, displayed);
  };
  text_tool_attached_ = false;
}

CTextTool& SheetController::TextTool() {
  if (!text_tool_attached_) {
    text_tool_attached_ = true;
    text_tool_->AttachSheet(sheet_);
  }
  return *text_tool_;
}

bool SheetController::text_tool_current() const { return tool_ == text_tool_.get(); }

bool SheetController::select_tool_current() const { return tool_ == select_tool_.get(); }

void SheetController::ActivateTextTool() {
  if (text_tool_current()) return;
  tool_->OnCancel(*this);
  tool_ = text_tool_.get();
  selection_mode_ = false;
  // Objects stay selected only while one of them is the text being edited.
  CBasicObj* edited = TextTool().edited_object();
  if (!edited || !IsSelected(SelectedOwnerOf(*edited))) ClearSelection();
  window_.CaretMoved(false);
  CommandsChanged();
}

void SheetController::LeaveTextTool() {
  if (!text_tool_current()) return;
  window_.CommitComposition();
  text_tool_->OnCancel(*this);
  TextTool().EditObject(*this, nullptr);
  tool_ = select_tool_.get();
  window_.CaretHidden();
  window_.Repaint();
}

void SheetController::ChooseSelectTool() {
  LeaveTextTool();
  tool_->OnCancel(*this);
  tool_ = select_tool_.get();
  selection_mode_ = true;
}

void SheetController::ChooseInsertTool(ToolKind kind) {
  LeaveTextTool();
  tool_->OnCancel(*this);
  std::unique_ptr<CDrawTool> tool;
  switch (kind) {
    case ToolKind::Polyline:
    case ToolKind::Polygon:
    case ToolKind::Curve: tool = std::make_unique<CPolyLineTool>(kind); break;
    case ToolKind::Table:
      tool = std::make_unique<CLocateTool>(pending_rows_, pending_columns_, pending_row_height_,
                                           pending_column_width_);
      break;
    default: tool = std::make_unique<CRectTool>(kind, polygon_sides_); break;
  }
  // The previous tool is finished with (cancelled above) and may go.
  insert_tool_ = std::move(tool);
  tool_ = insert_tool_.get();
  selection_mode_ = false;
  SetCursorShape(CursorShape::Cross);
  CommandsChanged();
}

bool SheetController::insert_tool_current(ToolKind kind) const {
  return tool_ && tool_ == insert_tool_.get() && tool_->kind() == kind;
}

void SheetController::EditNewText(CBasicObj* object) {
  // A new table is typed into at its first cell.
  if (auto* table = DynamicCast<CTableFrame>(object)) {
    if (table->ActiveCell() && ProtectMode() != 1) EditCell(*table->ActiveCell());
    return;
  }
  if (!IsFreeTextObject(object) || ProtectMode() == 1) return;
  auto* text = static_cast<CTextObj*>(object);
  // Poured at its new size before the caret goes into it.
  if (TextHost* host = LayoutHost()) text->ReflowFrom(*host, 0, false);
  Select(object, false);
  TextTool().EditObject(*this, text);
  ActivateTextTool();
  text->Invalidate(this);
}

void SheetController::ReturnToSelectTool() {
  tool_ = select_tool_.get();
  SetCursorShape(CursorShape::Arrow);
  CommandsChanged();
}

void SheetController::LeaveTextToolForObject(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  CBasicObj* hit = page ? page->HitTest(DeviceToPage(*page, device), (flags & kMouseAlt) != 0,
                                        AltSelectsBelowText() ? 1 : 0)
                        : nullptr;
  if (!hit) {
    // Into the body text: a free box that was edited is no longer the current object. A table the
    // text carries is the text tool's to choose (it edits the cell pressed).
    if (!page || !CarriedCellAt(*page, DeviceToPage(*page, device)).table) ClearSelection();
    return;
  }
  if (hit == TextTool().edited_object()) return;
  // A press inside the edited cell places the caret there; elsewhere in its table editing ends.
  if (EditsTextOf(hit) &&
      PageTableCellAt(hit, DeviceToPage(*page, device)) == TextTool().edited_object())
    return;
  if (IsFreeTextObject(hit) && ProtectMode() != 1) {
    // A free text box clicked with the text tool is edited; the tool places the caret in it.
    Select(hit, false);
    TextTool().EditObject(*this, static_cast<CTextObj*>(hit));
    return;
  }
  LeaveTextTool();
}

bool SheetController::EditRoundSealAt(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  CBasicObj* hit = page ? page->HitTest(DeviceToPage(*page, device), (flags & kMouseAlt) != 0,
                                        AltSelectsBelowText() ? 1 : 0)
                        : nullptr;
  if (!DynamicCast<CSeal>(hit)) return false;
  tool_->OnCancel(*this);
  Select(hit, false);
  // Through the command, so that its rules (protection, the edit password) apply alike.
  host_.SendCommand(cmd::kEditSeal);
  return true;
}

bool SheetController::EditFreeTextAt(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  CBasicObj* hit = page ? page->HitTest(DeviceToPage(*page, device), (flags & kMouseAlt) != 0,
                                        AltSelectsBelowText() ? 1 : 0)
                        : nullptr;
  if (auto* seal = DynamicCast<CRectSeal>(hit); seal && !seal->is_open()) {
    // A double click opens a square seal for editing once its password was given; a cancel keeps
    // the click from doing anything else.
    if (ProtectMode() == 1 || !seal->Open()) return true;
  }
  if (!IsFreeTextObject(hit)) return false;
  tool_->OnCancel(*this);
  Select(hit, false);
  TextTool().EditObject(*this, static_cast<CTextObj*>(hit));
  ActivateTextTool();
  // The press places the caret; the release that follows the double click ends it.
  TextTool().OnLButtonDown(*this, flags, device);
  AfterTextToolAction(false);
  return true;
}

bool SheetController::EditTableCellAt(unsigned flags, CPoint device) {
  CTablePage* page = PageAtPoint(device);
  if (!page) return false;
  const CPoint point = DeviceToPage(*page, device);
  CBasicObj* hit = page->HitTest(point, (flags & kMouseAlt) != 0, AltSelectsBelowText() ? 1 : 0);
  // A table the body text carries lies under the page's objects.
  CTableCell* cell = hit ? PageTableCellAt(hit, point) : CarriedCellAt(*page, point).cell;
  // A double click inside the cell being edited selects a word there.
  if (!cell || cell == TextTool().edited_object()) return false;
  CTableFrame* table = cell->table();
  tool_->OnCancel(*this);
  Select(table, false);
  table->activeCell = cell;
  table->selectedCells.assign(1, cell);
  if (!cell->Formula.empty() && !FormulaUsesDateFunction(cell->Formula) && cell->GetLock() == 0 &&
      ProtectMode() == 0) {
    // A formula cell shows a result, not what was typed: it is changed through its formula.
    if (Ui().AskYesNo(table_messages::kModifyFormula, MessageIcon::Question) == Answer::Yes)
      EditCellFormula(*this, *table, *cell);
    return true;
  }
  if (!cell->Formula.empty() && FormulaUsesDateFunction(cell->Formula)) {
    // The date moves on while the document is open: the cell shows today's value again.
    const std::string shown = cell->GetText();
    cell_recalculator_.RecalculateCell(*cell, text_host_.get());
    if (cell->GetText() != shown) SetModified();
    table->Invalidate(this);
  }
  TextTool().EditObject(*this, cell);
  ActivateTextTool();
  // The press places the caret; the release that follows the double click ends it.
  TextTool().OnLButtonDown(*this, flags, device);
  AfterTextToolAction(false);
  return true;
}

bool SheetController::EditsTextOf(const CBasicObj* object) {
  const CTextObj* edited = TextTool().edited_object();
  return object && edited && (edited == object || SelectedOwnerOf(*edited) == object);
}

bool SheetController::TextChangeAllowed() {
  const int mode = ProtectMode();
  if (mode == 1) return false;
  return mode != 2 || TextTool().edited_object() != nullptr;
}

bool SheetController::TextToolHasSelection() { return TextTool().HasSelection(); }

bool SheetController::TextToolKey(int vk, unsigned modifiers) {
  const bool changes = vk == kVkBack || vk == kVkDelete || vk == kVkReturn || vk == kVkTab;
  if (changes && !TextChangeAllowed()) return false;
  const bool taken = TextTool().OnKeyDown(*this, vk, modifiers);
  if (taken) AfterTextToolAction(vk != kVkShift);
  return taken;
}

void SheetController::TextCommandKey(int vk, unsigned modifiers) {
  // The caret and selection keys act on the text; with objects selected they have nothing to do.
  if (!text_tool_current()) {
    if (!selection_.empty()) return;
    ActivateTextTool();
  }
  TextTool().OnKeyDown(*this, vk, modifiers);
  AfterTextToolAction(true);
}

void SheetController::AfterFormatCommand() {
  AfterTextToolAction(false);
  CommandsChanged();
}

void SheetController::AfterTextToolAction(bool reveal) {
  if (!text_tool_current()) return;
  if (reveal) ScrollCaretIntoView();
  window_.CaretMoved(true);
}

void SheetController::ScrollCaretIntoView() {
  // The caret may lie in text the paint would lay out (and move on) only after the scroll.
  TextTool().LayOutToCaret();
  const CaretBox box = TextTool().Caret();
  const int index = box.page ? sheet_->IndexOfPage(box.page) : -1;
  if (index < 0) return;
  SetCurrentPage(sheet_->PageAt(index));
  const CRect caret = CaretRect();
  if (caret.IsEmpty()) return;
  const CSize client = ClientSize();
  const int32_t margin = caret.Height();
  int32_t dx = 0;
  int32_t dy = 0;
  if (caret.top < 0) {
    dy = caret.top - margin;
  } else if (caret.bottom > client.cy) {
    dy = caret.bottom - client.cy + margin;
  }
  if (caret.left < 0) {
    dx = caret.left - margin;
  } else if (caret.right > client.cx) {
    dx = caret.right - client.cx + margin;
  }
  if ((dx != 0 || dy != 0) && arrangement_.ScrollBy(dx, dy)) OnScrolled();
}

CRect SheetController::DeviceRectOf(const CTablePage* page, const CRect& rect) const {
  if (!page || sheet_->IndexOfPage(page) < 0) return {};
  const CPoint a = PageToDevice(*page, rect.TopLeft());
  const CPoint b = PageToDevice(*page, {rect.right, rect.bottom});
  return CRect{a.x, a.y, b.x, b.y}.Normalized();
}

CRect SheetController::CaretBoxRect(const CaretBox& box) const {
  if (!box.page || sheet_->IndexOfPage(box.page) < 0) return {};
  const CRect r = DeviceRectOf(box.page, box.rect);
  // A box of no size at all is no caret.
  if (r.Width() == 0 && r.Height() == 0) return {};
  return {r.left, r.top, r.left + kCaretWidth, r.top + std::max<int32_t>(r.Height(), 1)};
}

CRect SheetController::CaretRect() {
  if (!text_tool_current()) return {};
  return CaretBoxRect(TextTool().Caret());
}

void SheetController::OnTextChanged() {
  // The frame turns this into the control's change notification and the command states.
  host_.RefreshCommandStates();
  window_.Repaint();
}

// --- ToolView ----------------------------------------------------------------------------------

CTablePage* SheetController::PageAtPoint(CPoint device) {
  const int index = arrangement_.PageAt(device);
  return index >= 0 ? sheet_->PageAt(index) : nullptr;
}

void SheetController::SetCurrentPage(CTablePage* page) {
  if (page == current_page_) return;
  InvalidatePage(current_page_);
  current_page_ = page;
  InvalidatePage(current_page_);
  host_.RefreshRulers();
}

CPoint SheetController::DeviceToPage(const CTablePage& page, CPoint device) const {
  const CRect r = PageDeviceRect(page);
  const int32_t scale = zoom_.percent * kViewDpi;
  return {MulDiv(device.x - r.left, 25400, scale), MulDiv(device.y - r.top, 25400, scale)};
}

CPoint SheetController::PageToDevice(const CTablePage& page, CPoint point) const {
  const CRect r = PageDeviceRect(page);
  const int32_t scale = zoom_.percent * kViewDpi;
  return {r.left + MulDiv(point.x, scale, 25400), r.top + MulDiv(point.y, scale, 25400)};
}

int32_t SheetController::PixelsToDocument(int32_t pixels) const {
  return MulDiv(pixels, 25400, zoom_.percent * kViewDpi);
}

void SheetController::Select(CBasicObj* object, bool add) {
  if (!object) return;
  if (!add) ClearSelection();
  if (IsSelected(object)) return;
  selection_.push_back(object);
  object->Invalidate(this);
}

void SheetController::Deselect(CBasicObj* object) {
  auto it = std::find(selection_.begin(), selection_.end(), object);
  if (it == selection_.end()) return;
  selection_.erase(it);
  object->Invalidate(this);
  // Its handles are gone only once it is no longer selected.
}

void SheetController::ClearSelection() {
  std::vector<CBasicObj*> old;
  old.swap(selection_);
  for (CBasicObj* object : old) object->Invalidate(this);
}

void SheetController::StartDragTimer() { window_.StartDragTimer(); }

void SheetController::StopDragTimer() { window_.StopDragTimer(); }

void SheetController::SetCursorShape(CursorShape shape) { window_.SetCursorShape(shape); }

void SheetController::SetFeedback(std::vector<FeedbackOutline> outlines) {
  feedback_ = std::move(outlines);
  window_.Repaint();
}

void SheetController::PassClickToTextTool(unsigned flags, CPoint device) {
  ActivateTextTool();
  TextTool().OnLButtonDown(*this, flags, device);
}

bool SheetController::AltSelectsBelowText() const {
  return Settings().GetInt("Settings", "AltSel", 1) != 0;
}

// --- ObjectView --------------------------------------------------------------------------------

void SheetController::InvalidatePageRect(const CTablePage* page, const CRect& rect) {
  if (!page || sheet_->IndexOfPage(page) < 0) {
    window_.Repaint();
    return;
  }
  const CPoint a = PageToDevice(*page, rect.TopLeft());
  const CPoint b = PageToDevice(*page, {rect.right, rect.bottom});
  window_.RepaintRect(CRect{a.x, a.y, b.x, b.y}.Normalized().Inflated(2, 2));
}

void SheetController::InvalidatePage(const CTablePage* page) {
  if (!page || sheet_->IndexOfPage(page) < 0) return;
  window_.RepaintRect(PageDeviceRect(*page).Inflated(2, 2));
}

bool SheetController::IsSelected(const CBasicObj* object) const {
  return std::find(selection_.begin(), selection_.end(), object) != selection_.end();
}

void SheetController::RelayoutText(CTablePage* page) { text_host_->RelayoutText(page); }

TextHost* SheetController::LayoutHost() { return text_host_.get(); }

int SheetController::ProtectMode() const { return doc_.ProtectMode; }

bool SheetController::IsReadOnlyProtected() const { return ProtectMode() == 1; }

void SheetController::SetModified() { doc_.SetModified(true); }

void SheetController::PruneSelection() {
  std::erase_if(selection_, [this](const CBasicObj* object) {
    return !SheetHoldsObject(*sheet_, object) && !SheetCarriesObject(*sheet_, object);
  });
}

void SheetController::CommandsChanged() { host_.RefreshCommandStates(); }

// --- Commands ----------------------------------------------------------------------------------

const ViewCommandRegistry& ViewCommandTable() {
  static const ViewCommandRegistry table = [] {
    ViewCommandRegistry r;
    RegisterEditingCommands(r);
    RegisterClipboardCommands(r);
    RegisterZoomCommands(r);
    RegisterSelectToolCommands(r);
    RegisterTextToolCommands(r);
    RegisterTextFormatCommands(r);
    RegisterProtectionCommands(r);
    RegisterSymbolCommands(r);
    RegisterUserMenuCommands(r);
    RegisterShapeToolCommands(r);
    RegisterGroupCommands(r);
    RegisterPictureCommands(r);
    RegisterSealCommands(r);
    RegisterChartCommands(r);
    RegisterPageCommands(r);
    RegisterQuickInputCommands(r);
    RegisterTableCommands(r);
    RegisterFormCommands(r);
    // Cell values, formulas, table and cell properties, sorting and fills.
    RegisterValueFormatCommands(r);
    RegisterTableFormulaCommands(r);
    RegisterTableDataCommands(r);
    RegisterTablePropertyCommands(r);
    return r;
  }();
  return table;
}

bool SheetController::HandlesCommand(int id) const { return ViewCommandTable().Handles(id); }

CommandState SheetController::UpdateCommand(int id) { return ViewCommandTable().Update(*this, id); }

void SheetController::ExecuteCommand(int id) { ViewCommandTable().Execute(*this, id); }

void SheetController::ReportUserMenuItem(int id) {
  host_.NotifyControl(kEventUserMenuItem, 0, 0, user_menu_.TextOf(id));
}

bool SheetController::ClipboardHasText() { return window_.ClipboardHasText(); }

bool SheetController::ClipboardHasObjects() { return window_.ClipboardHasObjects(); }

void SheetController::DoDelete() {
  const int mode = ProtectMode();
  if (mode == 1) return;
  // A table with chosen cells, none of them being edited, clears their contents instead of going
  // away.
  if (ClearSelectedCells(*this)) {
    window_.Repaint();
    return;
  }
  // With the text tool, or an object being edited, Delete is that tool's or object's key.
  if (text_tool_current()) {
    TextToolKey(kVkDelete, 0);
    return;
  }
  const CBasicObj* current = CurrentObject();
  if (current && current->IsEditActive()) return;
  if (mode == 2) {
    Ui().ShowMessage(FormFillDeleteMessage(), MessageIcon::Warning);
    return;
  }
  // A single object in a text run leaves the run by its own command (object follows text).
  if (selection_.size() == 1 && FollowsText(*current)) return;
  DeleteSelection(*this);
  PruneSelection();
  window_.Repaint();
}

void SheetController::DoCopy() {
  if (text_tool_current()) {
    const CTextTool::ClipboardText clip = TextTool().CopySelection();
    if (!clip.formatted.empty() || !clip.plain.empty())
      window_.PutTextOnClipboard(clip.formatted, clip.plain);
    return;
  }
  const CBasicObj* current = CurrentObject();
  if (!current || current->IsEditActive()) return;
  // A seal whose password is not given stays behind, and out of the selection.
  const std::vector<CBasicObj*> cleared = ObjectsCleared(selection_);
  if (cleared.size() != selection_.size()) {
    ClearSelection();
    for (CBasicObj* object : cleared) Select(object, true);
  }
  if (cleared.empty()) return;
  window_.PutObjectsOnClipboard(cleared);
}

void SheetController::DoCut() {
  if (text_tool_current()) {
    if (!TextChangeAllowed()) return;
    const CTextTool::ClipboardText clip = TextTool().Cut(*this);
    if (!clip.formatted.empty() || !clip.plain.empty())
      window_.PutTextOnClipboard(clip.formatted, clip.plain);
    AfterTextToolAction(true);
    return;
  }
  if (ProtectMode() != 0) return;
  DoCopy();
  DoDelete();
}

void SheetController::DoPaste() {
  // Text goes in at the caret; objects without text on the clipboard are placed at the caret.
  if (text_tool_current() && window_.ClipboardHasText()) {
    if (!TextChangeAllowed()) return;
    // Both forms are outside input: the tool reads the formatted bytes as such.
    const ClipboardText text = window_.ReadClipboardText();
    if (text.formatted.empty() && text.plain.empty()) return;
    TextTool().Paste(*this, text.formatted, text.plain);
    AfterTextToolAction(true);
    return;
  }
  if (ProtectMode() != 0) return;
  const CBasicObj* current = CurrentObject();
  if (current && current->IsEditActive()) return;  // the object pastes into itself
  if (!window_.ClipboardHasObjects()) return;
  DecodedObjects decoded = DecodeObjects(window_.ClipboardObjectBytes());
  if (!decoded.ok) {
    Ui().ShowMessage(UnreadableObjectsMessage(), MessageIcon::Warning);
    return;
  }
  if (decoded.objects.empty()) return;
  CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return;
  // The objects keep their arrangement; the group's top-left corner goes to the caret with the
  // text tool, else to the last click.
  CRect bounds = decoded.objects.front()->GetRect();
  for (const auto& object : decoded.objects) bounds = bounds.United(object->GetRect().Normalized());
  CPoint target = last_click_;
  if (text_tool_current()) {
    const CaretBox caret = TextTool().Caret();
    if (const int index = caret.page ? sheet_->IndexOfPage(caret.page) : -1; index >= 0) {
      page = sheet_->PageAt(index);
      target = caret.rect.TopLeft();
    }
  }
  ClearSelection();
  std::vector<CBasicObj*> added;
  for (auto& object : decoded.objects) {
    object->OffsetBy(target.x - bounds.left, target.y - bounds.top);
    if (object->GetLock() != 2) object->SetLock(0);
    CBasicObj* placed = page->AddObject(this, std::move(object));
    if (!placed) continue;
    added.push_back(placed);
    Select(placed, true);
    placed->Invalidate(this);
  }
  if (added.empty()) return;
  undo_->Push(UndoManager::kPushNewAction, ObjectInsertRecord::ForAdded(*sheet_, added));
  SetModified();
}

CBasicObj* SheetController::PlaceNewObject(std::unique_ptr<CBasicObj> object) {
  if (!object || ProtectMode() != 0) return nullptr;
  CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return nullptr;
  if (text_tool_current()) LeaveTextTool();
  ClearSelection();
  CBasicObj* placed = page->AddObject(this, std::move(object));
  if (!placed) return nullptr;
  Select(placed, false);
  placed->Invalidate(this);
  undo_->Push(UndoManager::kPushNewAction, ObjectInsertRecord::ForAdded(*sheet_, {placed}));
  SetModified();
  CommandsChanged();
  return placed;
}

void SheetController::DoSelectAll() {
  if (text_tool_current()) {
    TextTool().SelectAll();
    AfterTextToolAction(false);
    return;
  }
  CTablePage* page = current_page_ ? current_page_ : sheet_->PageAt(0);
  if (!page) return;
  ClearSelection();
  for (const auto& object : page->objects()) Select(object.get(), true);
}

void SheetController::DoUndo(bool redo) {
  // A header or footer being edited may be put back as another object.
  CTextObj* edited = TextTool().edited_object();
  if (edited && (edited == sheet_->Header.get() || edited == sheet_->Footer.get()))
    TextTool().EditObject(*this, nullptr);
  const int pages = sheet_->PageCount();
  const CSize size = sheet_->PageSize();
  if (redo) {
    undo_->Redo();
  } else {
    undo_->Undo();
  }
  if (pages != sheet_->PageCount() || size != sheet_->PageSize()) {
    TextTool().TextChangedElsewhere();
    Rearrange();
  }
  // A cell being edited that the step took out of its table (a row's insertion undone) is edited
  // no more; the history keeps it, so it is still there to be let go of.
  if (const CTextObj* cell = TextTool().edited_object(); cell && cell->IsTableCell() &&
                                                         !SheetHoldsObject(*sheet_, cell) &&
                                                         !SheetCarriesObject(*sheet_, cell)) {
    TextTool().EditObject(static_cast<ObjectView&>(*this), nullptr);
    if (text_tool_current()) LeaveTextTool();
  }
  PruneSelection();
  // The records put the caret back where the change was made.
  AfterTextToolAction(true);
  window_.Repaint();
}

}  // namespace vantre
