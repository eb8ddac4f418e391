// The interior of filled objects: a colour, then a hatch over it. Text boxes, frames and drawing
// objects fill their rectangles or ellipses through here.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

class Canvas;
class CBasicObj;
struct PaintContext;

enum class FillShape { Rectangle, Ellipse };

// Paints the fill of `object` over `area` (device units) when it is filled (NoFill 0): its
// FillColor unless that is the "none" colour, then, for a pattern 0-5, the hatch lines in
// HatchColor with the ground left transparent. A fill picture is drawn over the colour into the
// area's bounds, by its own mode.
void PaintFill(PaintContext& pc, const CBasicObj& object, const CRect& area, FillShape shape);
// The same fill inside a closed polygon of device points (polylines, stars, pies made of points).
void PaintFill(PaintContext& pc, const CBasicObj& object, const std::vector<CPoint>& polygon);
// The same fill inside whatever `shape` draws with the current brush and no pen (pies, chords).
void PaintFillBy(PaintContext& pc, const CBasicObj& object,
                 const std::function<void(Canvas&)>& shape);

}  // namespace vantre
