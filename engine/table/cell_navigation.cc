#include "engine/table/cell_navigation.h"

#include <algorithm>
#include <vector>

#include "engine/table/table_frame.h"

namespace vantre {
namespace {

// The cells of the table in the order a step walks them: row by row (each row left to right) or
// column by column (each column top to bottom).
std::vector<CTableCell*> WalkOrder(const CTableFrame& table, bool byRows) {
  std::vector<CTableCell*> order;
  const int count = byRows ? table.RowCount() : table.ColumnCount();
  for (int i = 0; i < count; ++i) {
    const CTableRC* line = byRows ? table.RowAt(i) : table.ColumnAt(i);
    if (line) order.insert(order.end(), line->cells.begin(), line->cells.end());
  }
  return order;
}

}  // namespace

CTableCell* NeighbourCell(const CTableFrame& table, const CTableCell& from, CellStep step) {
  const bool byRows = step == CellStep::kNextInRow || step == CellStep::kPreviousInRow;
  const bool forward = step == CellStep::kNextInRow || step == CellStep::kNextInColumn;
  const std::vector<CTableCell*> order = WalkOrder(table, byRows);
  const auto at = std::find(order.begin(), order.end(), &from);
  if (at == order.end()) return nullptr;
  const ptrdiff_t count = static_cast<ptrdiff_t>(order.size());
  for (ptrdiff_t i = (at - order.begin()) + (forward ? 1 : -1); i >= 0 && i < count;
       i += forward ? 1 : -1) {
    if (order[static_cast<size_t>(i)]->GetLock() == 0) return order[static_cast<size_t>(i)];
  }
  return nullptr;
}

}  // namespace vantre
