// Making a chart of a given kind from the selected cells of the current table, series by rows,
// without the chart dialog: what the view does on message 204 (the toolbar's chart kinds). The
// custom kind (7) asks the dialog first; 8 makes a pie; other kinds do nothing.
#pragma once

namespace vantre {

class SheetController;

void InsertChartOfKind(SheetController& view, int kind);

}  // namespace vantre
