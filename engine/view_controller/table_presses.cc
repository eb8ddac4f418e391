// The mouse on a table that is already selected: a press picks a cell and edits it at once, Shift
// gathers cells, and a drag out of the pressed cell selects the rectangle of cells up to the
// pointer. Presses near the table's frame still move and resize the table.
#include <algorithm>

#include "engine/base/virtual_key.h"
#include "engine/model/table_page.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_structure.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/object_presence.h"
#include "engine/view_controller/sheet_controller.h"

namespace vantre {

namespace {

// The band along the table's frame, in pixels, that belongs to moving and resizing the table.
constexpr int32_t kFramePixels = 3;

bool TableHoldsCell(const CTableFrame& table, const CTableCell* cell) {
  return std::any_of(table.cells().begin(), table.cells().end(),
                     [cell](const std::unique_ptr<CTableCell>& c) { return c.get() == cell; });
}

}  // namespace

bool SheetController::StopEditingCellOf(const CTableFrame& table) {
  const CTextObj* edited = TextTool().edited_object();
  if (!edited || !edited->IsTableCell() ||
      static_cast<const CTableCell*>(edited)->table() != &table)
    return false;
  if (text_tool_current()) {
    LeaveTextTool();
  } else {
    TextTool().EditObject(*this, nullptr);
  }
  return true;
}

void SheetController::EditCell(CTableCell& cell) {
  CTableFrame* table = cell.table();
  if (!table || ProtectMode() == 1) return;
  tool_->OnCancel(*this);
  Select(table, false);
  table->activeCell = &cell;
  table->selectedCells.assign(1, &cell);
  TextTool().EditObject(*this, &cell);
  TextTool().OnKeyDown(*this, kVkHome, kKeyCtrl);
  ActivateTextTool();
  table->Invalidate(this);
  AfterTextToolAction(false);
}

bool SheetController::PressOnSelectedTable(unsigned flags, CPoint device) {
  EndCellRange();
  CTablePage* page = PageAtPoint(device);
  CTableFrame* table =
      selection_.size() == 1 ? DynamicCast<CTableFrame>(selection_.front()) : nullptr;
  if (!page || !table || table->GetParent() || !PageHoldsObject(*sheet_, page, table)) return false;
  const CPoint point = DeviceToPage(*page, device);
  const CRect r = table->GetRect();
  const CPoint at{point.x - r.left, point.y - r.top};
  CTableCell* cell = table->CellAtPoint(at.x, at.y);
  if (!cell) return false;
  if (text_tool_current()) {
    // A press in the cell being edited places the caret; a drag from it may still select cells.
    if (TextTool().edited_object() == cell) {
      range_table_ = table;
      range_anchor_ = cell;
    }
    return false;
  }
  if (!select_tool_current()) return false;
  const int32_t frame = PixelsToDocument(kFramePixels);
  if (point.x < r.left + frame || point.x >= r.right - frame || point.y < r.top + frame ||
      point.y >= r.bottom - frame)
    return false;
  table->Invalidate(this);
  if (flags & kMouseShift) {
    auto& selected = table->selectedCells;
    const bool isSelected = std::find(selected.begin(), selected.end(), cell) != selected.end();
    if (isSelected && selected.size() > 1) {
      std::erase(selected, cell);
      if (table->activeCell == cell) table->activeCell = selected.front();
    } else if (!isSelected) {
      selected.push_back(cell);
      table->activeCell = cell;
    }
    CommandsChanged();
    return true;
  }
  table->activeCell = cell;
  table->selectedCells.assign(1, cell);
  range_table_ = table;
  range_anchor_ = cell;
  // A check box or radio cell toggles; read-only documents toggle nothing.
  if (ProtectMode() != 1 && table->OnLButtonDown(this, flags, point)) return true;
  // A formula cell is only chosen by a press (a double click edits it); a locked cell refuses
  // editing.
  if (!cell->Formula.empty() || cell->GetLock() != 0 || ProtectMode() == 1) return true;
  EditCell(*cell);
  // The press places the caret in the cell.
  TextTool().OnLButtonDown(*this, flags, device);
  AfterTextToolAction(false);
  return true;
}

bool SheetController::ExtendCellRange(CPoint device) {
  CTableFrame* table = range_table_;
  if (!table) return false;
  if (!SheetHoldsObject(*sheet_, table) || !TableHoldsCell(*table, range_anchor_)) {
    EndCellRange();
    return false;
  }
  CTablePage* page = PageAtPoint(device);
  if (!page || !PageHoldsObject(*sheet_, page, table)) return range_started_;
  const CPoint point = DeviceToPage(*page, device);
  const CRect r = table->GetRect();
  CTableCell* cell = table->CellAtPoint(point.x - r.left, point.y - r.top);
  if (!cell) return range_started_;
  // Within the pressed cell the drag selects its text.
  if (!range_started_ && cell == range_anchor_) return false;
  if (!range_started_) {
    range_started_ = true;
    StopEditingCellOf(*table);
    tool_->OnCancel(*this);
  }
  table->activeCell = range_anchor_;
  SelectCellsInRectangle(*table, *range_anchor_, *cell);
  table->Invalidate(this);
  CommandsChanged();
  return true;
}

bool SheetController::ExtendCellRangeByKey(int vk) {
  CTableFrame* table = DynamicCast<CTableFrame>(CurrentObject());
  if (!table || text_tool_current() || !table->ActiveCell()) return false;
  const CPoint active = table->CellPosition(table->ActiveCell(), true);
  const CPoint first = table->SelectionTopLeft();
  const CPoint last = table->SelectionBottomRight();
  // The corner of the selection facing the active cell moves; (row, column) as positions give.
  CPoint corner{active.x == first.x ? last.x : first.x, active.y == first.y ? last.y : first.y};
  switch (vk) {
    case kVkLeft: --corner.y; break;
    case kVkRight: ++corner.y; break;
    case kVkUp: --corner.x; break;
    case kVkDown: ++corner.x; break;
    default: return false;
  }
  corner.x = std::clamp(corner.x, 0, table->RowCount() - 1);
  corner.y = std::clamp(corner.y, 0, table->ColumnCount() - 1);
  const CTableRC* row = table->RowAt(corner.x);
  const CTableRC* column = table->ColumnAt(corner.y);
  CTableCell* cell = table->CellAtPoint(column->GetLeft(), row->GetTop());
  if (!cell) return true;
  SelectCellsInRectangle(*table, *table->ActiveCell(), *cell);
  table->Invalidate(this);
  CommandsChanged();
  return true;
}

void SheetController::EndCellRange() {
  range_table_ = nullptr;
  range_anchor_ = nullptr;
  range_started_ = false;
}

}  // namespace vantre
