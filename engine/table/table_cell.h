// One cell of a table: a text object with a formula, a value format, a comment, the styles of its
// right and bottom lines (its left and top lines belong to its neighbours) and an optional check
// box or radio button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/formula/formattable_cell.h"
#include "engine/text/text_obj.h"

namespace vantre {

class CCell_Attrib;
class CAttribute;
class CTableFrame;
class CTableRC;
class TextHost;

// Cell attribute codes of the stored attribute list.
enum CellAttributeCode : int {
  kCellAttrVerAlignment = 6,
  kCellAttrRightLineStyle = 20,
  kCellAttrBottomLineStyle = 21,
  kCellAttrRightLineColour = 22,
  kCellAttrBottomLineColour = 23,
  kCellAttrFormula = 24,
  kCellAttrPostil = 25,
};

enum CellControlKind : int32_t {
  kCellPlain = 0,
  kCellCheckBox = 2,
  kCellRadioButton = 3,
};

// No cell is narrower or lower than this (0.1 mm).
constexpr int32_t kMinCellSize = 12;
// Text margins of a cell (left, top, right).
constexpr int32_t kCellTextMargin = 5;

class CTableCell : public CTextObj, public FormattableCell {
  VANTRE_DECLARE_CLASS(CTableCell)

 public:
  CTableCell();
  explicit CTableCell(const CRect& rect);
  ~CTableCell() override;

  // The text-object record, the embedded objects, the cell attributes (only fields that differ
  // from their defaults), the value format, then enterMovesDown, controlKind and hideZero as the
  // schema has them.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;
  bool IsTableCell() const override { return true; }
  // Background, check box or radio button, rows, embedded objects and the comment mark. The canvas
  // origin is at the table's top-left corner.
  void Draw(PaintContext& pc) const override;

  // The table holding the cell (its parent), or null.
  CTableFrame* table() const;

  // Vertical alignment of the cell's text block (0 top, 1 centre, 2 bottom).
  int32_t GetVerAlignment() const override { return VerAlignment; }
  void SetVerAlignment(ObjectView* view, int32_t value) override;

  // Lays out the rows, then moves the block of rows down by the vertical alignment.
  void ReflowFrom(TextHost& host, int row, bool followChain) override;

  // The value format (owned); setting replaces and deletes the old one.
  CCell_Attrib* value_format() const { return value_format_.get(); }
  void SetValueFormat(std::unique_ptr<CCell_Attrib> format);
  // What the value format commands do: a new format (null: general) takes over the raw value and
  // formats the cell again; the decimals step up or down by the format's rules.
  void ChangeValueFormat(std::unique_ptr<CCell_Attrib> format);
  void StepDecimals(bool increase);

  // The raw text formulas read: the value format's raw value while it holds one, else the text.
  std::string RawText() const;

  // --- FormattableCell ------------------------------------------------------------------------
  std::string Text() const override { return GetText(); }
  void ReplaceText(std::string_view text) override;
  bool HasFormula() const override { return !Formula.empty(); }
  int TextRowCount() const override { return RowCount(); }
  uint32_t TextColour() const override { return GetFontColor(); }
  void SetTextColour(uint32_t colour) override { SetFontColor(nullptr, colour); }
  void SetAlignment(int alignment) override { CTextObj::SetAlignment(nullptr, alignment); }
  using CTextObj::SetAlignment;

  // Whether a click at `point` (relative to the cell) falls inside the check box or radio square.
  bool InControlSquare(CPoint point) const;

  // --- Fields ---------------------------------------------------------------------------------
  std::string Formula;
  int32_t VerAlignment = 1;
  int32_t rightLineStyle = 0;
  int32_t bottomLineStyle = 0;
  int32_t rightLineColour = 0;
  int32_t bottomLineColour = 0;
  std::string Postil;
  int32_t hideZero = 0;
  CTableRC* row = nullptr;
  CTableRC* column = nullptr;
  int32_t rightLineWidth = 2;
  int32_t bottomLineWidth = 2;
  int32_t enterMovesDown = 0;
  int32_t controlKind = kCellPlain;
  int32_t checkState = 0;
  int32_t radioGroup = 0;

 private:
  // The seven attribute fields as the stored list, defaults left out.
  std::vector<std::unique_ptr<CAttribute>> BuildCellAttributes() const;
  void ApplyCellAttribute(const CAttribute& attribute);
  void ApplyCellDefaults();

  std::unique_ptr<CCell_Attrib> value_format_;
  // How far the vertical alignment moved the rows down after the last layout.
  int32_t text_shift_ = 0;
};

}  // namespace vantre
