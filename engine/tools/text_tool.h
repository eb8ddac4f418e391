// The text tool: edits the body text of the view's sheet (the chain of body frames read as one
// text), or the free text object the view put into edit mode. It takes keys as Windows virtual-key
// codes with modifier flags, characters as GBK bytes, input-method results as GBK strings, and the
// mouse like every tool; it answers where to draw the caret and the selection, and exchanges
// clipboard contents as bytes. It holds no Qt type: the view converts at its edge.
//
// Every change of the body text pushes one undo record (TextEditRecord, TextMoveRecord,
// RunFormatRecord, RowFormatRecord); every change of a free object pushes a TextSnapshotRecord
// taken before it. A body-text change whose record cannot be made clears the history, so that no
// record is left whose offsets no longer fit the text.
//
// What the view does with it: AttachSheet when a sheet is shown or a document loaded; LayoutPage
// before painting a page; keys, characters and input-method results while the tool is current (a
// click the select tool passes on through PassClickToTextTool is OnLButtonDown); Caret,
// CaretVisible, SelectionRects and DropCaret to draw; CopySelection, Cut and Paste with the
// clipboard's formatted-text bytes and its plain text converted to GBK; ApplyCharAttribute and
// ApplyRowAttribute for the format commands on body text; EditObject when a free text object
// enters or leaves edit mode; TextChangedElsewhere when body text was replaced without the tool.
// With a cell recalculator set, a table cell entering and leaving edit mode follows the cell entry
// rules (engine/tools/cell_entry.h): its raw value comes back for editing, and the typed text
// becomes its formula or its value when editing ends.
//
// A table the body text carries is edited cell by cell: a press on one of its cells edits that cell
// (engine/tools/carried_table.h). While a cell is edited, Tab and the arrows at the edges of its
// text move to the neighbouring cells (engine/tools/cell_keys.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/editing/caret_motion.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/editing/text_input.h"
#include "engine/text/editing/text_span.h"
#include "engine/tools/draw_tool.h"
#include "engine/undo/undo_manager.h"

namespace vantre {

class CellRecalculator;
class CTablePage;
class CTableCell;
class CTextObj;
class CWorkForm;
class TextHost;

// Modifier keys held with a key.
enum KeyModifiers : unsigned {
  kKeyShift = 0x1,
  kKeyCtrl = 0x2,
  kKeyAlt = 0x4,
};

// The body frames of a sheet in chain order.
class SheetFrameSource : public FrameSource {
 public:
  void CollectFrames(std::vector<CTextObj*>& frames) override;
  CWorkForm* sheet = nullptr;
};

class CTextTool : public CDrawTool {
 public:
  // `host` lays text out for the view (it lives as long as the tool).
  explicit CTextTool(TextHost& host);
  ~CTextTool() override;

  // The sheet whose body text the tool edits; again after a load or when the view shows another
  // sheet. Clears the caret and selection.
  void AttachSheet(CWorkForm* sheet);
  // Text changed without the tool (text replaced by an import, a page with text deleted): positions
  // are counted again. Layout alone (rows moving between frames) needs no call: a frame whose kept
  // total no longer fits is noticed when the caret reaches it.
  void TextChangedElsewhere();
  // Pours the body frames of `page` that wait for their layout (the view calls it before painting,
  // in place of the model's LayoutPage, so that the kept totals follow at once).
  void LayoutPage(CTablePage& page);
  // Pours, in chain order, the body frames up to the one holding the caret that wait for their
  // layout (a paste or a load pours only the frames shown): only then is the caret where it will
  // be drawn, on the page it will be drawn on. The view calls it before it scrolls to the caret.
  void LayOutToCaret();

  // Edits `text` (a free text object in edit mode) instead of the body text; null returns to the
  // body text. The object leaves edit mode when another one is chosen. A table cell leaving edit
  // mode here enters its typed text as one undo step.
  void EditObject(ToolView& view, CTextObj* text);
  // The same while the history itself is being replayed: the entry of a cell records nothing.
  void EditObject(ObjectView& view, CTextObj* text);
  CTextObj* edited_object() const { return box_source_.text(); }
  // The editor of the text being edited now.
  TextEditor& editor();
  TextEditor& body_editor() { return body_; }

  // Called after every change of text the tool makes (the view tells its frame).
  std::function<void()> on_text_changed;
  // Called when a table cell that has a formula enters edit mode, with the formula and the text the
  // cell showed (GBK): the control's notification 12.
  std::function<void(const std::string& formula, const std::string& displayed)>
      on_formula_cell_entered;
  // The recalculation behind the cell entry rules (not owned; it outlives the tool). Without one a
  // table cell is edited like any other text object.
  void SetCellRecalculator(CellRecalculator* recalculator) { cell_recalculator_ = recalculator; }

  // --- Keys and characters
  // ------------------------------------------------------------------------- A key with Windows
  // virtual-key code `key`: the editing keys, caret keys with Shift extending the selection,
  // Ctrl+Home/End, Ctrl+A, Ctrl+C/X/V (no clipboard here: the view asks CopySelection and Paste),
  // Ctrl+Z/Y, Insert. Answers whether the key was taken.
  bool OnKeyDown(ToolView& view, int key, unsigned modifiers);
  // A character message byte (a double-byte character arrives as two calls).
  void OnChar(ToolView& view, uint8_t byte);
  // An input-method result, GBK.
  void OnImeResult(ToolView& view, std::string_view gbk);
  // Types stored units of one script class as one action.
  void TypeUnits(ToolView& view, std::string_view units);

  // --- Mouse
  // ---------------------------------------------------------------------------------------
  void OnLButtonDown(ToolView& view, unsigned flags, CPoint device) override;
  void OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device) override;
  void OnLButtonUp(ToolView& view, unsigned flags, CPoint device) override;
  void OnMouseMove(ToolView& view, unsigned flags, CPoint device) override;
  void OnCancel(ToolView& view) override;
  bool IsDragging() const override { return mouse_down_; }
  // Whether the press started a drag of the selection.
  bool dragging_selection() const { return dragging_; }

  // --- What the view draws
  // ------------------------------------------------------------------------- The caret's page and
  // rectangle (page units); also what the input method is told.
  CaretBox Caret();
  // Hidden while a non-empty range is selected.
  bool CaretVisible() const;
  // The selection's rectangles, one per row touched.
  std::vector<SelectionBox> SelectionRects();
  // Where a drop would land while the selection is dragged (page units), else no page.
  CaretBox DropCaret();

  // --- Selection
  // -----------------------------------------------------------------------------------
  void SelectAll();
  bool HasSelection() { return editor().HasSelection(); }

  // --- Clipboard
  // -----------------------------------------------------------------------------------
  struct ClipboardText {
    std::vector<uint8_t> formatted;  // counted array of CSentence records
    std::string plain;               // GBK, a paragraph mark as "\r"
  };
  // The selection; an object not being edited gives all its text. Empty when nothing is selected.
  ClipboardText CopySelection();
  ClipboardText Cut(ToolView& view);
  // Formatted text when `formatted` is not empty, else plain text. Unreadable formatted text shows
  // a message and changes nothing. Answers whether text was inserted.
  bool Paste(ToolView& view, std::span<const uint8_t> formatted, std::string_view plain);

  // --- Formats
  // ------------------------------------------------------------------------------------- With a
  // selection, to the selected text; without, to the input format (and the edited object's default
  // format), so that the next typed text carries it.
  void ApplyCharAttribute(ToolView& view, const CharAttribute& value);
  // To every row of the paragraphs touched by the selection (the caret's paragraph without one).
  void ApplyRowAttribute(ToolView& view, int code, int32_t value);
  // A change of several values, or one that depends on each run's own format, as one undo step:
  // with a selection `run` edits every run piece of it (answering whether it changed the piece);
  // without one `input` edits the input format (and the edited object's default format).
  void ChangeCharFormat(ToolView& view, const std::function<bool(CSentence&)>& run,
                        const std::function<void(CharFormat&)>& input);
  // The row formats of the paragraphs touched by the selection (the caret's paragraph without
  // one), as one undo step.
  void ChangeRowFormat(ToolView& view, const std::function<void(RowFormat&)>& change);
  // The format of the caret's paragraph (the default row format of an empty text).
  RowFormat CaretRowFormat();

  // --- Drag and drop
  // ------------------------------------------------------------------------------- Moves (or
  // copies) the selection to `at` (an offset of the text as it is). Nothing when `at` lies inside
  // the selection. Answers whether text moved.
  bool DropSelection(ToolView& view, int64_t at, bool copy);

  // --- Form text (text_tool_forms.cc) ---------------------------------------------------------
  // A plain left click that placed the caret at `hit` (`point` in page units): on a run with an
  // instruction a check box turns over, a MENU run offers its items and the one chosen replaces
  // its stretch, each as one undo step; then the instruction runs. Answers whether it was such a
  // run.
  bool ClickInstructionRun(ToolView& view, CPoint point, int64_t hit);
  // Item `item` (GBK) of a drop-down replaces the MENU stretch at the caret, as one undo step.
  // Answers whether there was one.
  bool ChooseMenuItem(ToolView& view, const std::string& item);
  // Ctrl+O: the MENU stretch at the caret shows its items as "{a,b}" without the instruction; else
  // the text between the nearest "{" before the caret and "}" after it becomes a MENU stretch.
  // Answers whether anything changed.
  bool ToggleMenuBraces(ToolView& view);

  // --- Overwrite mode
  // ------------------------------------------------------------------------------
  static void ToggleOverwrite();
  // "改写" while overwriting, else "插入" (GBK).
  static std::string OverwriteStatusText();

 private:
  bool BodyActive() const { return box_source_.text() == nullptr; }
  bool ReadOnly(ToolView& view) const;
  // Hit test of a device point on the text being edited; -1 off every page.
  int64_t HitTest(ToolView& view, CPoint device);
  // Before a change: a snapshot of an edited free object. After: the body record, or a cleared
  // history when it cannot be made.
  void BeforeChange(ToolView& view);
  void AfterChange(ToolView& view, TextChange& change);
  void PushBodyRecord(ToolView& view, std::unique_ptr<UndoRecord> record);
  void Changed(ToolView& view);
  // The object's own caret and selection follow the editor's (its getters and layout read them).
  void SyncEditedObject();
  void MoveCaretBy(ToolView& view, int64_t offset, bool extend);
  // EditObject with the history to record a cell's entry in (null while replaying it).
  void SwitchEditedObject(ObjectView& view, UndoManager* undo, CTextObj* text);
  // The cell entry rules as a cell enters and leaves edit mode through the tool.
  void StartCellEditing(CTableCell& cell);
  void FinishCellEditing(ObjectView& view, UndoManager* undo, CTableCell& cell);

  SheetFrameSource sheet_source_;
  SingleFrameSource box_source_{nullptr};
  TextEditor body_;
  TextEditor box_;
  GbkCharAssembler assembler_;
  bool mouse_down_ = false;
  bool moved_ = false;
  bool dragging_ = false;
  bool word_selected_ = false;
  int64_t drop_at_ = -1;
  // The snapshot of an edited free object taken before a change, pushed once the change happened.
  std::unique_ptr<UndoRecord> pending_snapshot_;
  TextHost& host_;
  CellRecalculator* cell_recalculator_ = nullptr;
  // The edited cell's text when its editing began through the tool.
  std::optional<std::string> cell_text_at_start_;
};

}  // namespace vantre
