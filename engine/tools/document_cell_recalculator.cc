/*
 * Forwards both entry-rule requests to the document's recalculation with the Ui() services; a
 * single changed cell goes to CellsChanged as a one-element batch.
 */
#include "engine/tools/document_cell_recalculator.h"

#include "engine/base/ui_services.h"
#include "engine/model/recalculation.h"

namespace vantre {

void DocumentCellRecalculator::RecalculateCell(CTableCell& cell, TextHost* host) {
  RecalculationOf(document_).RecalculateCell(cell, Ui(), host);
}

void DocumentCellRecalculator::CellChanged(CTableCell& cell, TextHost* host) {
  CTableCell* const changed[] = {&cell};
  RecalculationOf(document_).CellsChanged(changed, Ui(), host);
}

}  // namespace vantre
