// A text object: a box of flowing text made of rows of runs, with its box format. Free text boxes,
// the body-text columns of pages, table cells, frames, headers and footers all build on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/gap_vector.h"
#include "engine/objects/filled_obj.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"
#include "engine/text/text_box_format.h"
#include "engine/text/text_pos.h"
#include "engine/text/text_row.h"

namespace vantre {

class TextHost;

// Inner margins of a new text object, 0.1 mm (a stored record starts from 5 instead).
constexpr int32_t kNewTextObjMargin = 15;

class CTextObj : public CFilledObj {
  VANTRE_DECLARE_CLASS(CTextObj)

 public:
  CTextObj();
  explicit CTextObj(const CRect& rect);

  // The filled-object record, the rows as an array, the box format as an attribute list. The
  // default row and character formats are not stored.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Base and fill; from another text object also its formats, flow position and deep copies of its
  // rows. Editing state (caret, selection, flags) is not copied.
  void CopyFrom(const CBasicObj& other) override;
  int TextObjectKind() const override { return 1; }
  // Fill, rows clipped to the box, ruled lines, then the tracker of a selected box.
  void Draw(PaintContext& pc) const override;

  // --- Rows ------------------------------------------------------------------------------------
  const GapVector<CTextRow>& rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  bool IsEmpty() const { return rows_.empty(); }
  CTextRow* RowAt(int index) const;
  // Takes `row` at `index` (appends when out of range) and becomes its parent.
  CTextRow* InsertRow(int index, std::unique_ptr<CTextRow> row);
  CTextRow* AppendRow(std::unique_ptr<CTextRow> row) {
    return InsertRow(RowCount(), std::move(row));
  }
  std::unique_ptr<CTextRow> TakeRow(int index);
  // Hands the rows from `first` on, in order, to the front of `receiver` at once. Telling each row
  // its new parent costs a step per row; whole-chain layout, which pours every receiver at once and
  // so replaces those rows by rows of its own, leaves that out with `setParents` false.
  void MoveRowsToFrontOf(int first, CTextObj& receiver, bool setParents = true);
  void ClearRows() { rows_.clear(); }
  // The row holding the caret, or null.
  CTextRow* CaretRow() const;
  // The run at the caret, or null.
  CSentence* CaretRun() const;
  // All the text as plain GBK; paragraph marks read as "\r".
  std::string GetText() const override;

  // --- Formats ---------------------------------------------------------------------------------
  const TextBoxFormat& box_format() const { return box_format_; }
  TextBoxFormat& mutable_box_format() { return box_format_; }
  // Given to new rows.
  const RowFormat& default_row_format() const { return default_row_format_; }
  RowFormat& mutable_default_row_format() { return default_row_format_; }
  // Used for text typed into an empty object; follows the run at the caret while editing.
  const CharFormat& default_char_format() const { return default_char_format_; }
  CharFormat& mutable_default_char_format() { return default_char_format_; }

  // --- Body-text chain -------------------------------------------------------------------------
  // Position in the sheet's chain of body-text columns; -1 for a free text box.
  int32_t flow_index() const { return flow_index_; }
  void set_flow_index(int32_t index) { flow_index_ = index; }
  bool IsBodyText() const { return flow_index_ >= 0; }

  // --- Layout (engine/text/layout) ---------------------------------------------------------------
  // Pours the text again from the row before `row` to the end; a body frame hands rows that do not
  // fit on to the next frame, which is poured at once when `followChain` is set or its page is
  // visible. An empty free box only marks itself as needing layout.
  virtual void ReflowFrom(TextHost& host, int row, bool followChain);
  // Lays out every row from the row before `firstRow` on and places it by its alignment; removes
  // rows without runs.
  virtual void RepositionRows(TextHost& host, bool measure, int firstRow);

  // --- Editing state (kept here, driven by the editing code) -----------------------------------
  const TextPos& caret() const { return caret_; }
  void set_caret(const TextPos& pos) { caret_ = pos; }
  const TextPos& selection_anchor() const { return selection_anchor_; }
  const TextPos& selection_end() const { return selection_end_; }
  void SetSelection(const TextPos& anchor, const TextPos& end) {
    selection_anchor_ = anchor;
    selection_end_ = end;
  }
  void ClearSelection() { SetSelection(kNoTextPos, kNoTextPos); }
  bool selecting_with_mouse = false;
  bool word_selected = false;
  bool mouse_button_down = false;
  // Set while the object waits for its first layout.
  bool needs_first_layout = false;
  std::string reserved_text;

  // --- Character accessors ---------------------------------------------------------------------
  // Getters answer from the run at the caret, else the first run; an empty object answers from its
  // default character format. Setters reach every run (the default format when empty).
  int32_t GetWeight() const override { return CurrentCharFormat().Weight; }
  void SetWeight(ObjectView* view, int32_t value) override;
  int32_t GetCharMargin() const override { return CurrentCharFormat().CharMargin; }
  void SetCharMargin(ObjectView* view, int32_t value) override;
  int32_t GetCharScale() const override { return CurrentCharFormat().CharScale; }
  void SetCharScale(ObjectView* view, int32_t value) override;
  std::string GetFontName() const override { return CurrentCharFormat().FontName; }
  void SetFontName(ObjectView* view, const std::string& face) override;
  std::string GetSenMacro() const override { return CurrentCharFormat().SenMacro; }
  void SetSenMacro(ObjectView* view, const std::string& instruction) override;
  int32_t GetItalic() const override { return CurrentCharFormat().Italic; }
  void SetItalic(ObjectView* view, int32_t value) override;
  COLORREF GetFontColor() const override { return CurrentCharFormat().FontColor; }
  void SetFontColor(ObjectView* view, COLORREF value) override;
  int32_t GetFontHeight() const override;
  int32_t GetUnderLine() const override { return CurrentCharFormat().UnderLine; }
  void SetUnderLine(ObjectView* view, int32_t value) override;
  int32_t GetDeleteLine() const override { return CurrentCharFormat().DeleteLine; }
  void SetDeleteLine(ObjectView* view, int32_t value) override;
  int32_t GetSenType() const override { return CurrentCharFormat().SenType; }
  void SetSenType(ObjectView* view, int32_t value) override;
  int32_t GetTextEffect() const override { return CurrentCharFormat().TextEffect; }
  void SetTextEffect(ObjectView* view, int32_t value) override;
  COLORREF GetSenGroundColor() const override { return CurrentCharFormat().SenGroundColor; }
  void SetSenGroundColor(ObjectView* view, COLORREF value) override;
  int32_t GetFontNum() const override { return CurrentCharFormat().FontNum; }
  void SetFontNum(ObjectView* view, int32_t code) override;
  // Row codes go to the row formats, character codes to the runs.
  int ApplyAttribute(ObjectView* view, int code, int32_t value) override;

  // --- Paragraph accessors ---------------------------------------------------------------------
  // Getters answer from the caret's row while editing, else the first row, else the default row
  // format. Setters reach every row (the default row format when empty).
  int32_t GetAlignment() const override { return CurrentRowFormat().Alignment; }
  void SetAlignment(ObjectView* view, int32_t value) override;
  int32_t GetVerAlignment() const override { return CurrentRowFormat().VerAlignment; }
  void SetVerAlignment(ObjectView* view, int32_t value) override;
  int32_t GetLineSpace() const override { return CurrentRowFormat().LineSpace; }
  void SetLineSpace(ObjectView* view, int32_t value) override;
  int32_t GetFirstLineIndent() const override { return CurrentRowFormat().FirstLineIndent; }
  void SetFirstLineIndent(ObjectView* view, int32_t value) override;

  // (LeftMargin, TopMargin, RightMargin, 0).
  CRect GetInnerMargins() const override;

  // A text object's name is its data field name: the automation interface and the default "ObjN"
  // names given after loading both reach boxes through it.
  std::string GetObjectName() const override { return box_format_.FieldName; }
  void SetObjectName(const std::string& name) override { box_format_.FieldName = name; }
  void SetInnerMargins(ObjectView* view, int32_t left, int32_t top, int32_t right) override;

  // --- Format operations that special text objects refine --------------------------------------
  // Applies a character code to every run of rows first..last (clamped).
  virtual void ApplyToRows(ObjectView* view, int firstRow, int lastRow, int code, int32_t value);
  // Applies a character code to every run, or to the default format of an empty object. Answers
  // whether the code is a character code.
  virtual int ApplyToAllRuns(ObjectView* view, int code, int32_t value);

 protected:
  // The format the character getters answer from.
  const CharFormat& CurrentCharFormat() const;
  // The format the paragraph getters answer from.
  const RowFormat& CurrentRowFormat() const;
  // After a format change: repaint and mark the document modified. Layout refines it.
  virtual void FormatChanged(ObjectView* view);

 private:
  void ApplyRowValue(ObjectView* view, int code, int32_t value);
  void ApplyCharValue(ObjectView* view, int code, int32_t value);
  // While the object is edited, a character value goes to the selected text, or without a
  // selection to the default format (the format of the next typed text); a row value goes to the
  // paragraphs the selection or the caret touches. False when the object is not being edited.
  bool ApplyCharToSelection(ObjectView* view, int code, int32_t value, std::string_view text);
  bool ApplyRowToSelection(ObjectView* view, int code, int32_t value);
  const CSentence* FormatRun() const;

  TextBoxFormat box_format_;
  RowFormat default_row_format_;
  GapVector<CTextRow> rows_;
  CharFormat default_char_format_;
  TextPos selection_anchor_ = kNoTextPos;
  TextPos selection_end_ = kNoTextPos;
  TextPos caret_;
  int32_t flow_index_ = -1;
};

}  // namespace vantre
