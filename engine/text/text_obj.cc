/*
 * Implements the text object: an owned, ordered list of rows, the box format, default row and
 * character formats used while there are no rows, and the caret and selection of editing. The
 * format setters of the page-object interface funnel into ApplyCharValue or ApplyRowValue. These
 * first try the edited selection through a TextEditor over this single frame; otherwise they apply
 * the value to every row or run, or to the defaults when there are no rows. InsertRow, loading and
 * copying make this object each row's parent, and TakeRow clears that parent. Format queries read
 * the caret's run or row while editing, and otherwise the first.
 */
#include "engine/text/text_obj.h"

#include "engine/base/ui_services.h"
#include "engine/objects/object_view.h"
#include "engine/storage/archive.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/format_attributes.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/layout/pour_state.h"
#include "engine/text/text_host.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CTextObj, CFilledObj, 2000);

// A new text object starts with kNewTextObjMargin on three sides; loading resets to the record
// defaults instead.
CTextObj::CTextObj() {
  box_format_.LeftMargin = kNewTextObjMargin;
  box_format_.TopMargin = kNewTextObjMargin;
  box_format_.RightMargin = kNewTextObjMargin;
}

CTextObj::CTextObj(const CRect& rect) : CTextObj() { rect_ = rect; }

void CTextObj::Serialize(CArchive& ar) {
  CFilledObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteArray(rows_);
    WriteTextBoxFormatAttributes(ar, box_format_);
    return;
  }
  std::vector<std::unique_ptr<CTextRow>> rows;
  ar.SerializeArray(rows);
  // Drops null entries, so every row in rows_ can be dereferenced, as the loops in this file do.
  std::erase(rows, nullptr);
  rows_ = std::move(rows);
  AttributeList attributes;
  ar.SerializeList(attributes);
  // An attribute absent from the list means the record default, not the new-object margins.
  box_format_ = TextBoxFormat{};
  DecodeTextBoxFormat(attributes, box_format_);
  for (auto& row : rows_) row->SetParent(this);
}

std::unique_ptr<CBasicObj> CTextObj::Clone() const {
  auto copy = std::make_unique<CTextObj>();
  CopyBaseInto(*copy);
  return copy;
}

void CTextObj::CopyFrom(const CBasicObj& other) {
  CFilledObj::CopyFrom(other);
  const auto* text = DynamicCast<CTextObj>(&other);
  if (!text || text == this) return;
  text->CopyFillInto(*this);
  box_format_ = text->box_format_;
  default_row_format_ = text->default_row_format_;
  default_char_format_ = text->default_char_format_;
  flow_index_ = text->flow_index_;
  // Rows are deep-copied into a new vector that replaces rows_ only once every copy exists, each
  // copy already parented to this object.
  std::vector<std::unique_ptr<CTextRow>> rows;
  rows.reserve(text->rows_.size());
  for (const auto& row : text->rows_) {
    auto copy = std::make_unique<CTextRow>();
    copy->CopyFrom(*row);
    copy->SetParent(this);
    rows.push_back(std::move(copy));
  }
  rows_ = std::move(rows);
}

CTextRow* CTextObj::RowAt(int index) const {
  // Answers null for any index outside 0..RowCount()-1, e.g. -1 or RowCount().
  return index >= 0 && index < RowCount() ? rows_[static_cast<size_t>(index)].get() : nullptr;
}

CTextRow* CTextObj::InsertRow(int index, std::unique_ptr<CTextRow> row) {
  if (!row) return nullptr;
  // An index that is negative or past the end appends the row.
  if (index < 0 || index > RowCount()) index = RowCount();
  row->SetParent(this);
  CTextRow* inserted = row.get();
  rows_.insert(static_cast<size_t>(index), std::move(row));
  return inserted;
}

std::unique_ptr<CTextRow> CTextObj::TakeRow(int index) {
  if (index < 0 || index >= RowCount()) return nullptr;
  std::unique_ptr<CTextRow> row = rows_.take(static_cast<size_t>(index));
  row->SetParent(nullptr);
  return row;
}

void CTextObj::MoveRowsToFrontOf(int first, CTextObj& receiver, bool setParents) {
  if (first < 0 || first >= RowCount() || &receiver == this) return;
  // With setParents false, the moved rows keep their old parent.
  if (setParents) {
    for (int i = first; i < RowCount(); ++i) rows_[static_cast<size_t>(i)]->SetParent(&receiver);
  }
  rows_.move_tail_to_front_of(static_cast<size_t>(first), receiver.rows_);
}

CTextRow* CTextObj::CaretRow() const { return RowAt(caret_.row); }

CSentence* CTextObj::CaretRun() const {
  CTextRow* row = CaretRow();
  return row ? row->RunAt(caret_.run) : nullptr;
}

std::string CTextObj::GetText() const {
  std::string text;
  for (const auto& row : rows_) text += row->GetText();
  return text;
}

const CSentence* CTextObj::FormatRun() const {
  // A pour replaces the caret's row: the first row is the one that certainly exists.
  if (!PourInProgress()) {
    if (const CSentence* run = CaretRun()) return run;
  }
  // Falls back to the first run of the first row, or to null for an object without rows.
  return rows_.empty() ? nullptr : rows_.front()->FirstRun();
}

const CharFormat& CTextObj::CurrentCharFormat() const {
  const CSentence* run = FormatRun();
  // With no run, the default character format answers; it is the same record the setters change
  // when there are no rows.
  return run ? run->format() : default_char_format_;
}

const RowFormat& CTextObj::CurrentRowFormat() const {
  // The caret's row is used only while editing and not pouring. Otherwise the first row answers,
  // or the default row format when there are no rows.
  if (IsEditActive() && !PourInProgress()) {
    if (const CTextRow* row = CaretRow()) return row->format();
  }
  return rows_.empty() ? default_row_format_ : rows_.front()->format();
}

int32_t CTextObj::GetFontHeight() const {
  const CSentence* run = FormatRun();
  return run ? run->GetFontHeight() : default_char_format_.FontHeight();
}

void CTextObj::FormatChanged(ObjectView* view) {
  Invalidate(view);
  // Invalidates even without a view; only the modified flag needs one.
  if (view) view->SetModified();
}

namespace {

// The selection of an edited object as linear offsets; false when it has none.
bool SelectedRange(const CTextObj& text, int64_t& start, int64_t& end) {
  // With no selection end, the caret closes the range.
  const TextPos& endPos = text.selection_end() == kNoTextPos ? text.caret() : text.selection_end();
  start = LinearOffset(text, text.selection_anchor());
  end = LinearOffset(text, endPos);
  // A negative offset counts as no selection, as does an empty range. The ends are then ordered:
  // anchor 12 and caret 5 give 5..12.
  if (start < 0 || end < 0 || start == end) return false;
  if (start > end) std::swap(start, end);
  return true;
}

}  // namespace

bool CTextObj::ApplyCharToSelection(ObjectView* view, int code, int32_t value,
                                    std::string_view text) {
  // The body text's selection is the text tool's, across frames.
  if (!IsEditActive() || IsBodyText() || rows_.empty()) return false;
  int64_t start = 0, end = 0;
  // Without a selection, the value goes to the default character format and the rows are left as
  // they are, yet the call still answers handled.
  if (!SelectedRange(*this, start, end)) {
    // Font name and instruction are the string codes; every other code goes through SetValue.
    if (code == kAttrFontName || code == kAttrSenMacro) {
      default_char_format_.SetString(code, text);
    } else {
      default_char_format_.SetValue(code, value);
    }
    return true;
  }
  const int64_t anchor = LinearOffset(*this, selection_anchor_);
  const int64_t caret = LinearOffset(*this, caret_);
  SingleFrameSource source(this);
  TextEditor editor(dynamic_cast<TextHost*>(view), source);
  editor.ApplyCharAttribute(start, end, CharAttribute{code, value, std::string(text)});
  // Splitting renumbered the runs; the selection keeps its place in the text.
  caret_ = PositionAtOffset(*this, caret);
  SetSelection(PositionAtOffset(*this, anchor), caret_);
  FormatChanged(view);
  return true;
}

bool CTextObj::ApplyRowToSelection(ObjectView* view, int code, int32_t value) {
  // The body text's selection is the text tool's, across frames.
  if (!IsEditActive() || IsBodyText() || rows_.empty()) return false;
  int64_t start = 0, end = 0;
  // Without a selection, the row attribute applies at the caret as an empty range; a negative
  // caret offset becomes 0.
  if (!SelectedRange(*this, start, end))
    start = end = std::max<int64_t>(0, LinearOffset(*this, caret_));
  const int64_t anchor = LinearOffset(*this, selection_anchor_);
  const int64_t caret = LinearOffset(*this, caret_);
  SingleFrameSource source(this);
  TextEditor editor(dynamic_cast<TextHost*>(view), source);
  editor.ApplyRowAttribute(start, end, code, value);
  caret_ = PositionAtOffset(*this, caret);
  SetSelection(PositionAtOffset(*this, anchor), anchor < 0 ? kNoTextPos : caret_);
  FormatChanged(view);
  return true;
}

void CTextObj::ApplyCharValue(ObjectView* view, int code, int32_t value) {
  // Reached when there is no active edit, the object is body text, or it has no rows: the value
  // then goes to every run, or to the default format.
  if (ApplyCharToSelection(view, code, value, {})) return;
  ApplyToAllRuns(view, code, value);
  FormatChanged(view);
}

void CTextObj::ApplyRowValue(ObjectView* view, int code, int32_t value) {
  if (ApplyRowToSelection(view, code, value)) return;
  if (rows_.empty()) {
    default_row_format_.SetValue(code, value);
  } else {
    for (auto& row : rows_) row->mutable_format().SetValue(code, value);
  }
  FormatChanged(view);
}

void CTextObj::ApplyToRows(ObjectView* view, int firstRow, int lastRow, int code, int32_t value) {
  // Both ends are clamped to existing rows. With no rows, lastRow becomes -1 and the loop does
  // nothing.
  if (firstRow < 0) firstRow = 0;
  if (lastRow >= RowCount()) lastRow = RowCount() - 1;
  for (int i = firstRow; i <= lastRow; ++i) {
    for (const auto& run : rows_[static_cast<size_t>(i)]->runs())
      run->ApplyAttribute(view, code, value);
  }
}

int CTextObj::ApplyToAllRuns(ObjectView* view, int code, int32_t value) {
  // With no rows, the defaults take the code, and the answer says whether CharFormat accepted it.
  // With rows, only numeric codes reach the runs.
  if (rows_.empty()) return default_char_format_.SetValue(code, value) ? 1 : 0;
  if (!CharFormat::IsNumericCode(code)) return 0;
  ApplyToRows(view, 0, RowCount() - 1, code, value);
  return 1;
}

void CTextObj::SetWeight(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrWeight, value);
}
void CTextObj::SetCharMargin(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrCharMargin, value);
}
void CTextObj::SetCharScale(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrCharScale, value);
}
void CTextObj::SetItalic(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrItalic, value);
}
void CTextObj::SetFontColor(ObjectView* view, COLORREF value) {
  ApplyCharValue(view, kAttrFontColor, static_cast<int32_t>(value));
}
void CTextObj::SetUnderLine(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrUnderLine, value);
}
void CTextObj::SetDeleteLine(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrDeleteLine, value);
}
void CTextObj::SetSenType(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrSenType, value);
}
void CTextObj::SetTextEffect(ObjectView* view, int32_t value) {
  ApplyCharValue(view, kAttrTextEffect, value);
}
void CTextObj::SetSenGroundColor(ObjectView* view, COLORREF value) {
  ApplyCharValue(view, kAttrSenGroundColor, static_cast<int32_t>(value));
}
void CTextObj::SetFontNum(ObjectView* view, int32_t code) {
  ApplyCharValue(view, kAttrFontNum, code);
}

void CTextObj::SetFontName(ObjectView* view, const std::string& face) {
  if (ApplyCharToSelection(view, kAttrFontName, 0, face)) return;
  if (rows_.empty()) {
    default_char_format_.FontName = face;
  } else {
    // Each row's own SetFontName applies the face, because ApplyToAllRuns takes numeric codes
    // only.
    for (auto& row : rows_) row->SetFontName(view, face);
  }
  FormatChanged(view);
}

void CTextObj::SetSenMacro(ObjectView* view, const std::string& instruction) {
  if (ApplyCharToSelection(view, kAttrSenMacro, 0, instruction)) return;
  if (rows_.empty()) {
    default_char_format_.SetInstruction(instruction);
  } else {
    // Every run is tried even after a refusal, so the runs that accept still change.
    bool refused = false;
    for (auto& row : rows_) {
      for (const auto& run : row->runs()) refused |= !run->TrySetSenMacro(instruction);
    }
    // One message for the whole object, however many runs refused.
    if (refused) ShowCheckBoxRefused();
  }
  FormatChanged(view);
}

int CTextObj::ApplyAttribute(ObjectView* view, int code, int32_t value) {
  // Row codes go to the rows, and the answer is 1 whatever ApplyRowValue did.
  if (RowFormat::IsRowCode(code)) {
    ApplyRowValue(view, code, value);
    return 1;
  }
  // Numeric character codes try the selection first. String and unknown codes fall to
  // ApplyToAllRuns, which answers 0 when nothing took the code.
  if (CharFormat::IsNumericCode(code) && ApplyCharToSelection(view, code, value, {})) return 1;
  int taken = ApplyToAllRuns(view, code, value);
  if (taken) FormatChanged(view);
  return taken;
}

void CTextObj::SetAlignment(ObjectView* view, int32_t value) {
  ApplyRowValue(view, kAttrAlignment, value);
}
void CTextObj::SetVerAlignment(ObjectView* view, int32_t value) {
  ApplyRowValue(view, kAttrVerAlignment, value);
}
void CTextObj::SetLineSpace(ObjectView* view, int32_t value) {
  ApplyRowValue(view, kAttrLineSpace, value);
}
void CTextObj::SetFirstLineIndent(ObjectView* view, int32_t value) {
  ApplyRowValue(view, kAttrFirstLineIndent, value);
}

CRect CTextObj::GetInnerMargins() const {
  // The bottom side is always 0, since the box format has no bottom margin.
  return {box_format_.LeftMargin, box_format_.TopMargin, box_format_.RightMargin, 0};
}

void CTextObj::SetInnerMargins(ObjectView* view, int32_t left, int32_t top, int32_t right) {
  box_format_.LeftMargin = left;
  box_format_.TopMargin = top;
  box_format_.RightMargin = right;
  FormatChanged(view);
}

}  // namespace vantre
