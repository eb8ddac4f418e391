/*
 * Finds the cells of tables that ride in runs of a page's body text, and enters them when the text
 * tool presses there. CarriedCellAt walks every frame, row and run of the page's text flow. For
 * each run that follows a table, it shifts the page point by the table's TextOrigin and tests it
 * against the table's rectangle. PressOnCarriedTable turns a hit into a control click, a refused
 * locked cell or an edited cell. SelectedOwnerOf climbs parents up to the first object that
 * follows text or has no parent.
 */
#include "engine/tools/carried_table.h"

#include "engine/model/table_page.h"
#include "engine/table/table_frame.h"
#include "engine/text/editing/caret_motion.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "engine/tools/selection_commands.h"
#include "engine/tools/text_tool.h"
#include "engine/tools/tool_view.h"

namespace vantre {

CarriedCell CarriedCellAt(const CTablePage& page, CPoint point) {
  for (const auto& frame : page.text_flow()) {
    for (const auto& row : frame->rows()) {
      for (const auto& run : row->runs()) {
        auto* table = DynamicCast<CTableFrame>(run->mutable_format().FollowObj.get());
        if (!table) continue;
        const CPoint origin = TextOrigin(*table);
        const CPoint at{point.x - origin.x, point.y - origin.y};
        // The bounds are half-open: in a table 100 wide, only at.x 0 to 99 hits.
        if (at.x < 0 || at.y < 0 || at.x >= table->GetRect().Width() ||
            at.y >= table->GetRect().Height())
          continue;
        // The first table holding the point answers, even when CellAtPoint finds no cell there.
        return {table, table->CellAtPoint(at.x, at.y), at};
      }
    }
  }
  return {};
}

bool PressOnCarriedTable(CTextTool& tool, ToolView& view, CPoint device) {
  CTablePage* page = view.PageAtPoint(device);
  if (!page || view.IsReadOnlyProtected()) return false;
  const CarriedCell hit = CarriedCellAt(*page, view.DeviceToPage(*page, device));
  if (!hit.cell) return false;
  if (hit.table->ClickControl(hit.cell, hit.at)) {
    hit.table->Invalidate(&view);
    return true;
  }
  // Answering true consumes the press, so no caret lands in a locked cell.
  if (hit.cell->GetLock() != 0) return true;
  view.Select(hit.table, false);
  hit.table->activeCell = hit.cell;
  hit.table->selectedCells.assign(1, hit.cell);
  tool.EditObject(view, hit.cell);
  return false;
}

const CBasicObj* SelectedOwnerOf(const CBasicObj& object) {
  const CBasicObj* owner = &object;
  while (owner->GetParent() && !FollowsText(*owner)) owner = owner->GetParent();
  return owner;
}

}  // namespace vantre
