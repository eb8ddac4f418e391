// The drawing steps the drawing objects share: whether an object is drawn at all, strokes in a line
// style, arrow heads and end marks, and the shades of three-dimensional faces.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/shapes/line_props.h"

namespace vantre {

class CBasicObj;
struct PaintContext;

// False when printing or previewing an object that is not printed.
bool IsDrawn(const PaintContext& pc, const CBasicObj& object);

// The line as it is drawn here: black when printing in black and white.
LineProps DrawnLine(const PaintContext& pc, const LineProps& line);

// Strokes the device points in the line's style (style 5 draws nothing), joined in order and, when
// `closed`, back to the first.
void StrokePoints(PaintContext& pc, const std::vector<CPoint>& device, const LineProps& line,
                  bool closed);

// End types: 0 plain; 1-3 arrow heads; 4 and above the end marks of kind (type - 3).
// Draws the end of type `type` at `tip` for a line arriving from `from` (document units of the
// object's parent). A line of no length counts as pointing right.
void DrawLineEnd(PaintContext& pc, int32_t type, CPoint tip, CPoint from, const LineProps& line);

// How far an end of type `type` on a line `width` wide reaches beyond its end point (document
// units; 0 for a plain end). Objects grow their bounding rectangles by it so that a repaint takes
// the whole head with it.
int32_t LineEndReach(int32_t type, int32_t width);

// The plain colour an object is filled with, if any (three-dimensional faces are shaded from it).
std::optional<COLORREF> PlainFillOf(const CBasicObj& object);

// `color` made lighter (positive percent, towards white) or darker (negative, towards black).
COLORREF Shaded(COLORREF color, int percent);

}  // namespace vantre
