// The colours and kinds every chart shares: the series palette (series of category charts, slices
// of pies, the marks of legend lines) and the chart kinds with their names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/base/color.h"

namespace vantre {

enum ChartKind : int32_t {
  kChart3dColumn = 0,
  kChartColumn = 1,
  kChartCylinder = 2,
  kChartPyramid = 3,
  kChartCone = 4,
  kChartLine = 5,
  kChartScatter = 6,
  kChartCustom = 7,  // no plot of this kind is ever made
  kChartPie = 8,
};

// Kinds a category plot (CAxis) draws.
inline bool IsCategoryChartKind(int32_t kind) {
  return kind >= kChart3dColumn && kind <= kChartScatter;
}
// Kinds drawn as point markers rather than bars.
inline bool IsPointChartKind(int32_t kind) { return kind == kChartLine || kind == kChartScatter; }

inline constexpr int kPaletteSize = 23;
inline constexpr std::array<COLORREF, kPaletteSize> kChartPalette = {
    0x00FF8000, 0x008080FF, 0x0080FF80, 0x00FFFF80, 0x0080FFFF, 0x00C080FF, 0x00FF80FF, 0x000000FF,
    0x00C08000, 0x00C08080, 0x00FF00FF, 0x0040400C, 0x004080FF, 0x00808000, 0x00804000, 0x008000FF,
    0x00008000, 0x00FF0000, 0x00800080, 0x00FF0080, 0x00000000, 0x00808080, 0x00C0C0C0};

// The palette entry of series, slice or legend line `index` (any index, wrapping).
inline COLORREF PaletteColor(int64_t index) {
  const int64_t k = index % kPaletteSize;
  return kChartPalette[static_cast<size_t>(k < 0 ? k + kPaletteSize : k)];
}

// The marker of point series `series`: k for the first five, k - 5 after them.
inline int32_t MarkerKindOfSeries(int32_t series) { return series < 5 ? series : series - 5; }

// The names of the kinds 0-8 in GBK ("三维柱形图" ... "饼图"), as the kind menu and the chart
// dialog list them.
const char* ChartKindName(int32_t kind);

}  // namespace vantre
