/*
 * Turns line-style codes into canvas pens and compound stroke widths, and draws ellipse outlines
 * with them. Document lengths in tenths of a millimetre pass through StrokeWidth, which converts
 * them with the paint context's zoom and device resolution. DrawEllipseOutline uses
 * IsCompoundLineStyle to choose between CompoundLineStrokes and LinePen, and wraps its drawing in
 * Save/Restore so the caller's pen, brush and background come back unchanged.
 */
#include "engine/objects/line_paint.h"

#include <algorithm>

#include "engine/objects/paint_context.h"

namespace vantre {
namespace {

// Document lengths of strokes become device units, never thinner than one unit.
int32_t StrokeWidth(const PaintContext& pc, int32_t tenthsOfMm) {
  // At zoom 100 and 254 dpi one tenth of a millimetre is exactly one device unit, so 4 stays 4; at
  // small zooms the conversion can reach 0, which is raised to 1.
  return std::max(1, pc.ToDeviceX(tenthsOfMm));
}

}  // namespace

std::optional<PenSpec> LinePen(const PaintContext& pc, int32_t style, int32_t width,
                               COLORREF color) {
  switch (style) {
    case kLineNone: return std::nullopt;
    case kLineDoubleWeight: return PenSpec{PenStyle::Solid, StrokeWidth(pc, 4), color};
    case kLineTripleWeight: return PenSpec{PenStyle::Solid, StrokeWidth(pc, 8), color};
    case kLineDash: return PenSpec{PenStyle::Dash, 1, color};
    case kLineDot: return PenSpec{PenStyle::Dot, 1, color};
    case kLineDashDot: return PenSpec{PenStyle::DashDot, 1, color};
    case kLineDashDotDot: return PenSpec{PenStyle::DashDotDot, 1, color};
    default:
      // A width from a file may be anything; a stroke wider than a page helps nobody.
      return PenSpec{PenStyle::Solid, StrokeWidth(pc, std::clamp(width, 0, 10000)), color};
  }
}

CompoundStrokes CompoundLineStrokes(const PaintContext& pc, int32_t style) {
  CompoundStrokes strokes;
  switch (style) {
    // These widths are tenths of a millimetre until the loop below converts them to device units.
    case kLineDoubleThin: strokes.widths = {2, 2}; break;
    case kLineDoubleThick: strokes.widths = {4, 4}; break;
    case kLineThickThin: strokes.widths = {4, 2}; break;
    case kLineThinThick: strokes.widths = {2, 4}; break;
    case kLineThinThickThin: strokes.widths = {2, 4, 2}; break;
    default: return strokes;
  }
  for (int32_t& w : strokes.widths) w = StrokeWidth(pc, w);
  strokes.gap = StrokeWidth(pc, 10);
  return strokes;
}

void DrawEllipseOutline(PaintContext& pc, const CRect& bounds, int32_t style, int32_t width,
                        COLORREF color) {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // A default BrushSpec is Kind::Null, so the ellipse is outlined but not filled.
  canvas.SetBrush({});
  canvas.SetBackground(false, 0);
  if (IsCompoundLineStyle(style)) {
    CompoundStrokes strokes = CompoundLineStrokes(pc, style);
    CRect ring = bounds;
    for (int32_t w : strokes.widths) {
      // Each ring is inset by the gap, so a small ellipse runs out of room and its inner strokes
      // are left out.
      if (ring.IsEmpty()) break;
      canvas.SetPen({PenStyle::Solid, w, color});
      canvas.DrawEllipse(ring);
      ring = ring.Inflated(-strokes.gap, -strokes.gap);
    }
  } else if (std::optional<PenSpec> pen = LinePen(pc, style, width, color)) {
    canvas.SetPen(*pen);
    canvas.DrawEllipse(bounds);
  }
  canvas.Restore();
}

}  // namespace vantre
