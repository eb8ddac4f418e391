// A one-row text box drawn rotated around its centre.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/single_row_text.h"

namespace vantre {

class CRotateRow : public CSingleRowText {
  VANTRE_DECLARE_CLASS(CRotateRow)

 public:
  CRotateRow() = default;
  explicit CRotateRow(const CRect& rect) : CSingleRowText(rect) {}

  // The frame record without wrap block, then the angle.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // Straight while edited or turned by 0.4 degree at most; otherwise each run turned about the
  // centre of the box.
  void Draw(PaintContext& pc) const override;
  // The union of the turned runs when the row paints turned.
  CRect GetBoundRect() const override;

  // Tenths of a degree as stored; a negative angle means 3600 plus the value.
  void SetAngle(int32_t tenthsOfDegree) override { angle_ = tenthsOfDegree; }
  int32_t GetAngle() const override { return angle_; }
  // The angle in 0..3599 (for a stored angle above -3600).
  int32_t NormalizedAngle() const { return angle_ < 0 ? 3600 + angle_ : angle_; }

 private:
  int32_t angle_ = 0;
};

}  // namespace vantre
