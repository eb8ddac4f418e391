/*
 * Shared helpers for the table commands. CurrentTable finds the table, TableForCellCommand refuses
 * it under protection or while its active cell is edited in place, and TargetCells picks the cells
 * to act on. CellsChangedByCommand runs last, on the cells actually changed: it reflows them,
 * recomputes, repaints and marks the document modified.
 */
#include "engine/view_controller/table_target.h"

#include "engine/base/ui_services.h"
#include "engine/model/recalculation.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"
#include "engine/tools/text_tool.h"
#include "engine/view_controller/sheet_controller.h"

namespace vantre {

CTableFrame* CurrentTable(SheetController& view) {
  if (view.Selection().empty()) return nullptr;
  // Only the first selected object is tested, so a table selected after some other object gives
  // null.
  return DynamicCast<CTableFrame>(view.Selection().front());
}

std::vector<CTableCell*> TargetCells(const CTableFrame& table) {
  if (!table.selectedCells.empty()) return table.selectedCells;
  if (table.activeCell) return {table.activeCell};
  return {};
}

bool ActiveCellEdited(SheetController& view, const CTableFrame& table) {
  return table.activeCell && view.TextTool().edited_object() == table.activeCell;
}

CTableFrame* TableForCellCommand(SheetController& view) {
  if (view.ProtectMode() != 0) return nullptr;
  CTableFrame* table = CurrentTable(view);
  if (!table || !table->activeCell || ActiveCellEdited(view, *table)) return nullptr;
  return table;
}

void CellsChangedByCommand(SheetController& view, CTableFrame& table,
                           const std::vector<CTableCell*>& cells) {
  TextHost* host = view.LayoutHost();
  if (host) {
    // Reflow needs a layout host; without one the cells still go to recalculation, with a null
    // host.
    for (CTableCell* cell : cells) cell->ReflowFrom(*host, 0, false);
  }
  RecalculationOf(view.Document()).CellsChanged(cells, Ui(), host);
  table.Invalidate(&view);
  view.SetModified();
}

}  // namespace vantre
