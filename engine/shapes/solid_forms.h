// The three-dimensional forms of framed shapes and chart elements: a block, a cylinder, a cone and
// a pyramid drawn into a rectangle with a depth of 40 % of its smaller side, the front in the fill
// colour, the faces turned to the light lighter and those turned away darker.
#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/shapes/line_props.h"

namespace vantre {

struct PaintContext;

enum class SolidForm { Block, Cylinder, Cone, Pyramid };

// `device` is the form's rectangle in device units; `fill` none draws the outlines alone.
void DrawSolidForm(PaintContext& pc, SolidForm form, const CRect& device,
                   std::optional<COLORREF> fill, const LineProps& line);

// The depth of the forms: 40 % of the smaller side.
int32_t SolidDepth(const CRect& rect);

}  // namespace vantre
