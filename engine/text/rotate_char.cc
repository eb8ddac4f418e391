/*
 * Stores and copies a rotated text object that carries its own font fields. Serialize writes the
 * base record and then each field in a fixed order that loading reads back the same way. The font
 * number is converted on load, and the wrap block follows only in layout 2001. The constructor
 * makes a square box sized by the font number.
 */
#include "engine/text/rotate_char.h"

#include "engine/storage/archive.h"
#include "engine/text/font_size.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CRotateChar, CBasicObj, 2001);

namespace {
// The layout that ends with the wrap block.
constexpr int kRotateCharSchemaWithWrap = 2001;
}  // namespace

CRotateChar::CRotateChar(CPoint topLeft) {
  // Height in 0.01 mm rounded to 0.1 mm.
  int32_t side = (FontNumToHeight(font_num_) + 5) / 10;
  rect_ = {topLeft.x, topLeft.y, topLeft.x + side, topLeft.y + side};
}

void CRotateChar::Serialize(CArchive& ar) {
  // On saving, the class's own schema is used, so every saved object carries the wrap block.
  int schema = ar.IsLoading() ? ar.GetObjectSchema() : GetClassInfo().schema;
  CBasicObj::Serialize(ar);
  ar.DWord(angle_);
  ar.Text(text_);
  ar.Text(face_name_);
  ar.DWord(font_num_);
  // Only loaded numbers are converted; saving writes the in-memory number as it is.
  if (ar.IsLoading()) font_num_ = ConvertStoredFontNum(font_num_);
  ar.DWord(kept_value1_);
  ar.DWord(weight_);
  ar.DWord(italic_);
  ar.DWord(underline_);
  ar.DWord(delete_line_);
  ar.DWord(char_scale_);
  ar.DWord(kept_value2_);
  if (schema == kRotateCharSchemaWithWrap) SerializeWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CRotateChar::Clone() const {
  auto copy = std::make_unique<CRotateChar>();
  CopyBaseInto(*copy);
  return copy;
}

void CRotateChar::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* rotated = DynamicCast<CRotateChar>(&other);
  // Copying from another class, or from itself, copies only the base fields.
  if (!rotated || rotated == this) return;
  angle_ = rotated->angle_;
  text_ = rotated->text_;
  face_name_ = rotated->face_name_;
  font_num_ = rotated->font_num_;
  kept_value1_ = rotated->kept_value1_;
  weight_ = rotated->weight_;
  italic_ = rotated->italic_;
  underline_ = rotated->underline_;
  delete_line_ = rotated->delete_line_;
  char_scale_ = rotated->char_scale_;
  kept_value2_ = rotated->kept_value2_;
}

int32_t CRotateChar::GetFontHeight() const { return FontNumToHeight(font_num_); }

}  // namespace vantre
