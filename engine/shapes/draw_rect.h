// Framed shapes drawn into their rectangle: outlines, rounded rectangles, ellipses, diagonals,
// crosses, stars and three-dimensional forms.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/objects/filled_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

enum DrawRectShape : int32_t {
  kShapeRectangle = 0,
  kShapeRoundRect = 1,
  kShapeEllipse = 2,
  kShapeDiagonal = 3,
  kShapeCross = 4,
  kShapeFivePointedStar = 5,
  kShapeFourPointedStar = 6,
  kShapeCylinder = 7,
  kShapeCube = 8,
  kShapeCone = 9,
  kShapePyramid = 10,
};

class CDrawRect : public WithLine<CFilledObj> {
  VANTRE_DECLARE_CLASS(CDrawRect)

 public:
  CDrawRect() = default;
  CDrawRect(int32_t shape, const CRect& rect) : WithLine<CFilledObj>(rect), shape_(shape) {}

  // Base record, WORD shape type, corner width and height, style, colour, width, then (2001) the
  // wrap block and (2002) the object name.
  void Serialize(CArchive& ar) override;

  int32_t shape() const { return shape_; }
  void SetCorner(int32_t width, int32_t height) {
    corner_width_ = width;
    corner_height_ = height;
  }

  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

 private:
  int32_t shape_ = kShapeRectangle;
  int32_t corner_width_ = 0;
  int32_t corner_height_ = 0;
};

}  // namespace vantre
