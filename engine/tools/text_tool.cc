/*
 * Drives text editing for two targets: the body text that flows through the frames of the attached
 * sheet's pages, and one free text object or table cell being edited, each behind its own
 * TextEditor. editor() picks the body editor when BodyActive() holds, else the free one. Keys,
 * typed and IME text, mouse presses and drags, the clipboard, drag-and-drop and format changes all
 * act through that editor and usually end in Changed(), which refreshes the input format, copies
 * the caret and selection back to the edited object, marks the view modified and reports the
 * change. Undo differs by target: body changes push records built from the change or from state
 * captured beforehand, while free-object changes push a snapshot that BeforeChange takes before
 * the edit and AfterChange hands over. Switching the edited object also starts and finishes cell
 * entry for table cells when a cell recalculator is set.
 */
#include "engine/tools/text_tool.h"

#include <algorithm>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/base/virtual_key.h"
#include "engine/model/document_classes.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/table/table_cell.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/sentence.h"
#include "engine/text/text_host.h"
#include "engine/text/text_obj.h"
#include "engine/tools/carried_table.h"
#include "engine/tools/cell_entry.h"
#include "engine/tools/cell_keys.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/row_format_record.h"
#include "engine/undo/run_format_record.h"
#include "engine/undo/text_edit_record.h"
#include "engine/undo/text_move_record.h"
#include "engine/undo/text_snapshot_record.h"
#include "engine/undo/undo_manager.h"

namespace vantre {
namespace {}  // namespace

// Appends the frames in page order and then flow order, without clearing `frames` first; with no
// sheet attached it adds nothing.
void SheetFrameSource::CollectFrames(std::vector<CTextObj*>& frames) {
  if (!sheet) return;
  for (const auto& page : sheet->pages()) {
    for (const auto& frame : page->text_flow()) frames.push_back(frame.get());
  }
}

// The body editor reads the sheet's frames and the box editor reads the one edited object, both
// through the shared text host.
CTextTool::CTextTool(TextHost& host)
    : CDrawTool(ToolKind::Text), body_(host, sheet_source_), box_(host, box_source_), host_(host) {
  // Undoing a change of the body text while a free object is edited returns to the body text.
  body_.on_activate = [this](ObjectView& view, CTextObj*, bool) {
    // Only leaves the free object when one is being edited, so undoing in the body text alone
    // changes nothing.
    if (box_source_.text()) EditObject(view, nullptr);
  };
  // Undoing a change of a free object edits it again when it was being edited then.
  box_.on_activate = [this](ObjectView& view, CTextObj* object, bool editing) {
    // Acts only when the recorded edit state disagrees with the current one; when they already
    // agree, nothing is switched.
    if (editing && object != box_source_.text()) {
      EditObject(view, object);
    } else if (!editing && object == box_source_.text()) {
      EditObject(view, nullptr);
    }
  };
}

CTextTool::~CTextTool() = default;

// Order matters: the body editor rereads the new sheet's text before the selection is cleared and
// the caret is placed, so offset 0 and the input format are taken from the new text, and 0 is
// valid even for empty text.
void CTextTool::AttachSheet(CWorkForm* sheet) {
  sheet_source_.sheet = sheet;
  body_.TextChangedElsewhere();
  body_.ClearSelection();
  body_.MoveCaret(0, false);
  body_.RefreshInputFormat();
}

// Both editors reread their text; the body caret is then placed again at its own offset, extending
// when there is a selection so that its anchor is kept.
void CTextTool::TextChangedElsewhere() {
  body_.TextChangedElsewhere();
  box_.TextChangedElsewhere();
  body_.MoveCaret(body_.caret(), body_.HasSelection());
}

void CTextTool::LayoutPage(CTablePage& page) {
  LayoutPageParts(host_, page);
  for (const auto& frame : page.text_flow()) {
    // Only frames still waiting for their first layout are poured; frames already laid out keep
    // their text.
    if (frame->needs_first_layout) body_.PourFrame(*frame);
  }
}

void CTextTool::LayOutToCaret() {
  if (!BodyActive()) return;
  TextSpan& span = body_.span();
  // A pour may hand text on to the next frames (and add pages): the caret's frame is asked again
  // after each one.
  for (int f = 0; f < span.FrameCount(); ++f) {
    const SpanPos caret = CaretLocation(body_, body_.caret());
    // Stops once the loop passes the caret's frame: with the caret in frame 2, frames 0 to 2 are
    // poured if they need it and the loop returns at frame 3.
    if (!caret.valid() || f > caret.frame) return;
    CTextObj& frame = *span.Frame(f);
    if (frame.needs_first_layout) body_.PourFrame(frame);
  }
}

// Passes the view's undo manager, so finishing a cell's entry here can push its undo record.
void CTextTool::EditObject(ToolView& view, CTextObj* text) {
  SwitchEditedObject(view, &view.Undo(), text);
}

// Passes no undo manager: a switch made while undo replays records pushes no record of its own.
void CTextTool::EditObject(ObjectView& view, CTextObj* text) {
  SwitchEditedObject(view, nullptr, text);
}

void CTextTool::SwitchEditedObject(ObjectView& view, UndoManager* undo, CTextObj* text) {
  // The old object gives up its selection and edit mode before the new one is taken up; a cell's
  // entry is finished only when it was still in edit mode.
  if (CTextObj* old = box_source_.text(); old && old != text) {
    // Only a real end of editing enters a cell's text: a replayed snapshot that already took the
    // cell out of edit mode has restored what was entered.
    const bool wasEditing = old->IsEditActive();
    old->ClearSelection();
    old->SetEditActive(&view, false);
    auto* cell = DynamicCast<CTableCell>(old);
    if (cell && wasEditing) FinishCellEditing(view, undo, *cell);
    old->Invalidate(&view);
  }
  // The text captured at the start of a cell entry belongs to the old object, so it is dropped
  // whenever the edited object changes, including to none.
  if (text != box_source_.text()) cell_text_at_start_.reset();
  box_source_.set_text(text);
  box_.TextChangedElsewhere();
  if (text) {
    const bool wasEditing = text->IsEditActive();
    text->SetEditActive(&view, true);
    auto* cell = DynamicCast<CTableCell>(text);
    // Entry starts only when the cell was not already in edit mode, so a replayed switch does not
    // capture the starting text again.
    if (cell && !wasEditing) StartCellEditing(*cell);
    const int64_t caret = LinearOffset(*text, text->caret());
    // A negative offset from LinearOffset is treated as the start of the text.
    box_.MoveCaret(caret < 0 ? 0 : caret, false);
    box_.RefreshInputFormat();
    SyncEditedObject();
  }
}

void CTextTool::StartCellEditing(CTableCell& cell) {
  // Without a cell recalculator no starting text is kept and no formula is reported.
  if (!cell_recalculator_) return;
  CellEntryStart start = StartCellEntry(cell, &host_);
  cell_text_at_start_ = std::move(start.text);
  if (start.formula && on_formula_cell_entered)
    on_formula_cell_entered(*start.formula, start.displayed);
}

void CTextTool::FinishCellEditing(ObjectView& view, UndoManager* undo, CTableCell& cell) {
  if (!cell_recalculator_) return;
  // Taken out of edit mode already, so that undoing the entry does not edit the cell again.
  std::unique_ptr<UndoRecord> before = undo ? TextSnapshotRecord::Capture(cell, &box_) : nullptr;
  const std::optional<std::string> textAtStart = std::move(cell_text_at_start_);
  // Moving out of a std::optional leaves it engaged with a moved-from string, so it is reset
  // explicitly.
  cell_text_at_start_.reset();
  const CellEntryResult result = FinishCellEntry(cell, textAtStart ? &*textAtStart : nullptr,
                                                 *cell_recalculator_, &host_, &view);
  // A redrawn or unchanged entry pushes no record and does not mark the view modified.
  if (result == CellEntryResult::kRedrawn || result == CellEntryResult::kUnchanged) return;
  if (undo && before) undo->Push(UndoManager::kPushNewAction, std::move(before));
  view.SetModified();
  if (on_text_changed) on_text_changed();
}

TextEditor& CTextTool::editor() { return BodyActive() ? body_ : box_; }

bool CTextTool::ReadOnly(ToolView& view) const { return view.IsReadOnlyProtected(); }

// Converts the box editor's linear offsets back into the object's own positions; the body text
// keeps no caret on any object, so nothing happens without an edited object.
void CTextTool::SyncEditedObject() {
  CTextObj* text = box_source_.text();
  if (!text) return;
  text->set_caret(PositionAtOffset(*text, box_.caret()));
  if (box_.HasSelection()) {
    text->SetSelection(PositionAtOffset(*text, box_.anchor()), text->caret());
  } else {
    text->ClearSelection();
  }
}

// --- Changes and their records
// -----------------------------------------------------------------------

void CTextTool::BeforeChange(ToolView& view) {
  (void)view;
  // Any snapshot left from an earlier change is dropped first, so AfterChange never pushes a stale
  // one; only an edited free object gets a new snapshot.
  pending_snapshot_.reset();
  if (CTextObj* text = box_source_.text())
    pending_snapshot_ = TextSnapshotRecord::Capture(*text, &box_);
}

void CTextTool::PushBodyRecord(ToolView& view, std::unique_ptr<UndoRecord> record) {
  try {
    // A record that could not be built is treated like a failed push, so the history is cleared
    // rather than left out of step with the text.
    if (!record) throw std::bad_alloc();
    view.Undo().Push(UndoManager::kPushNewAction, std::move(record));
  } catch (...) {
    // A change without its record: older records' offsets may no longer fit the text.
    view.Undo().Clear();
  }
}

void CTextTool::AfterChange(ToolView& view, TextChange& change) {
  // The snapshot is taken out before the check, so it is dropped when nothing changed.
  std::unique_ptr<UndoRecord> snapshot = std::move(pending_snapshot_);
  if (!change.changed) return;
  if (BodyActive()) {
    std::unique_ptr<UndoRecord> record;
    try {
      // A record that fails to build is left null; PushBodyRecord then clears the history.
      record = TextEditRecord::FromChange(body_, change);
    } catch (...) {
    }
    PushBodyRecord(view, std::move(record));
  } else if (snapshot) {
    view.Undo().Push(UndoManager::kPushNewAction, std::move(snapshot));
  }
  Changed(view);
}

void CTextTool::Changed(ToolView& view) {
  // Refreshes the input format first so that it matches the text at the caret after the change.
  editor().RefreshInputFormat();
  SyncEditedObject();
  view.SetModified();
  if (on_text_changed) on_text_changed();
}

// --- Keys
// ----------------------------------------------------------------------------------------------

void CTextTool::MoveCaretBy(ToolView& view, int64_t offset, bool extend) {
  (void)view;
  editor().MoveCaret(offset, extend);
  editor().RefreshInputFormat();
  SyncEditedObject();
}

bool CTextTool::OnKeyDown(ToolView& view, int key, unsigned modifiers) {
  // While a free object or cell is edited, cell navigation keys are offered first and are consumed
  // when handled.
  if (!BodyActive() && CellNavigationKey(*this, view, key, modifiers)) return true;
  const bool ctrl = (modifiers & kKeyCtrl) != 0;
  const bool shift = (modifiers & kKeyShift) != 0;
  TextEditor& ed = editor();
  if (ctrl) {
    switch (key) {
      case kVkEnd: MoveCaretBy(view, ed.Length(), shift); return true;
      case kVkHome: MoveCaretBy(view, 0, shift); return true;
      case 'A': SelectAll(); return true;
      case 'Z':
        // Ctrl+Shift+Z redoes like Ctrl+Y; plain Ctrl+Z undoes.
        if (shift) {
          view.Undo().Redo();
        } else {
          view.Undo().Undo();
        }
        return true;
      case 'Y': view.Undo().Redo(); return true;
      default:
        // Ctrl+C, X, V and the format keys are the view's.
        return false;
    }
  }
  switch (key) {
    case kVkHome: MoveCaretBy(view, RowStartOffset(ed, ed.caret()), shift); return true;
    case kVkEnd: MoveCaretBy(view, RowEndOffset(ed, ed.caret()), shift); return true;
    case kVkLeft: MoveCaretBy(view, CharLeftOffset(ed, ed.caret()), shift); return true;
    case kVkRight: MoveCaretBy(view, CharRightOffset(ed, ed.caret()), shift); return true;
    case kVkUp: MoveCaretBy(view, RowUpOffset(ed, ed.caret()), shift); return true;
    case kVkDown: MoveCaretBy(view, RowDownOffset(ed, ed.caret()), shift); return true;
    case kVkShift:
      // Starts an empty selection at the caret, so later shifted moves extend from there; an
      // existing selection is kept.
      if (!ed.HasSelection()) ed.Select(ed.caret(), ed.caret());
      return true;
    case kVkPrior:
    case kVkNext:
      // The view scrolls; the selection goes first.
      ed.ClearSelection();
      SyncEditedObject();
      return false;
    case kVkInsert: ToggleOverwrite(); return true;
    default: break;
  }
  // Only Backspace, Delete, Enter and Tab edit; every other key is left to the caller by returning
  // false.
  if (key != kVkBack && key != kVkDelete && key != kVkReturn && key != kVkTab) return false;
  // In a read-only view these keys are consumed but change nothing.
  if (ReadOnly(view)) return true;
  if (key == kVkTab) {
    // Tab inserts the stored form of kTabAsSpaces through the typing path, not a tab unit.
    TypeUnits(view, SingleByteToStored(kTabAsSpaces));
    return true;
  }
  // The snapshot is taken before the edit so that it holds the text as it was.
  BeforeChange(view);
  TextChange change = key == kVkBack     ? ed.DeleteBackward()
                      : key == kVkDelete ? ed.DeleteForward()
                                         : ed.InsertParagraphMark();
  AfterChange(view, change);
  // Refreshed here too, because AfterChange refreshes the input format only when something
  // changed.
  ed.RefreshInputFormat();
  return true;
}

void CTextTool::OnChar(ToolView& view, uint8_t byte) {
  // Bytes are fed to the assembler, which returns a unit only once one is complete; each complete
  // unit is typed as its own change.
  std::optional<std::string> unit = assembler_.Feed(byte);
  if (unit) TypeUnits(view, *unit);
}

void CTextTool::OnImeResult(ToolView& view, std::string_view gbk) {
  // Each segment is typed as a separate change, and so as a separate undo step.
  for (const std::string& segment : SplitImeResult(gbk)) {
    std::string units;
    for (size_t i = 0; i < segment.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(segment[i]);
      // A byte of 0x80 or more is taken together with the next byte as one two-byte unit; a lone
      // high byte at the end of a segment is dropped.
      if (c >= 0x80 && i + 1 < segment.size()) {
        units.push_back(segment[i]);
        units.push_back(segment[++i]);
      } else if (c >= 0x20 && c < 0x7F) {
        // Printable ASCII from 0x20 to 0x7E is kept; control bytes are dropped.
        AppendUnit(units, c);
      }
    }
    TypeUnits(view, units);
  }
}

void CTextTool::TypeUnits(ToolView& view, std::string_view units) {
  // Empty input or a read-only view leaves the text and the undo history untouched.
  if (units.empty() || ReadOnly(view)) return;
  BeforeChange(view);
  TextChange change = editor().TypeText(units);
  AfterChange(view, change);
}

// --- Mouse
// ---------------------------------------------------------------------------------------------

int64_t CTextTool::HitTest(ToolView& view, CPoint device) {
  // Uses the page under the point, else the current page, and answers -1 when there is neither; a
  // free object is tested without a page, the body text with the page found.
  CTablePage* page = view.PageAtPoint(device);
  if (!page) page = view.CurrentPage();
  if (!page) return -1;
  const CPoint point = view.DeviceToPage(*page, device);
  if (!BodyActive()) return HitTestOffset(box_, nullptr, point);
  return HitTestOffset(body_, page, point);
}

void CTextTool::OnLButtonDown(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDown(view, flags, device);
  if (CTablePage* page = view.PageAtPoint(device)) view.SetCurrentPage(page);
  // A click outside the edited free object returns to the body text.
  if (CTextObj* text = box_source_.text()) {
    CTablePage* page = view.PageAtPoint(device);
    const CPoint point = page ? view.DeviceToPage(*page, device) : CPoint{};
    // The box is placed at the text's origin and takes only its size from the object's rectangle.
    const CPoint origin = TextOrigin(*text);
    const CRect r = text->GetRect();
    const CRect box{origin.x, origin.y, origin.x + r.Width(), origin.y + r.Height()};
    // A table cell lies on the page of its table: only the object placed on a page knows the page.
    if (page != text->TopLevel()->page() || !box.Contains(point)) EditObject(view, nullptr);
  }
  // A table in the body text is edited cell by cell, like the text around it.
  if (BodyActive() && PressOnCarriedTable(*this, view, device)) return;
  // Read after a possible switch back to the body text, so the press acts on the editor now
  // current.
  TextEditor& ed = editor();
  const int64_t hit = HitTest(view, device);
  if (hit < 0) return;
  word_selected_ = false;
  moved_ = false;
  mouse_down_ = true;
  view.CaptureMouse();
  view.StartDragTimer();
  // A press inside the selection, both ends included, starts a drag instead of moving the caret,
  // unless the view is read-only; Ctrl shows the copy cursor.
  if (ed.HasSelection() && hit >= ed.SelectionStart() && hit <= ed.SelectionEnd() &&
      !ReadOnly(view)) {
    dragging_ = true;
    drop_at_ = -1;
    view.SetCursorShape((flags & kMouseCtrl) ? CursorShape::CopyObject : CursorShape::MoveObject);
    return;
  }
  // Shift extends the selection from its anchor, and a shifted press never works an instruction
  // run.
  MoveCaretBy(view, hit, (flags & kMouseShift) != 0);
  // A plain click on a run with an instruction works the form element instead of starting a drag.
  if (flags & kMouseShift) return;
  CTablePage* page = view.PageAtPoint(device);
  if (page && ClickInstructionRun(view, view.DeviceToPage(*page, device), hit)) {
    // Mouse tracking ends at once, so the following move and release do not select or drag.
    mouse_down_ = false;
    view.ReleaseMouse();
    view.StopDragTimer();
  }
}

void CTextTool::OnMouseMove(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnMouseMove(view, flags, device);
  if (!mouse_down_) {
    // When no button is down, only the cursor shape changes: an I-beam over a page, an arrow
    // elsewhere.
    view.SetCursorShape(view.PageAtPoint(device) ? CursorShape::IBeam : CursorShape::Arrow);
    return;
  }
  const int64_t hit = HitTest(view, device);
  if (hit < 0) return;
  // Once set, moved_ stays set until the next press.
  moved_ = moved_ || device != down_point_;
  if (dragging_) {
    // While dragging, only the drop position follows the mouse; the selection is left as it is.
    drop_at_ = hit;
    view.SetCursorShape((flags & kMouseCtrl) ? CursorShape::CopyObject : CursorShape::MoveObject);
    return;
  }
  MoveCaretBy(view, hit, true);
}

void CTextTool::OnLButtonUp(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonUp(view, flags, device);
  if (!mouse_down_) return;
  mouse_down_ = false;
  view.ReleaseMouse();
  view.StopDragTimer();
  // Without a drag the selection made while moving stays as it is.
  if (!dragging_) return;
  dragging_ = false;
  const int64_t hit = HitTest(view, device);
  drop_at_ = -1;
  if (hit < 0) return;
  if (!moved_) {
    // A click inside the selection that never moved places the caret.
    MoveCaretBy(view, hit, false);
    return;
  }
  // Ctrl at release copies the selection to the drop position instead of moving it.
  DropSelection(view, hit, (flags & kMouseCtrl) != 0);
  view.SetCursorShape(CursorShape::IBeam);
}

void CTextTool::OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) {
  CDrawTool::OnLButtonDblClk(view, flags, device);
  const int64_t hit = HitTest(view, device);
  if (hit < 0) return;
  int64_t start = hit, end = hit;
  WordRange(editor(), hit, start, end);
  // When no word surrounds the hit, the caret and selection stay unchanged.
  if (start == end) return;
  editor().Select(start, end);
  word_selected_ = true;
  editor().RefreshInputFormat();
  SyncEditedObject();
}

void CTextTool::OnCancel(ToolView& view) {
  // The mouse and drag timer are released only when a press was being tracked; the drag state is
  // cleared in every case.
  if (mouse_down_) {
    view.ReleaseMouse();
    view.StopDragTimer();
  }
  mouse_down_ = false;
  dragging_ = false;
  drop_at_ = -1;
}

// --- What the view draws
// ---------------------------------------------------------------------------------

CaretBox CTextTool::Caret() { return CaretGeometry(editor(), editor().caret()); }

bool CTextTool::CaretVisible() const {
  // Uses the editors directly because editor() is not const; the caret is hidden while a selection
  // exists.
  const TextEditor& ed = BodyActive() ? body_ : box_;
  return !ed.HasSelection();
}

std::vector<SelectionBox> CTextTool::SelectionRects() {
  TextEditor& ed = editor();
  if (!ed.HasSelection()) return {};
  return SelectionGeometry(ed, ed.SelectionStart(), ed.SelectionEnd());
}

CaretBox CTextTool::DropCaret() {
  // An empty box unless a drag is under way and has a drop position.
  if (!dragging_ || drop_at_ < 0) return {};
  return CaretGeometry(editor(), drop_at_);
}

void CTextTool::SelectAll() {
  editor().SelectAll();
  SyncEditedObject();
}

// --- Clipboard
// ---------------------------------------------------------------------------------------------

CTextTool::ClipboardText CTextTool::CopySelection() {
  TextEditor& ed = editor();
  int64_t start = ed.SelectionStart(), end = ed.SelectionEnd();
  // A free object that is not in edit mode gives all of its text rather than the selection.
  if (CTextObj* text = box_source_.text(); text && !text->IsEditActive()) {
    start = 0;
    end = ed.Length();
  }
  // An empty or reversed range gives an empty clip.
  if (start >= end) return {};
  ClipboardText clip;
  clip.formatted = EncodeFormattedText(ed.CopyRange(start, end));
  clip.plain = ed.PlainText(start, end);
  return clip;
}

CTextTool::ClipboardText CTextTool::Cut(ToolView& view) {
  // The text is copied before it is deleted; with no selection, or in a read-only view, nothing is
  // copied or deleted.
  if (ReadOnly(view) || !editor().HasSelection()) return {};
  ClipboardText clip = CopySelection();
  BeforeChange(view);
  TextChange change = editor().DeleteSelection();
  AfterChange(view, change);
  return clip;
}

bool CTextTool::Paste(ToolView& view, std::span<const uint8_t> formatted, std::string_view plain) {
  if (ReadOnly(view)) return false;
  RunList runs;
  // Formatted data is used when present; data that cannot be decoded shows an error and pastes
  // nothing, without falling back to the plain text.
  if (!formatted.empty()) {
    RegisterDocumentClasses();
    DecodedRuns decoded = DecodeFormattedText(formatted);
    if (!decoded.ok) {
      Ui().ShowMessage(UnreadableFormattedTextMessage(), MessageIcon::Error);
      return false;
    }
    runs = std::move(decoded.runs);
  } else {
    // Plain text takes the current input format.
    runs = RunsFromUnits(PlainTextToUnits(plain), editor().input_format());
  }
  if (runs.empty()) return false;
  BeforeChange(view);
  TextChange change = editor().InsertRunsAtCaret(std::move(runs));
  AfterChange(view, change);
  return change.changed;
}

// --- Formats
// -------------------------------------------------------------------------------------------------

void CTextTool::ApplyCharAttribute(ToolView& view, const CharAttribute& value) {
  // Set when the attribute is kAttrSenMacro and at least one run did not take it, so the message
  // appears once after the walk.
  bool refused = false;
  ChangeCharFormat(
      view,
      [&](CSentence& run) {
        const bool took = ApplyCharAttributeToRun(run, value);
        refused |= value.code == kAttrSenMacro && !took;
        return took;
      },
      [&](CharFormat& input) { ApplyCharAttributeToFormat(input, value); });
  if (refused) ShowCheckBoxRefused();
}

void CTextTool::ChangeCharFormat(ToolView& view, const std::function<bool(CSentence&)>& run,
                                 const std::function<void(CharFormat&)>& input) {
  TextEditor& ed = editor();
  // Without a selection only the input format changes, and an edited object's default character
  // format follows it; this branch runs before the read-only check.
  if (!ed.HasSelection()) {
    input(ed.mutable_input_format());
    if (CTextObj* text = box_source_.text())
      text->mutable_default_char_format() = ed.input_format();
    return;
  }
  if (ReadOnly(view)) return;
  const int64_t start = ed.SelectionStart(), end = ed.SelectionEnd();
  if (BodyActive()) {
    // The formats the runs had are noted by the walk that changes them.
    CapturedFormats before;
    // When the walk changes no run, nothing is recorded and Changed is not called.
    if (!ed.ChangeRuns(start, end, run, &before)) return;
    std::unique_ptr<RunFormatRecord> record;
    try {
      if (!before.empty()) record = std::make_unique<RunFormatRecord>(body_, std::move(before));
    } catch (...) {
    }
    PushBodyRecord(view, std::move(record));
  } else {
    // A free object is recorded as a snapshot taken before ChangeRuns.
    BeforeChange(view);
    TextChange change;
    change.changed = ed.ChangeRuns(start, end, run);
    AfterChange(view, change);  // tells of the change itself
    return;
  }
  Changed(view);
}

void CTextTool::ApplyRowAttribute(ToolView& view, int code, int32_t value) {
  ChangeRowFormat(view, [&](RowFormat& format) { format.SetValue(code, value); });
}

void CTextTool::ChangeRowFormat(ToolView& view, const std::function<void(RowFormat&)>& change) {
  // Unlike character formats, a read-only view refuses paragraph changes even without a selection.
  if (ReadOnly(view)) return;
  TextEditor& ed = editor();
  const int64_t start = ed.SelectionStart(), end = ed.SelectionEnd();
  if (BodyActive()) {
    std::unique_ptr<RowFormatRecord> record;
    try {
      // The formats are captured before the change; a capture that fails leaves the record null.
      record = RowFormatRecord::Capture(body_, start, end);
    } catch (...) {
    }
    const bool hadText = body_.Length() > 0;
    ed.ChangeRowFormats(start, end, change);
    // Empty body text pushes no record, though Changed still runs.
    if (hadText) PushBodyRecord(view, std::move(record));
  } else {
    BeforeChange(view);
    ed.ChangeRowFormats(start, end, change);
    TextChange changed;
    // Marked changed unconditionally, so the snapshot is always pushed for a free object.
    changed.changed = true;
    AfterChange(view, changed);  // tells of the change itself
    return;
  }
  Changed(view);
}

RowFormat CTextTool::CaretRowFormat() {
  TextEditor& ed = editor();
  TextSpan& span = ed.span();
  // No frames gives the default RowFormat; empty text gives the first frame's default.
  if (span.FrameCount() == 0) return RowFormat();
  if (ed.Length() == 0) return span.Frame(0)->default_row_format();
  const std::vector<ParagraphFormat> paragraphs = ed.CaptureRowFormats(ed.caret(), ed.caret());
  // Uses the first paragraph found at the caret, falling back to the first frame's default when
  // none is found.
  return paragraphs.empty() ? span.Frame(0)->default_row_format() : paragraphs.front().format;
}

// --- Drag and drop
// -------------------------------------------------------------------------------------------

bool CTextTool::DropSelection(ToolView& view, int64_t at, bool copy) {
  TextEditor& ed = editor();
  if (ReadOnly(view) || !ed.HasSelection()) return false;
  const int64_t start = ed.SelectionStart(), end = ed.SelectionEnd();
  // A drop inside the selection, both ends included, does nothing and leaves the selection.
  if (at >= start && at <= end) return false;
  const int64_t caretBefore = ed.caret();
  BeforeChange(view);
  // Taken out at once, so that the snapshot is pushed only after the whole move or copy.
  std::unique_ptr<UndoRecord> snapshot = std::move(pending_snapshot_);
  int64_t placed = at;
  int64_t inserted = 0;
  if (copy) {
    inserted = ed.InsertRuns(at, ed.CopyRange(start, end));
    // The changes are finished before any record is made of them.
    ed.FinishChanges();
    if (BodyActive()) {
      PushBodyRecord(
          view, std::make_unique<TextEditRecord>(body_, at, at + inserted, caretBefore, RunList{}));
    }
  } else {
    RunList moved = ed.RemoveRange(start, end);
    // Removing the selection shifts later offsets back by its length: selecting 10 to 14 and
    // dropping at 20 places the text at 16, while a drop at 5 stays at 5.
    placed = at > end ? at - (end - start) : at;
    inserted = ed.InsertRuns(placed, std::move(moved));
    ed.FinishChanges();
    if (BodyActive())
      PushBodyRecord(view, std::make_unique<TextMoveRecord>(body_, placed, inserted, start));
  }
  // Free objects get their snapshot here, since the records above are only built for the body
  // text.
  if (!BodyActive() && snapshot) view.Undo().Push(UndoManager::kPushNewAction, std::move(snapshot));
  // The dropped text ends up selected.
  ed.Select(placed, placed + inserted);
  Changed(view);
  return true;
}

// --- Overwrite mode
// ----------------------------------------------------------------------------------------------

void CTextTool::ToggleOverwrite() { SetOverwriteMode(!OverwriteMode()); }

std::string CTextTool::OverwriteStatusText() {
  // Gives the overwrite label or the insert label in GBK, following the current mode.
  return Utf8ToGbk(OverwriteMode() ? "改写" : "插入");
}

}  // namespace vantre
