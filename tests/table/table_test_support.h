// Tables built for the table-model tests: grids with known cell sizes and cells holding text.
#pragma once

#include <memory>
#include <string>

#include "engine/table/table_frame.h"

namespace vantre::table_test {

// A `rows` x `columns` grid of `cellWidth` x `cellHeight` cells with its top-left at `origin`.
inline std::unique_ptr<CTableFrame> MakeGrid(int rows, int columns, int32_t cellWidth = 254,
                                             int32_t cellHeight = 127, CPoint origin = {0, 0}) {
  return std::make_unique<CTableFrame>(
      CRect{origin.x, origin.y, origin.x + columns * cellWidth, origin.y + rows * cellHeight}, rows,
      columns);
}

// A table of free cells (table-relative rectangles), indexed.
inline std::unique_ptr<CTableFrame> MakeTable(std::initializer_list<CRect> cells) {
  auto table = std::make_unique<CTableFrame>();
  for (const CRect& r : cells) table->AddCell(std::make_unique<CTableCell>(r));
  table->RebuildIndex();
  return table;
}

}  // namespace vantre::table_test
