// Moving the active cell of a table with the keys: along the row (Tab, Left, Right) or down the
// column (Up, Down), wrapping into the next or previous row or column. Rows and columns are the
// table's derived indexes, so a merged cell is reached once, from its top-left row and column.
#pragma once

namespace vantre {

class CTableCell;
class CTableFrame;

enum class CellStep {
  kNextInRow,      // Tab and Right: the next cell of the row, then the first cell of the next row
  kPreviousInRow,  // Left: the mirror of kNextInRow
  kNextInColumn,   // Down: the next cell of the column, then the first cell of the next column
  kPreviousInColumn,  // Up: the previous cell of the column, then the last cell of the previous
                      // column
};

// The cell one step from `from`, passing over locked cells; null at the end of the table (nothing
// moves) or when `from` is not indexed in `table`.
CTableCell* NeighbourCell(const CTableFrame& table, const CTableCell& from, CellStep step);

}  // namespace vantre
