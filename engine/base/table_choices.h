// What the table dialogs ask: the shape of a new table, and how a cell is cut into pieces.
#pragma once

#include <cstdint>

namespace vantre {

// "定制表格": counts, and sizes in 0.1 mm (the dialog shows millimetres).
struct TableChoice {
  int rows = 2;
  int columns = 2;
  int32_t row_height = 80;
  int32_t column_width = 200;
};

// "分解表元": the counts the cell is cut into, each from 1 up to its limit.
struct CellSplitChoice {
  int rows = 2;
  int columns = 2;
  int max_rows = 1;
  int max_columns = 1;
};

}  // namespace vantre
