// The line styles of outlines and borders turned into pens and strokes. Drawing objects, text-frame
// borders and ellipse outlines all draw their lines by these rules, so a style looks the same
// wherever it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/paint/canvas.h"

namespace vantre {

struct PaintContext;

// Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none; 100 and 101 solid of
// double and triple weight; 102-106 compound lines of two or three parallel strokes.
enum LineStyle : int32_t {
  kLineSolid = 0,
  kLineDash = 1,
  kLineDot = 2,
  kLineDashDot = 3,
  kLineDashDotDot = 4,
  kLineNone = 5,
  kLineDoubleWeight = 100,
  kLineTripleWeight = 101,
  kLineDoubleThin = 102,
  kLineDoubleThick = 103,
  kLineThickThin = 104,
  kLineThinThick = 105,
  kLineThinThickThin = 106,
};

constexpr bool IsCompoundLineStyle(int32_t style) {
  return style >= kLineDoubleThin && style <= kLineThinThickThin;
}

// The pen of a single stroke in `style` (not a compound style): none for style 5; 100 and 101 are
// solid 0.4 and 0.8 mm; dashed and dotted styles are one device unit wide whatever their width, so
// that their pattern stays visible; solid lines are `width` tenths of a millimetre (at least one
// device unit). Styles the program does not know draw solid.
std::optional<PenSpec> LinePen(const PaintContext& pc, int32_t style, int32_t width,
                               COLORREF color);

// The strokes of a compound style from the outside in: their widths in device units (at least 1)
// and the gap between neighbouring strokes (1 mm). Empty for any other style.
struct CompoundStrokes {
  std::vector<int32_t> widths;
  int32_t gap = 0;
};
CompoundStrokes CompoundLineStrokes(const PaintContext& pc, int32_t style);

// The outline of the ellipse inscribed in `bounds` (device units): one ring for the simple styles,
// concentric rings inset by the gap for the compound ones; style 5 draws nothing.
void DrawEllipseOutline(PaintContext& pc, const CRect& bounds, int32_t style, int32_t width,
                        COLORREF color);

}  // namespace vantre
