/*
 * Paints the interior of a filled object: a solid colour first, then an optional fill picture,
 * then a hatch laid over them. PaintFillBy works with any outline the caller draws, and the
 * polygon overload wraps it. The rectangle/ellipse overload adds the picture step and fills
 * rectangles directly. Each painter brackets its pen and brush changes in Save/Restore, so the
 * caller's canvas state comes back unchanged.
 */
#include "engine/objects/fill_paint.h"

#include "engine/objects/basic_obj.h"
#include "engine/objects/paint_context.h"

namespace vantre {
namespace {

void Shape(Canvas& canvas, const CRect& area, FillShape shape) {
  if (shape == FillShape::Ellipse) {
    canvas.DrawEllipse(area);
  } else {
    canvas.DrawRectangle(area);
  }
}

}  // namespace

void PaintFillBy(PaintContext& pc, const CBasicObj& object,
                 const std::function<void(Canvas&)>& shape) {
  if (!object.HasFill()) return;
  Canvas& canvas = pc.canvas;
  const COLORREF color = object.GetFillColor();
  const int32_t pattern = object.GetFillPattern();
  // Patterns 0-5 are cast straight to Hatch styles; 99 and any other value mean no hatch.
  const bool hatched = pattern >= 0 && pattern <= 5;
  // A filled object with neither a colour nor a hatch leaves the canvas untouched.
  if (color == kNoColor && !hatched) return;
  canvas.Save();
  // A null pen makes `shape` paint only the interior, with no outline.
  canvas.SetPen({PenStyle::Null, 0, 0});
  if (color != kNoColor) {
    canvas.SetBrush({BrushSpec::Kind::Solid, color, Hatch::Horizontal});
    shape(canvas);
  }
  if (hatched) {
    // A transparent ground lets the hatch lines cover the colour underneath without hiding it.
    canvas.SetBackground(false, 0);
    canvas.SetBrush(
        {BrushSpec::Kind::Hatched, object.GetHatchColor(), static_cast<Hatch>(pattern)});
    shape(canvas);
  }
  canvas.Restore();
}

void PaintFill(PaintContext& pc, const CBasicObj& object, const std::vector<CPoint>& polygon) {
  // Fewer than three points enclose no area, so nothing is painted.
  if (polygon.size() < 3) return;
  PaintFillBy(pc, object, [&](Canvas& canvas) { canvas.DrawPolygon(polygon); });
}

void PaintFill(PaintContext& pc, const CBasicObj& object, const CRect& area, FillShape shape) {
  if (!object.HasFill() || area.IsEmpty()) return;
  Canvas& canvas = pc.canvas;
  const COLORREF color = object.GetFillColor();
  const int32_t pattern = object.GetFillPattern();
  const bool hatched = pattern >= 0 && pattern <= 5;
  const CBasicObj* picture = object.GetFillPicture();
  if (color == kNoColor && !hatched && !picture) return;
  canvas.Save();
  canvas.SetPen({PenStyle::Null, 0, 0});
  if (color != kNoColor) {
    // Rectangles take FillRect without touching the brush; ellipses need the brush set and a shape
    // call.
    if (shape == FillShape::Rectangle) {
      canvas.FillRect(area, color);
    } else {
      canvas.SetBrush({BrushSpec::Kind::Solid, color, Hatch::Horizontal});
      Shape(canvas, area, shape);
    }
  }
  if (picture) {
    // The picture covers the object's rectangle; an ellipse shows the part inside it.
    canvas.Save();
    canvas.IntersectClip(area);
    picture->DrawPictureInto(pc, area);
    canvas.Restore();
  }
  if (hatched) {
    canvas.SetBackground(false, 0);
    canvas.SetBrush(
        {BrushSpec::Kind::Hatched, object.GetHatchColor(), static_cast<Hatch>(pattern)});
    Shape(canvas, area, shape);
  }
  canvas.Restore();
}

}  // namespace vantre
