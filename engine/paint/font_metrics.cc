/*
 * Layout widths without font files: the requested width, or else half the height, so height 16
 * with width 0 gives 8.
 */
#include "engine/paint/font_metrics.h"

namespace vantre {

std::array<int32_t, 96> FixedFontMetrics::AsciiWidths(const LatinFontKey& font) {
  std::array<int32_t, 96> widths;
  widths.fill(font.width > 0 ? font.width : font.height / 2);
  return widths;
}

int32_t FixedFontMetrics::AverageCharWidth(const LatinFontKey& font) {
  return font.width > 0 ? font.width : font.height / 2;
}

}  // namespace vantre
