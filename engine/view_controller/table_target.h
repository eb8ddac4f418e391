// The table the view's table commands act on and the cells they reach: the selected table (also one
// the body text carries, selected while one of its cells is edited), its selected cells, or its
// active cell when nothing is selected.
#pragma once

#include <vector>

namespace vantre {

class CTableCell;
class CTableFrame;
class SheetController;

// The view's current object when it is a table; else null.
CTableFrame* CurrentTable(SheetController& view);
// The selected cells in selection order, else the active cell alone, else none.
std::vector<CTableCell*> TargetCells(const CTableFrame& table);
// Whether the table's active cell is being edited in place.
bool ActiveCellEdited(SheetController& view, const CTableFrame& table);
// The current table when the document takes changes (no protection) and the table has an active
// cell that is not being edited: what the cell format commands need. Else null.
CTableFrame* TableForCellCommand(SheetController& view);
// After a command changed `cells`: lay them out again, recompute the formulas reading them, redraw
// the table and mark the document modified.
void CellsChangedByCommand(SheetController& view, CTableFrame& table,
                           const std::vector<CTableCell*>& cells);
// The formula dialog on `cell` of `table` (table_formula_commands.cc): OK stores the formula and
// the hide-zero flag as one undo step and recomputes the cell.
void EditCellFormula(SheetController& view, CTableFrame& table, CTableCell& cell);
// Delete on a table whose cells are chosen and not being edited (table_data_commands.cc): clears
// their contents, locked cells and (under fill-in protection) formula cells left alone, as one
// undo step. False when the key is not the table's.
bool ClearSelectedCells(SheetController& view);

}  // namespace vantre
