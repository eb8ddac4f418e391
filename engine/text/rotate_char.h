// Rotated text with a font of its own (not a run-based text object).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/basic_obj.h"
#include "engine/text/char_format.h"

namespace vantre {

class CRotateChar : public CBasicObj {
  VANTRE_DECLARE_CLASS(CRotateChar)

 public:
  CRotateChar() = default;
  // A new one at `topLeft`, as large as its font height in both directions.
  explicit CRotateChar(CPoint topLeft);

  // The base record, angle, text, face, size and the font fields; layout 2001 adds the wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // The text in its own font turned by the angle about the centre of the box; the first kept value
  // is its colour.
  void Draw(PaintContext& pc) const override;

  // Plain GBK text.
  std::string GetText() const override { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  void SetAngle(int32_t tenthsOfDegree) override { angle_ = tenthsOfDegree; }
  int32_t GetAngle() const override { return angle_; }

  // Character accessors on the object's own font.
  std::string GetFontName() const override { return face_name_; }
  void SetFontName(ObjectView*, const std::string& face) override { face_name_ = face; }
  int32_t GetFontNum() const override { return font_num_; }
  void SetFontNum(ObjectView*, int32_t code) override { font_num_ = code; }
  int32_t GetFontHeight() const override;
  int32_t GetWeight() const override { return weight_; }
  void SetWeight(ObjectView*, int32_t value) override { weight_ = value; }
  int32_t GetItalic() const override { return italic_; }
  void SetItalic(ObjectView*, int32_t value) override { italic_ = value; }
  int32_t GetUnderLine() const override { return underline_; }
  void SetUnderLine(ObjectView*, int32_t value) override { underline_ = value; }
  int32_t GetDeleteLine() const override { return delete_line_; }
  void SetDeleteLine(ObjectView*, int32_t value) override { delete_line_ = value; }
  int32_t GetCharScale() const override { return char_scale_; }
  void SetCharScale(ObjectView*, int32_t value) override { char_scale_ = value; }
  // The colour is the first kept value.
  COLORREF GetFontColor() const override { return static_cast<COLORREF>(kept_value1_); }
  void SetFontColor(ObjectView*, COLORREF value) override {
    kept_value1_ = static_cast<int32_t>(value);
  }
  // Its angle is its own, so it turns wherever it is placed.
  bool IsRotatable() const override { return true; }

  // The two stored numbers without a known meaning, kept as read.
  int32_t kept_value1() const { return kept_value1_; }
  int32_t kept_value2() const { return kept_value2_; }

 private:
  int32_t angle_ = 0;
  std::string text_;
  std::string face_name_{kDefaultFaceName};
  int32_t font_num_ = 16;
  int32_t kept_value1_ = 0;
  int32_t weight_ = 400;
  int32_t italic_ = 0;
  int32_t underline_ = 0;
  int32_t delete_line_ = 0;
  int32_t char_scale_ = 100;
  int32_t kept_value2_ = 0;
};

}  // namespace vantre
