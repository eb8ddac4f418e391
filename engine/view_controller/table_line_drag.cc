// Dragging a line of the selected table with the mouse: near the top or bottom line of the cell
// under the pointer the row line is taken (kinds 1 and 2), near its left or right line the column
// line (kinds 3 and 4); the table's own outer lines are its frame's. The release sets the size of
// the row above (column left of) the line, moving everything after it, as one undo step; a size
// below the smallest cell changes nothing.
#include <cstdlib>

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_structure.h"
#include "engine/undo/object_presence.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/table_change.h"

namespace vantre {

namespace {

// How near a line the pointer takes it, in pixels.
constexpr int32_t kLinePixels = 3;

enum LineKind { kNoLine = 0, kTopLine = 1, kBottomLine = 2, kLeftLine = 3, kRightLine = 4 };

struct TableLine {
  int kind = kNoLine;
  int32_t at = 0;  // the line's place, from the table's top (left) edge
  bool row() const { return kind == kTopLine || kind == kBottomLine; }
};

TableLine LineAt(const CTableFrame& table, CPoint at, int32_t tolerance) {
  const CTableCell* cell = table.CellAtPoint(at.x, at.y);
  if (!cell) return {};
  const CRect r = cell->GetRect();
  const CRect t{0, 0, table.GetRect().Width(), table.GetRect().Height()};
  if (std::abs(at.y - r.top) <= tolerance && r.top != t.top) return {kTopLine, r.top};
  if (std::abs(at.y - r.bottom) <= tolerance && r.bottom != t.bottom)
    return {kBottomLine, r.bottom};
  if (std::abs(at.x - r.left) <= tolerance && r.left != t.left) return {kLeftLine, r.left};
  if (std::abs(at.x - r.right) <= tolerance && r.right != t.right) return {kRightLine, r.right};
  return {};
}

}  // namespace

CTableFrame* SheetController::LineDragTable(CPoint device, CPoint* at) {
  CTableFrame* table =
      selection_.size() == 1 ? DynamicCast<CTableFrame>(selection_.front()) : nullptr;
  CTablePage* page = PageAtPoint(device);
  // One cell selected, the table unlocked, the document open to every change.
  if (!table || !page || table->GetParent() || table->selectedCells.size() != 1 ||
      table->GetLock() != 0 || ProtectMode() != 0 || !PageHoldsObject(*sheet_, page, table))
    return nullptr;
  const CPoint point = DeviceToPage(*page, device);
  *at = {point.x - table->GetLeft(), point.y - table->GetTop()};
  return table;
}

int SheetController::TableLineUnder(CPoint device) {
  CPoint at;
  CTableFrame* table = LineDragTable(device, &at);
  return table ? LineAt(*table, at, PixelsToDocument(kLinePixels)).kind : kNoLine;
}

bool SheetController::BeginTableLineDrag(CPoint device) {
  CPoint at;
  CTableFrame* table = LineDragTable(device, &at);
  if (!table) return false;
  const TableLine line = LineAt(*table, at, PixelsToDocument(kLinePixels));
  if (line.kind == kNoLine) return false;
  line_table_ = table;
  line_kind_ = line.kind;
  line_at_ = line.at;
  line_down_ = line.row() ? at.y : at.x;
  CaptureMouse();
  return true;
}

bool SheetController::DragTableLine(CPoint device) {
  if (!line_table_) return false;
  CTablePage* page = SheetHoldsObject(*sheet_, line_table_) ? line_table_->page() : nullptr;
  if (!page) {
    EndTableLineDrag(device);
    return true;
  }
  const CPoint point = DeviceToPage(*page, device);
  const CSize size = sheet_->PageSize();
  const bool row = line_kind_ == kTopLine || line_kind_ == kBottomLine;
  // A guide across the whole page follows the pointer.
  std::vector<CPoint> guide = row ? std::vector<CPoint>{{0, point.y}, {size.cx, point.y}}
                                  : std::vector<CPoint>{{point.x, 0}, {point.x, size.cy}};
  SetFeedback({{page, std::move(guide)}});
  SetCursorShape(row ? CursorShape::SizeNs : CursorShape::SizeWe);
  return true;
}

bool SheetController::EndTableLineDrag(CPoint device) {
  CTableFrame* table = line_table_;
  if (!table) return false;
  const int kind = line_kind_;
  const int32_t line = line_at_;
  const int32_t down = line_down_;
  line_table_ = nullptr;
  line_kind_ = kNoLine;
  ReleaseMouse();
  SetFeedback({});
  if (!SheetHoldsObject(*sheet_, table)) return true;
  CTablePage* page = table->page();
  if (!page) return true;
  const CPoint point = DeviceToPage(*page, device);
  const bool row = kind == kTopLine || kind == kBottomLine;
  const int32_t moved = (row ? point.y - table->GetTop() : point.x - table->GetLeft()) - down;
  if (moved == 0) return true;
  ChangeTableStructure(*this, *table,
                       [row, line, moved](CTableFrame& t, TextHost* host,
                                          std::vector<std::unique_ptr<CTableCell>>&) {
                         // The row above (the column left of) the line takes the movement.
                         const int index = row ? t.RowIndexAt(line - 1) : t.ColumnIndexAt(line - 1);
                         if (index < 0) return false;
                         const int32_t size =
                             (row ? t.RowHeight(index) : t.ColumnWidth(index)) + moved;
                         return row ? SetRowHeights(t, index, index, size, host)
                                    : SetColumnWidths(t, index, index, size, host);
                       });
  return true;
}

}  // namespace vantre
