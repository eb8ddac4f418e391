// The interior of filled objects: a colour, then a hatch over it. Text boxes, frames and drawing
// objects fill their rectangles or ellipses through here.
#pragma once

#include "engine/base/geometry.h"

namespace vantre {

class CBasicObj;
struct PaintContext;

enum class FillShape { Rectangle, Ellipse };

// Paints the fill of `object` over `area` (device units) when it is filled (NoFill 0): its
// FillColor unless that is the "none" colour, then, for a pattern 0-5, the hatch lines in
// HatchColor with the ground left transparent. A fill picture is drawn over the colour into the
// area's bounds, by its own mode.
void PaintFill(PaintContext& pc, const CBasicObj& object, const CRect& area, FillShape shape);

}  // namespace vantre
