// The five number style commands of the table toolbar: currency, percent and thousands styles and
// one decimal more or less, on every selected cell of the current table. They record no undo step.
#include <memory>
#include <vector>

#include "engine/formula/cell_attrib.h"
#include "engine/table/table_frame.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/table_target.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// The format a style command gives a cell; null for the decimals commands.
std::unique_ptr<CCell_Attrib> StyleFormat(int id) {
  switch (id) {
    case cmd::kCurrencyStyle: return std::make_unique<CAttrib_Money>(1, 2, 0);
    case cmd::kPercentStyle: return std::make_unique<CAttrib_Percent>(-1);
    case cmd::kThousandsStyle: return std::make_unique<CAttrib_Amount>(1, 2, 0);
    default: return nullptr;
  }
}

void ApplyStyle(SheetController& v, int id) {
  CTableFrame* table = TableForCellCommand(v);
  if (!table) return;
  std::vector<CTableCell*> changed;
  for (CTableCell* cell : TargetCells(*table)) {
    if (id == cmd::kIncreaseDecimals || id == cmd::kDecreaseDecimals) {
      cell->StepDecimals(id == cmd::kIncreaseDecimals);
    } else if (cell->GetLock() == 0) {
      cell->ChangeValueFormat(StyleFormat(id));
    } else {
      continue;
    }
    changed.push_back(cell);
  }
  CellsChangedByCommand(v, *table, changed);
}

CommandState StyleState(SheetController& v, int) {
  return {TableForCellCommand(v) != nullptr, false};
}

}  // namespace

void RegisterValueFormatCommands(ViewCommandRegistry& r) {
  for (int id : {cmd::kCurrencyStyle, cmd::kPercentStyle, cmd::kThousandsStyle,
                 cmd::kIncreaseDecimals, cmd::kDecreaseDecimals}) {
    r.Add(id, ApplyStyle, StyleState);
  }
}

}  // namespace vantre
