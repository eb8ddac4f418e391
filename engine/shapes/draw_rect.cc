/*
 * Persists and paints a framed shape chosen by shape_. The stored record adds the shape, the
 * corner sizes and the outline to the filled-object record. Draw maps the object's rectangle to
 * device space once and hands it to the geometry helper for the chosen shape. Clone goes through
 * RestoreFrom, so a new field needs copying only there.
 */
#include "engine/shapes/draw_rect.h"

#include "engine/objects/fill_paint.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/shapes/solid_forms.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CDrawRect, CFilledObj, 2002);

void CDrawRect::Serialize(CArchive& ar) {
  // Later fields are read only when the record's schema reaches them, so a 2000 record loads with
  // no wrap block and no name.
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  ar.WordAsInt(shape_);
  ar.DWord(corner_width_);
  ar.DWord(corner_height_);
  line_.Serialize(ar);
  if (schema > 2000) SerializeWrapBlock(ar);
  if (schema > 2001) SerializeObjectName(ar);
}

void CDrawRect::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  // Normalized so that a rectangle dragged right to left or bottom to top still gives left <=
  // right and top <= bottom to every helper.
  const CRect box = pc.ToDevice(GetRect()).Normalized();
  const LineProps line = DrawnLine(pc, line_);
  // Fills the polygon first and then strokes it closed, so the outline is painted over the fill.
  auto polygon = [&](const std::vector<CPoint>& corners) {
    PaintFill(pc, *this, corners);
    StrokePoints(pc, corners, line, true);
  };
  switch (shape_) {
    case kShapeRectangle:
      // The plain rectangle is only stroked here; no fill is painted for it.
      StrokePoints(
          pc,
          {box.TopLeft(), {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}},
          line, true);
      break;
    case kShapeRoundRect:
      polygon(RoundedRectPolygon(box, pc.ToDeviceX(corner_width_), pc.ToDeviceY(corner_height_)));
      break;
    case kShapeEllipse:
      PaintFill(pc, *this, box, FillShape::Ellipse);
      DrawEllipseOutline(pc, box, line.style, line.width, line.color);
      break;
    case kShapeDiagonal:
      StrokePoints(pc, {box.TopLeft(), {box.right, box.bottom}}, line, false);
      break;
    case kShapeCross: polygon(CrossPolygon(box)); break;
    case kShapeFivePointedStar: polygon(StarCorners(box, 5)); break;
    case kShapeFourPointedStar: polygon(StarCorners(box, 4)); break;
    case kShapeCylinder:
      DrawSolidForm(pc, SolidForm::Cylinder, box, PlainFillOf(*this), line);
      break;
    case kShapeCube: DrawSolidForm(pc, SolidForm::Block, box, PlainFillOf(*this), line); break;
    case kShapeCone: DrawSolidForm(pc, SolidForm::Cone, box, PlainFillOf(*this), line); break;
    case kShapePyramid: DrawSolidForm(pc, SolidForm::Pyramid, box, PlainFillOf(*this), line); break;
    default: break;  // a shape this program does not know: only its tracker
  }
  CBasicObj::Draw(pc);
}

std::unique_ptr<CBasicObj> CDrawRect::Clone() const {
  auto copy = std::make_unique<CDrawRect>();
  copy->RestoreFrom(*this);
  return copy;
}

void CDrawRect::RestoreFrom(const CBasicObj& snapshot) {
  CFilledObj::RestoreFrom(snapshot);
  if (const auto* shape = DynamicCast<CDrawRect>(&snapshot)) {
    line_ = shape->line_;
    shape_ = shape->shape_;
    corner_width_ = shape->corner_width_;
    corner_height_ = shape->corner_height_;
  }
}

}  // namespace vantre
