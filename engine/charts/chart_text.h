// Texts of charts: label lists kept as one text with every label followed by "|", label widths
// measured at the reference resolution, and labels drawn aligned to a point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace vantre {

class FontMetrics;
struct PaintContext;

// The labels of a list ("a|b|" gives a and b; a last label without its "|" counts too). GBK is
// stepped by character: a trail byte may be "|".
std::vector<std::string> SplitLabels(std::string_view list);
// `list` with a "|" after its last label when it lacks one (an empty list stays empty).
std::string TerminatedLabels(std::string_view list);
// A coordinate from a computed position: not-a-number gives 0, anything far outside a page is cut.
int32_t ChartCoordinate(double value);

// The width of `text` (GBK) in `face` at a character height of `height` (0.1 mm), in 0.1 mm:
// double-byte characters are as wide as high, ASCII as `metrics` measures it.
int32_t LabelWidth(FontMetrics& metrics, std::string_view face, int32_t height,
                   std::string_view text);

// Where a label sits relative to its anchor point.
enum class LabelAnchor {
  RightMiddle,   // right edge at the point, vertically centred
  CentreTop,     // centred, top edge at the point
  CentreBottom,  // centred, bottom edge at the point
  Centre,        // centred both ways
};

struct LabelFont {
  std::string face;    // GBK
  int32_t height = 0;  // character height, 0.1 mm
  int32_t escapement = 0;
  int32_t width = 0;  // 0.1 mm; 0 natural
  uint8_t charset = 1;
};

// Draws `text` at `anchor` (document units of the canvas origin) in `font` and `color`, on a
// transparent background.
void DrawLabel(PaintContext& pc, const LabelFont& font, COLORREF color, std::string_view text,
               CPoint anchor, LabelAnchor where);

}  // namespace vantre
