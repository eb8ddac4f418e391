/*
 * Decides whether a key pressed while a table cell is edited moves the editing to a neighbouring
 * cell. StepForKey turns the key, the Shift state and the caret's place into a CellStep, or into
 * nothing. CellNavigationKey refuses Ctrl and Alt chords and takes the neighbour from
 * NeighbourCell. It makes that neighbour the active and only selected cell, starts editing it,
 * then sends Ctrl+Home or Ctrl+End to its editor.
 */
#include "engine/tools/cell_keys.h"

#include <optional>

#include "engine/base/app_settings.h"
#include "engine/base/virtual_key.h"
#include "engine/table/cell_navigation.h"
#include "engine/table/table_frame.h"
#include "engine/text/editing/caret_motion.h"
#include "engine/tools/text_tool.h"
#include "engine/tools/tool_view.h"

namespace vantre {
namespace {

// The setting is read on every Enter in a cell without enterMovesDown, so a changed setting
// applies at once; any value other than 0 turns it on.
bool JumpToNextCellSetting() { return Settings().GetInt("Settings", "JumeToNextCell", 0) != 0; }

std::optional<CellStep> StepForKey(TextEditor& ed, const CTableCell& cell, int key, bool shift) {
  if (key == kVkTab) return shift ? CellStep::kPreviousInRow : CellStep::kNextInRow;
  if (shift) return std::nullopt;  // Shift with the other keys selects text
  if (key == kVkReturn) {
    if (cell.enterMovesDown != 0 || JumpToNextCellSetting()) return CellStep::kNextInColumn;
    return std::nullopt;
  }
  // The arrows leave the cell only from the edge of its text, and never while text is selected.
  if (ed.HasSelection()) return std::nullopt;
  const int64_t caret = ed.caret();
  const SpanPos pos = CaretLocation(ed, caret);
  const int rows = cell.RowCount();
  switch (key) {
    case kVkLeft:
      if (caret <= RowStartOffset(ed, 0)) return CellStep::kPreviousInRow;
      break;
    case kVkRight:
      if (caret >= ed.Length()) return CellStep::kNextInRow;
      break;
    case kVkUp:
      // A caret whose place cannot be located counts as being on the edge, so the key still leaves
      // the cell.
      if (!pos.valid() || pos.pos.row <= 0) return CellStep::kPreviousInColumn;
      break;
    case kVkDown:
      // With 3 rows the caret must be on row 2; a cell reporting 0 rows lets the caret leave from
      // any row.
      if (!pos.valid() || pos.pos.row >= rows - 1) return CellStep::kNextInColumn;
      break;
    default: break;
  }
  return std::nullopt;
}

}  // namespace

bool CellNavigationKey(CTextTool& tool, ToolView& view, int key, unsigned modifiers) {
  auto* cell = DynamicCast<CTableCell>(tool.edited_object());
  CTableFrame* table = cell ? cell->table() : nullptr;
  if (!table || (modifiers & (kKeyCtrl | kKeyAlt)) != 0) return false;
  const std::optional<CellStep> step =
      StepForKey(tool.editor(), *cell, key, (modifiers & kKeyShift) != 0);
  if (!step) return false;
  CTableCell* target = NeighbourCell(*table, *cell, *step);
  if (!target) return true;
  table->activeCell = target;
  table->selectedCells.assign(1, target);
  // EditObject must come first: the Home or End key below goes to the editor of the new cell.
  tool.EditObject(view, target);
  // The caret enters from the side it came from.
  const bool forward = *step == CellStep::kNextInRow || *step == CellStep::kNextInColumn;
  tool.OnKeyDown(view, forward ? kVkHome : kVkEnd, kKeyCtrl);
  table->Invalidate(&view);
  return true;
}

}  // namespace vantre
