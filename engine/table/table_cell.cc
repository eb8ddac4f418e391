/*
 * A table cell as a text object. It stores and deep-copies its formula, line styles, comment,
 * owned value format and embedded objects, shifts its laid-out rows by a vertical alignment and
 * hit-tests its check box or radio square. Serialize writes the text-object record and then the
 * cell's parts in one fixed order, which loading reads back according to the schema.
 */
#include "engine/table/table_cell.h"

#include <algorithm>

#include "engine/base/text_unit.h"
#include "engine/formula/cell_attrib.h"
#include "engine/storage/archive.h"
#include "engine/table/table_frame.h"
#include "engine/text/attribute.h"
#include "engine/text/sentence.h"
#include "engine/text/text_row.h"

namespace vantre {

// Serialize checks kClass.schema on storing against the same range as loaded records, so the
// schema here must stay within kFirstCellSchema to kSchemaWithHideZero, or every save throws.
VANTRE_IMPLEMENT_CLASS(CTableCell, CTextObj, 2003);

namespace {
constexpr int kFirstCellSchema = 2000;
// Each later schema appends one DWord at the end of the record. A record of an older schema lacks
// it, so that field keeps its current value.
constexpr int kSchemaWithEnterMovesDown = 2001;
constexpr int kSchemaWithControlKind = 2002;
constexpr int kSchemaWithHideZero = 2003;
// Half the side of the clickable square of a check box or radio cell.
constexpr int32_t kControlHalfSide = 18;
}  // namespace

CTableCell::CTableCell() { ApplyCellDefaults(); }

CTableCell::CTableCell(const CRect& rect) : CTableCell() { rect_ = rect; }

CTableCell::~CTableCell() = default;

void CTableCell::ApplyCellDefaults() {
  TextBoxFormat& box = mutable_box_format();
  box.LeftMargin = kCellTextMargin;
  box.TopMargin = kCellTextMargin;
  box.RightMargin = kCellTextMargin;
  RowFormat& rowFormat = mutable_default_row_format();
  rowFormat.Alignment = kAlignCenter;
  rowFormat.LineSpace = 20;
}

CTableFrame* CTableCell::table() const { return DynamicCast<CTableFrame>(GetParent()); }

void CTableCell::Serialize(CArchive& ar) {
  const int schema = ar.IsLoading() ? ar.GetObjectSchema() : kClass.schema;
  if (schema < kFirstCellSchema || schema > kSchemaWithHideZero) {
    throw ArchiveError(ArchiveCause::BadFormat, "table cell record of an unknown layout");
  }
  CTextObj::Serialize(ar);
  auto& embedded = mutable_children();
  if (ar.IsStoring()) {
    ar.SerializeArray(embedded);
    AttributeList attributes = BuildCellAttributes();
    ar.SerializeList(attributes);
    ar.WriteOwnedObject(value_format_.get());
    ar.DWord(enterMovesDown);
    ar.DWord(controlKind);
    ar.DWord(hideZero);
    return;
  }
  // The list is cleared first so that loading into a cell with children replaces them instead of
  // adding to them. Null entries are dropped, and the rest get this cell as parent.
  embedded.clear();
  ar.SerializeArray(embedded);
  std::erase(embedded, nullptr);
  for (auto& child : embedded) child->SetParent(this);
  AttributeList attributes;
  ar.SerializeList(attributes);
  // Null entries and unknown codes are passed over, so a field absent from the list keeps its
  // value. On a fresh cell that value is the default the store step left out.
  for (const auto& attribute : attributes) {
    if (attribute) ApplyCellAttribute(*attribute);
  }
  // The archive refuses an object of any class but a value format here.
  value_format_ = ar.ReadOwned<CCell_Attrib>();
  if (schema >= kSchemaWithEnterMovesDown) ar.DWord(enterMovesDown);
  if (schema >= kSchemaWithControlKind) ar.DWord(controlKind);
  if (schema >= kSchemaWithHideZero) ar.DWord(hideZero);
}

AttributeList CTableCell::BuildCellAttributes() const {
  AttributeList list;
  // Each field goes in only when it differs from a new cell's value (VerAlignment 1, the rest 0 or
  // empty).
  if (!Formula.empty()) list.push_back(std::make_unique<CAttrib_String>(kCellAttrFormula, Formula));
  if (VerAlignment != 1)
    list.push_back(std::make_unique<CAttrib_Int>(kCellAttrVerAlignment, VerAlignment));
  const std::pair<int, int32_t> lines[] = {
      {kCellAttrRightLineStyle, rightLineStyle},
      {kCellAttrBottomLineStyle, bottomLineStyle},
      {kCellAttrRightLineColour, rightLineColour},
      {kCellAttrBottomLineColour, bottomLineColour},
  };
  for (const auto& [code, value] : lines) {
    if (value != 0) list.push_back(std::make_unique<CAttrib_Int>(code, value));
  }
  if (!Postil.empty()) list.push_back(std::make_unique<CAttrib_String>(kCellAttrPostil, Postil));
  return list;
}

void CTableCell::ApplyCellAttribute(const CAttribute& attribute) {
  switch (attribute.code()) {
    case kCellAttrFormula: Formula = attribute.GetString(); break;
    case kCellAttrVerAlignment: VerAlignment = attribute.GetValue(); break;
    case kCellAttrRightLineStyle: rightLineStyle = attribute.GetValue(); break;
    case kCellAttrBottomLineStyle: bottomLineStyle = attribute.GetValue(); break;
    case kCellAttrRightLineColour: rightLineColour = attribute.GetValue(); break;
    case kCellAttrBottomLineColour: bottomLineColour = attribute.GetValue(); break;
    case kCellAttrPostil: Postil = attribute.GetString(); break;
    default: break;  // codes of later versions
  }
}

std::unique_ptr<CBasicObj> CTableCell::Clone() const {
  auto copy = std::make_unique<CTableCell>();
  CopyBaseInto(*copy);
  return copy;
}

void CTableCell::CopyFrom(const CBasicObj& other) {
  CTextObj::CopyFrom(other);
  const auto* cell = DynamicCast<CTableCell>(&other);
  // Copying from itself would clear the children below before cloning them. A source that is not a
  // cell gives only the text-object part.
  if (!cell || cell == this) return;
  Formula = cell->Formula;
  VerAlignment = cell->VerAlignment;
  rightLineStyle = cell->rightLineStyle;
  bottomLineStyle = cell->bottomLineStyle;
  rightLineColour = cell->rightLineColour;
  bottomLineColour = cell->bottomLineColour;
  Postil = cell->Postil;
  // The format and the embedded objects are cloned so that the copy owns its own; a child whose
  // Clone yields null is left out.
  value_format_ = cell->value_format_ ? cell->value_format_->Clone() : nullptr;
  rightLineWidth = cell->rightLineWidth;
  bottomLineWidth = cell->bottomLineWidth;
  auto& embedded = mutable_children();
  embedded.clear();
  for (const auto& child : cell->children()) {
    if (auto copy = child->Clone()) {
      copy->SetParent(this);
      embedded.push_back(std::move(copy));
    }
  }
  enterMovesDown = cell->enterMovesDown;
  controlKind = cell->controlKind;
  checkState = cell->checkState;
  radioGroup = cell->radioGroup;
  hideZero = cell->hideZero;
}

void CTableCell::SetVerAlignment(ObjectView* /*view*/, int32_t value) { VerAlignment = value; }

void CTableCell::SetValueFormat(std::unique_ptr<CCell_Attrib> format) {
  value_format_ = std::move(format);
}

void CTableCell::ChangeValueFormat(std::unique_ptr<CCell_Attrib> format) {
  vantre::SetValueFormat(*this, value_format_, std::move(format));
}

void CTableCell::StepDecimals(bool increase) {
  if (increase) {
    IncreaseDecimals(*this, value_format_);
  } else {
    DecreaseDecimals(*this, value_format_);
  }
}

std::string CTableCell::RawText() const {
  // Formulas thus see the value the format keeps, not the formatted text shown.
  if (value_format_ && value_format_->hasRaw) return value_format_->rawValue;
  return GetText();
}

void CTableCell::ReplaceText(std::string_view text) {
  // The first run's character format carries over to the new text; with no rows the default is
  // used.
  CharFormat format = default_char_format();
  if (const CTextRow* first = RowAt(0)) {
    if (first->FirstRun()) format = first->FirstRun()->format();
    // The paragraph look (alignment, spacing) stays with the cell, also while a result leaves it
    // empty.
    mutable_default_row_format() = first->format();
  }
  // An empty text leaves no rows, but the row format saved above is what the next text takes.
  ClearRows();
  if (text.empty()) return;
  auto row = std::make_unique<CTextRow>();
  row->mutable_format() = default_row_format();
  auto run = std::make_unique<CSentence>(CRect{}, PlainToStored(text));
  run->mutable_format() = format;
  row->AppendRun(std::move(run));
  AppendRow(std::move(row));
}

bool CTableCell::InControlSquare(CPoint point) const {
  if (controlKind != kCellCheckBox && controlKind != kCellRadioButton) return false;
  // The square is centred and 36 units wide each way, offset by one between x and y. For example,
  // a 100 by 60 cell accepts x from 32 to 67 and y from 13 to 48.
  const int32_t cx = GetRect().Width() / 2;
  const int32_t cy = GetRect().Height() / 2;
  return point.x >= cx - kControlHalfSide && point.x <= cx + kControlHalfSide - 1 &&
         point.y >= cy - kControlHalfSide + 1 && point.y <= cy + kControlHalfSide;
}

void CTableCell::ReflowFrom(TextHost& host, int rowIndex, bool /*followChain*/) {
  // Layout keeps rows above the first changed one where they are; take the earlier shift back so
  // that they are not moved twice.
  for (const auto& textRow : rows()) textRow->OffsetBy(0, -text_shift_);
  text_shift_ = 0;
  CTextObj::ReflowFrom(host, rowIndex, false);
  if (rows().empty() || VerAlignment <= 0) return;
  const int32_t margin = box_format().TopMargin;
  // The arithmetic is 64-bit so the sums cannot overflow. For example, a height of 200, a top
  // margin of 5 and rows spanning 90 leave a room of 100, so the shift is 50 for centre or 100 for
  // bottom. With no room the rows stay where layout put them.
  const int64_t block = int64_t{rows().back()->GetBottom()} - rows().front()->GetTop();
  const int64_t room = int64_t{GetRect().Height()} - 2 * int64_t{margin} - block;
  if (room <= 0) return;
  text_shift_ = static_cast<int32_t>(VerAlignment >= 2 ? room : room / 2);
  for (const auto& textRow : rows()) textRow->OffsetBy(0, text_shift_);
}

}  // namespace vantre
