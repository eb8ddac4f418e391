// Drawing tables: fills, cells, the cell lines each cell owns (right and bottom), the outer border
// and the check box and radio marks of control cells.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/base/color.h"
#include "engine/paint/canvas.h"

namespace vantre {

struct PaintContext;

// Guide drawn in place of an invisible cell line while the table is selected on the screen.
constexpr COLORREF kCellGuideColour = 0x00C0C0C0;
// Side of the check box and radio mark of a control cell (0.1 mm).
constexpr int32_t kCellControlSide = 35;

// The style and width a line is drawn with: styles 100 and 101 are 2 and 3 units wide solid lines
// when there is no view; anything else as stored.
std::pair<int32_t, int32_t> DrawnLine(const PaintContext& pc, int32_t style, int32_t width);

// The pen of a cell line or a simple outer-border side: styles 0-4 and 100-101 as page objects
// draw them, except that 100 and 101 are 2 and 3 units wide without a view; compound styles draw
// solid. None for style 5 (the caller draws the guide).
std::optional<PenSpec> CellLinePen(const PaintContext& pc, int32_t style, int32_t width,
                                   COLORREF colour);

}  // namespace vantre
