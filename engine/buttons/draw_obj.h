// A text object framed by an outline shape: a rounded rectangle, an ellipse, a fixed figure, or the
// polygon of its own points. No tool makes one; documents may hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/shapes/line_props.h"
#include "engine/text/text_obj.h"

namespace vantre {

enum DrawObjShape : int16_t {
  kDrawObjPolygon = 1,
  kDrawObjRoundRect = 2,
  kDrawObjEllipse = 3,
};

class CDrawObj : public WithLine<CTextObj> {
  VANTRE_DECLARE_CLASS(CDrawObj)

 public:
  CDrawObj();
  explicit CDrawObj(const CRect& rect);

  // The text-object record, line style, colour and width, WORD shape, vertical alignment, the
  // counted points, then the wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  int16_t shape() const { return shape_; }
  void set_shape(int16_t shape) { shape_ = shape; }
  const std::vector<CPoint>& points() const { return points_; }
  void set_points(std::vector<CPoint> points) { points_ = std::move(points); }

  int32_t GetVerAlignment() const override { return ver_alignment_; }
  void SetVerAlignment(ObjectView* view, int32_t value) override;
  // All kinds turn but the figures drawn by the shared routine.
  bool IsRotatable() const override;

  // Not printed when marked so; the outline, then the text.
  void Draw(PaintContext& pc) const override;

 private:
  int32_t ver_alignment_ = 1;
  int16_t shape_ = kDrawObjPolygon;
  std::vector<CPoint> points_;
};

}  // namespace vantre
