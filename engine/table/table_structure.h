// Changes to a table's structure: moving row and column lines, cutting cells along a line,
// inserting and deleting rows and columns, merging and splitting cells and equalising sizes.
// Lengths are 0.1 mm relative to the table's top-left corner. Every operation either changes the
// table as a whole or leaves it exactly as it was, and ends with the index rebuilt, so that
// whatever was derived from the cells' positions (the recalculation graph, cell names) is derived
// again. `host`, when given, lays the changed cells out again. Undo and redraw belong to the
// caller.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

class CTableCell;
class CTableFrame;
class TextHost;

// Moves row `row`'s line and every row below it by `delta`; the cells ending at that line or
// spanning it grow by `delta`. A row past the last one moves the table's bottom line. Refused
// (false) when a cell would become lower than the smallest cell height.
bool ShiftRowsFrom(CTableFrame& table, int row, int32_t delta, TextHost* host);
// The same along x; a cell may not become narrower than its text allows.
bool ShiftColumnsFrom(CTableFrame& table, int column, int32_t delta, TextHost* host);

// Gives each row (column) of the range the size `size`, moving the rows (columns) after it.
// Answers whether every row (column) could take it.
bool SetRowHeights(CTableFrame& table, int first, int last, int32_t size, TextHost* host);
bool SetColumnWidths(CTableFrame& table, int first, int last, int32_t size, TextHost* host);

// Cuts every cell crossed by the horizontal line at `y` from `x0` to `x1` in two when both parts
// keep the smallest cell height; the lower part is a new empty cell with the font size of the cut
// one, added to `made` when given. Answers whether a new row appeared.
bool SplitCellsAlongHorizontalLine(CTableFrame& table, int32_t x0, int32_t y, int32_t x1,
                                   std::vector<CTableCell*>* made, TextHost* host);
// The same along a vertical line; both parts keep the smallest width and the text's width.
bool SplitCellsAlongVerticalLine(CTableFrame& table, int32_t x, int32_t y0, int32_t y1,
                                 std::vector<CTableCell*>* made, TextHost* host);

// A new row of empty cells after row `row`, with the structure of that row; cells of earlier rows
// that span its bottom line grow over the new row.
bool InsertRowAfter(CTableFrame& table, int row, TextHost* host);
bool InsertColumnAfter(CTableFrame& table, int column, TextHost* host);
// "Insert before" as the menu means it: after the previous row (column), and after the first one
// when `row` (`column`) is the first.
bool InsertRowBefore(CTableFrame& table, int row, TextHost* host);
bool InsertColumnBefore(CTableFrame& table, int column, TextHost* host);

// Removes row `row`: its cells go (handed to `removed` when given), cells spanning it lose its
// height and the rows below move up. The active cell becomes the cell at the same position, or the
// one before it, alone selected. Refused on a table of one row.
bool DeleteRow(CTableFrame& table, int row, TextHost* host,
               std::vector<std::unique_ptr<CTableCell>>* removed = nullptr);
bool DeleteColumn(CTableFrame& table, int column, TextHost* host,
                  std::vector<std::unique_ptr<CTableCell>>* removed = nullptr);

// Merges the selected cells into their top-left one, which takes the union of their rectangles
// and keeps its text; the others go. Refused, silently, with fewer than two cells selected or
// when the union would cut a cell that is not selected. The cells merged away go to `removed` when
// given.
bool MergeCells(CTableFrame& table, TextHost* host,
                std::vector<std::unique_ptr<CTableCell>>* removed = nullptr);

// The largest row and column counts `cell` may be split into.
CSize SplitCellLimits(const CTableCell& cell);
// Cuts `cell` into `rows` x `columns` equal pieces; the top-left piece keeps the content. Refused
// when a piece would be smaller than the smallest cell or a count is below 1.
bool SplitCell(CTableFrame& table, CTableCell& cell, int rows, int columns, TextHost* host);

// Whether each column (each row) of the table is regular: cells of one width (height) stacked
// edge to edge.
bool ColumnsAreRegular(const CTableFrame& table);
bool RowsAreRegular(const CTableFrame& table);
// Each column's cells share the table's height equally, the last taking the remainder. Refused on
// an irregular table.
bool EqualRowHeights(CTableFrame& table, TextHost* host);
bool EqualColumnWidths(CTableFrame& table, TextHost* host);

// Selects every cell lying inside the rectangle spanned by the cells `from` and `to`.
void SelectCellsInRectangle(CTableFrame& table, const CTableCell& from, const CTableCell& to);

}  // namespace vantre
