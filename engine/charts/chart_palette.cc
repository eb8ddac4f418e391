/*
 * Maps a chart kind number to its display name through a fixed table in kind order, 0 through 8.
 */
#include "engine/charts/chart_palette.h"

#include <iterator>

namespace vantre {

namespace {

// GBK.
constexpr const char* kKindNames[] = {
    "\xC8\xFD\xCE\xAC\xD6\xF9\xD0\xCE\xCD\xBC",  // 三维柱形图
    "\xD6\xF9\xD0\xCE\xCD\xBC",                  // 柱形图
    "\xD4\xB2\xD6\xF9\xCD\xBC",                  // 圆柱图
    "\xC0\xE2\xD7\xB6\xCD\xBC",                  // 棱锥图
    "\xD4\xB2\xD7\xB6\xCD\xBC",                  // 圆锥图
    "\xD5\xDB\xCF\xDF\xCD\xBC",                  // 折线图
    "\xC9\xA2\xB5\xE3\xCD\xBC",                  // 散点图
    "\xB6\xA8\xD6\xC6\xCD\xBC\xB1\xED",          // 定制图表
    "\xB1\xFD\xCD\xBC",                          // 饼图
};

}  // namespace

const char* ChartKindName(int32_t kind) {
  // Negative kinds and kinds of 9 and above get an empty name instead of reading past the table.
  if (kind < 0 || kind >= static_cast<int32_t>(std::size(kKindNames))) return "";
  return kKindNames[kind];
}

}  // namespace vantre
