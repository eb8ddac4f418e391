// The keys that take the editing of a table cell to a neighbouring cell: Tab and Shift+Tab along
// the row; Left at the start of the cell's text, Right at its end, Up on its first line and Down on
// its last; Enter as Down when the cell says so ("enterMovesDown") or the application setting
// "JumeToNextCell" (section "Settings") is not 0. The same keys elsewhere in the text stay keys of
// the text. Locked cells are passed over; at the end of the table nothing moves.
#pragma once

namespace vantre {

class CTextTool;
class ToolView;

// The text tool asks first whenever the text it edits is a table cell (a table on a page or one the
// body text carries). On a move the cell left enters its typed text (one undo step, as any end of
// editing), the new cell becomes the table's active and only selected cell and is edited with the
// caret at the start of its text (at the end when moving back). Answers whether the key was taken;
// a key that would move past the end of the table is taken and does nothing, so Tab never types
// spaces into a cell.
bool CellNavigationKey(CTextTool& tool, ToolView& view, int key, unsigned modifiers);

}  // namespace vantre
