/*
 * Edits a table's structure by changing cell rectangles through an Axis value, so each routine
 * serves rows with kRows and columns with kColumns. Routines gather the cells to change from the
 * table's full cell list. They resize cells with SetCellRect, which lays a cell out again only
 * when its size changed, or move them raw, and add or remove cells through the table. Each
 * finishes with RebuildIndex, after which row and column entries, counts and CellAt reflect the
 * new positions.
 */
#include "engine/table/table_structure.h"

#include <algorithm>

#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"

namespace vantre {

namespace {

// One axis of the table, so that every operation is written once for rows and once serves columns:
// "start" is the top (left) edge, "end" the bottom (right) edge, the cross edges the other two.
struct Axis {
  bool rows;

  int32_t Start(const CRect& r) const { return rows ? r.top : r.left; }
  int32_t End(const CRect& r) const { return rows ? r.bottom : r.right; }
  int32_t CrossStart(const CRect& r) const { return rows ? r.left : r.top; }
  int32_t CrossEnd(const CRect& r) const { return rows ? r.right : r.bottom; }
  CRect Make(int32_t start, int32_t end, int32_t crossStart, int32_t crossEnd) const {
    return rows ? CRect{crossStart, start, crossEnd, end} : CRect{start, crossStart, end, crossEnd};
  }
  int Count(const CTableFrame& t) const { return rows ? t.RowCount() : t.ColumnCount(); }
  CTableRC* Entry(const CTableFrame& t, int i) const { return rows ? t.RowAt(i) : t.ColumnAt(i); }
  int32_t Key(const CTableFrame& t, int i) const {
    const CTableRC* e = Entry(t, i);
    return e ? Start(e->GetRect()) : 0;
  }
  int32_t Size(const CTableFrame& t, int i) const {
    return rows ? t.RowHeight(i) : t.ColumnWidth(i);
  }
  // Coordinates are relative to the table's corner, so this size is also the far edge.
  int32_t Extent(const CTableFrame& t) const {
    return rows ? t.GetRect().Height() : t.GetRect().Width();
  }
  // The smallest size of `cell` along this axis.
  int32_t Least(const CTableCell& cell) const {
    // Heights share a fixed minimum; widths depend on the cell through MinimalCellWidth.
    return rows ? kMinCellSize : MinimalCellWidth(cell);
  }
};

constexpr Axis kRows{true};
constexpr Axis kColumns{false};

void Relayout(CTableCell& cell, TextHost* host) {
  if (host) cell.ReflowFrom(*host, 0, false);
}

// A pure move keeps the layout; only a change of size reflows the cell.
void SetCellRect(CTableCell& cell, const CRect& r, TextHost* host) {
  const bool resized = r.Width() != cell.GetRect().Width() || r.Height() != cell.GetRect().Height();
  cell.SetRectRaw(r.left, r.top, r.right, r.bottom);
  if (resized) Relayout(cell, host);
}

std::vector<CTableCell*> AllCells(const CTableFrame& table) {
  std::vector<CTableCell*> all;
  all.reserve(table.cells().size());
  for (const auto& cell : table.cells()) all.push_back(cell.get());
  return all;
}

// Cells with start < key <= end, meaning those ending at the line or spanning it, grow by delta.
// When the key lies inside the table, cells starting at or after it move by delta. Example: rows
// at 0, 100 and 250, shifted at index 1 by +20, turn a cell 0-100 into 0-120 and move one at
// 100-250 to 120-270.
bool Shift(const Axis& a, CTableFrame& table, int index, int32_t delta, TextHost* host) {
  if (index < 0) return false;
  if (delta == 0) return true;
  // Cells reaching the far edge no longer count as the table's: a table never grows that far.
  if (delta > 0 && int64_t{a.Extent(table)} + delta >= kFarCellEdge) return false;
  const bool pastLast = index >= a.Count(table);
  const int32_t key = pastLast ? a.Extent(table) : a.Key(table, index);
  std::vector<CTableCell*> crossing;
  std::vector<CTableCell*> moving;
  for (CTableCell* cell : AllCells(table)) {
    const CRect r = cell->GetRect();
    if (a.Start(r) < key && key <= a.End(r)) {
      // This refusal comes before any cell has changed, so the table stays as it was.
      if (delta < 0 && a.End(r) - a.Start(r) + delta < a.Least(*cell)) return false;
      crossing.push_back(cell);
    } else if (!pastLast && a.Start(r) >= key) {
      moving.push_back(cell);
    }
  }
  // The table's start edge with no crossing cell is refused.
  if (key == 0 && crossing.empty()) return false;
  for (CTableCell* cell : crossing) {
    const CRect r = cell->GetRect();
    SetCellRect(*cell, a.Make(a.Start(r), a.End(r) + delta, a.CrossStart(r), a.CrossEnd(r)), host);
  }
  for (CTableCell* cell : moving) {
    const CRect r = cell->GetRect();
    // Moved cells keep their size, so they are set raw without a layout pass.
    cell->SetRectRaw(r.left + (a.rows ? 0 : delta), r.top + (a.rows ? delta : 0),
                     r.right + (a.rows ? 0 : delta), r.bottom + (a.rows ? delta : 0));
  }
  table.RebuildIndex();
  return true;
}

// Each size is read after the earlier shifts, and lines after a refused one are still tried; the
// answer is false if any was refused. Example: heights 80 and 120 set to 100 shift line first+1 by
// +20, then line first+2 by -20.
bool SetSizes(const Axis& a, CTableFrame& table, int first, int last, int32_t size,
              TextHost* host) {
  if (first < 0 || last >= a.Count(table) || first > last || size < kMinCellSize) return false;
  bool all = true;
  for (int i = first; i <= last; ++i) {
    const int32_t old = a.Size(table, i);
    if (old != size && !Shift(a, table, i + 1, size - old, host)) all = false;
  }
  return all;
}

// Cuts the cells crossing the line at `at` (along the axis) between `from` and `to` (across it);
// the caller rebuilds the index. Answers the number of cells cut.
int Cut(const Axis& a, CTableFrame& table, int32_t from, int32_t at, int32_t to,
        std::vector<CTableCell*>* made, TextHost* host) {
  // The line must lie strictly inside the table and the span across it must be non-empty; from and
  // to may come in either order.
  if (at <= 0 || at >= a.Extent(table) || from == to) return 0;
  if (from > to) std::swap(from, to);
  // Targets are collected first so that pieces added below are not cut again.
  std::vector<CTableCell*> targets;
  for (CTableCell* cell : AllCells(table)) {
    const CRect r = cell->GetRect();
    if (a.Start(r) < at && at < a.End(r) && a.CrossStart(r) < to && a.CrossEnd(r) > from)
      targets.push_back(cell);
  }
  int cut = 0;
  for (CTableCell* cell : targets) {
    const CRect r = cell->GetRect();
    const int32_t least = a.Least(*cell);
    // A cell whose near or far part would fall below its least size stays whole and is not
    // counted.
    if (at - a.Start(r) < least || a.End(r) - at < least) continue;
    SetCellRect(*cell, a.Make(a.Start(r), at, a.CrossStart(r), a.CrossEnd(r)), host);
    // The original keeps the near part with its content; the new piece takes the far part and the
    // cut cell's font number.
    auto piece = std::make_unique<CTableCell>(a.Make(at, a.End(r), a.CrossStart(r), a.CrossEnd(r)));
    piece->SetFontNum(nullptr, cell->GetFontNum());
    CTableCell* added = table.AddCell(std::move(piece));
    Relayout(*added, host);
    if (made) made->push_back(added);
    ++cut;
  }
  return cut;
}

bool SplitAlong(const Axis& a, CTableFrame& table, int32_t from, int32_t at, int32_t to,
                std::vector<CTableCell*>* made, TextHost* host) {
  // Cells may be cut while the count stays the same, when an entry already starts at that line;
  // that case answers false.
  const int before = a.Count(table);
  if (Cut(a, table, from, at, to, made, host) == 0) return false;
  table.RebuildIndex();
  return a.Count(table) > before;
}

bool InsertAfter(const Axis& a, CTableFrame& table, int index, TextHost* host) {
  if (index < 0 || index >= a.Count(table)) return false;
  const int32_t size = a.Size(table, index);
  // Copied because Shift rebuilds the index.
  const std::vector<CTableCell*> own = a.Entry(table, index)->cells;
  // Shifting the next line by this line's size doubles each own cell and lengthens spanning cells.
  // Cutting each own cell at its old size then restores it and leaves a new empty cell of that
  // size beyond; for example, row 100-150 grows to 100-200 and is cut at 150.
  if (!Shift(a, table, index + 1, size, host)) return false;
  for (CTableCell* cell : own) {
    const CRect r = cell->GetRect();
    Cut(a, table, a.CrossStart(r), a.Start(r) + size, a.CrossEnd(r), nullptr, host);
  }
  table.RebuildIndex();
  return true;
}

bool Delete(const Axis& a, CTableFrame& table, int index, TextHost* host,
            std::vector<std::unique_ptr<CTableCell>>* removed) {
  if (a.Count(table) <= 1 || index < 0 || index >= a.Count(table)) return false;
  const int32_t key = a.Key(table, index);
  const int32_t size = a.Size(table, index);
  // Captured before any change; below, x is used as the row and y as the column.
  const CPoint active = table.CellPosition(table.ActiveCell(), true);
  // Lines inside the removed band collapse onto its start; lines after it move back by its size.
  auto map = [&](int32_t v) { return v <= key ? v : (v >= key + size ? v - size : key); };
  // Example of map with key 100 and size 50: 80 stays 80, 120 becomes 100 and 170 becomes 120, so
  // a cell at 100-150 collapses and goes, while one at 50-170 becomes 50-120.
  std::vector<CTableCell*> gone;
  for (CTableCell* cell : AllCells(table)) {
    const CRect r = cell->GetRect();
    const int32_t start = map(a.Start(r));
    const int32_t end = map(a.End(r));
    if (end <= start) {
      gone.push_back(cell);
      continue;
    }
    SetCellRect(*cell, a.Make(start, end, a.CrossStart(r), a.CrossEnd(r)), host);
  }
  // Cells are removed only after the resize loop has finished with every cell.
  for (CTableCell* cell : gone) {
    std::unique_ptr<CTableCell> taken = table.RemoveCell(cell);
    if (removed && taken) removed->push_back(std::move(taken));
  }
  table.RebuildIndex();
  // The cell now at the same place, else the one before it along the axis.
  int row = std::max(0, active.x);
  int column = std::max(0, active.y);
  int& moved = a.rows ? row : column;
  // Clamped to the new count. If nothing lies at that place, the previous index is tried, then the
  // table's first cell.
  moved = std::min(moved, a.Count(table) - 1);
  CTableCell* next = table.CellAt(row, column);
  if (!next && moved > 0) {
    --moved;
    next = table.CellAt(row, column);
  }
  if (!next && !table.cells().empty()) next = table.cells().front().get();
  table.activeCell = next;
  table.selectedCells.assign(next ? 1 : 0, next);
  return true;
}

bool IsRegular(const Axis& a, const CTableFrame& table) {
  // A column (row) entry is regular when its cells share their size across the axis and follow
  // each other edge to edge along it.
  const Axis across{!a.rows};
  // For kRows this walks the column entries, whose cells follow by top edge, comparing widths and
  // checking that each top meets the previous bottom.
  for (int i = 0; i < across.Count(table); ++i) {
    const std::vector<CTableCell*>& cells = across.Entry(table, i)->cells;
    for (size_t k = 1; k < cells.size(); ++k) {
      const CRect p = cells[k - 1]->GetRect();
      const CRect r = cells[k]->GetRect();
      if (a.CrossEnd(r) - a.CrossStart(r) != a.CrossEnd(p) - a.CrossStart(p) ||
          a.Start(r) != a.End(p))
        return false;
    }
  }
  return true;
}

bool Equalise(const Axis& a, CTableFrame& table, TextHost* host) {
  if (!IsRegular(a, table)) return false;
  const Axis across{!a.rows};
  const int32_t extent = a.Extent(table);
  for (int i = 0; i < across.Count(table); ++i) {
    // Each entry's extent is split evenly: 1000 over 3 cells gives 0-333, 333-666 and 666-1000.
    const std::vector<CTableCell*> cells = across.Entry(table, i)->cells;
    if (cells.empty()) continue;
    const int32_t each = extent / static_cast<int32_t>(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
      const CRect r = cells[k]->GetRect();
      const int32_t start = each * static_cast<int32_t>(k);
      const int32_t end = k + 1 == cells.size() ? extent : start + each;
      SetCellRect(*cells[k], a.Make(start, end, a.CrossStart(r), a.CrossEnd(r)), host);
    }
  }
  table.RebuildIndex();
  return true;
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlaps(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const CRect& outer, const CRect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

CRect Union(const CRect& a, const CRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

bool ShiftRowsFrom(CTableFrame& table, int row, int32_t delta, TextHost* host) {
  return Shift(kRows, table, row, delta, host);
}
bool ShiftColumnsFrom(CTableFrame& table, int column, int32_t delta, TextHost* host) {
  return Shift(kColumns, table, column, delta, host);
}

bool SetRowHeights(CTableFrame& table, int first, int last, int32_t size, TextHost* host) {
  return SetSizes(kRows, table, first, last, size, host);
}
bool SetColumnWidths(CTableFrame& table, int first, int last, int32_t size, TextHost* host) {
  return SetSizes(kColumns, table, first, last, size, host);
}

bool SplitCellsAlongHorizontalLine(CTableFrame& table, int32_t x0, int32_t y, int32_t x1,
                                   std::vector<CTableCell*>* made, TextHost* host) {
  return SplitAlong(kRows, table, x0, y, x1, made, host);
}
bool SplitCellsAlongVerticalLine(CTableFrame& table, int32_t x, int32_t y0, int32_t y1,
                                 std::vector<CTableCell*>* made, TextHost* host) {
  return SplitAlong(kColumns, table, y0, x, y1, made, host);
}

bool InsertRowAfter(CTableFrame& table, int row, TextHost* host) {
  return InsertAfter(kRows, table, row, host);
}
bool InsertColumnAfter(CTableFrame& table, int column, TextHost* host) {
  return InsertAfter(kColumns, table, column, host);
}
bool InsertRowBefore(CTableFrame& table, int row, TextHost* host) {
  // Rows 0 and 1 both insert after row 0.
  return InsertAfter(kRows, table, std::max(0, row - 1), host);
}
bool InsertColumnBefore(CTableFrame& table, int column, TextHost* host) {
  return InsertAfter(kColumns, table, std::max(0, column - 1), host);
}

bool DeleteRow(CTableFrame& table, int row, TextHost* host,
               std::vector<std::unique_ptr<CTableCell>>* removed) {
  return Delete(kRows, table, row, host, removed);
}
bool DeleteColumn(CTableFrame& table, int column, TextHost* host,
                  std::vector<std::unique_ptr<CTableCell>>* removed) {
  return Delete(kColumns, table, column, host, removed);
}

bool MergeCells(CTableFrame& table, TextHost* host,
                std::vector<std::unique_ptr<CTableCell>>* removed) {
  if (table.selectedCells.size() < 2) return false;
  // Any cell overlapping the union must lie wholly inside it; a cell failing that refuses the
  // merge before anything is removed.
  CRect merged = table.selectedCells.front()->GetRect();
  for (const CTableCell* cell : table.selectedCells) merged = Union(merged, cell->GetRect());
  CTableCell* first = nullptr;
  std::vector<CTableCell*> inside;
  for (CTableCell* cell : AllCells(table)) {
    const CRect r = cell->GetRect();
    if (!Overlaps(merged, r)) continue;
    if (!Contains(merged, r)) return false;  // the union would cut this cell
    inside.push_back(cell);
    // The top-most, then left-most cell inside keeps its place whether or not it was selected, and
    // unselected cells lying inside the union are merged too.
    if (!first || r.top < first->GetTop() ||
        (r.top == first->GetTop() && r.left < first->GetLeft()))
      first = cell;
  }
  if (!first) return false;
  for (CTableCell* cell : inside) {
    if (cell == first) continue;
    std::unique_ptr<CTableCell> taken = table.RemoveCell(cell);
    if (removed && taken) removed->push_back(std::move(taken));
  }
  SetCellRect(*first, merged, host);
  table.RebuildIndex();
  table.activeCell = first;
  table.selectedCells.assign(1, first);
  return true;
}

CSize SplitCellLimits(const CTableCell& cell) {
  const CRect r = cell.GetRect();
  // The width-based count comes first and the height-based one second. A cell 200 wide with a
  // least width of 60 allows 3, and a count is never below 1.
  return {std::max(1, r.Width() / MinimalCellWidth(cell)), std::max(1, r.Height() / kMinCellSize)};
}

bool SplitCell(CTableFrame& table, CTableCell& cell, int rows, int columns, TextHost* host) {
  if (rows < 1 || columns < 1 || cell.table() != &table) return false;
  const CRect r = cell.GetRect();
  if (r.Height() < kMinCellSize * rows || r.Width() < kMinCellSize * columns) return false;
  // Pieces take the floor size and the last piece takes the remainder: a height of 100 in 3 rows
  // cuts at 33 and 66, giving 33, 33 and 34.
  const int32_t height = r.Height() / rows;
  const int32_t width = r.Width() / columns;
  // Each row cut after the first splits the latest lower piece, the only cell crossing that line
  // within the cell's span; the column cuts then split every row piece.
  for (int k = 1; k < rows; ++k)
    Cut(kRows, table, r.left, r.top + k * height, r.right, nullptr, host);
  // Cut skips a column cut that would leave a part narrower than its least width, leaving that
  // piece whole while this call still answers true.
  for (int k = 1; k < columns; ++k)
    Cut(kColumns, table, r.top, r.left + k * width, r.bottom, nullptr, host);
  table.RebuildIndex();
  return true;
}

bool ColumnsAreRegular(const CTableFrame& table) { return IsRegular(kRows, table); }
bool RowsAreRegular(const CTableFrame& table) { return IsRegular(kColumns, table); }

bool EqualRowHeights(CTableFrame& table, TextHost* host) { return Equalise(kRows, table, host); }
bool EqualColumnWidths(CTableFrame& table, TextHost* host) {
  return Equalise(kColumns, table, host);
}

void SelectCellsInRectangle(CTableFrame& table, const CTableCell& from, const CTableCell& to) {
  const CRect band = Union(from.GetRect(), to.GetRect());
  std::vector<CTableCell*> chosen;
  CTableCell* active = table.ActiveCell();
  // The active cell leads the selection: the commands that act on "the first selected cell" mean
  // the one the user started from.
  if (active && Overlaps(band, active->GetRect())) chosen.push_back(active);
  // The active cell is skipped here, since it was either added first or lies outside the band.
  for (int i = 0; i < table.RowCount(); ++i) {
    for (CTableCell* cell : table.RowAt(i)->cells) {
      if (cell != active && Overlaps(band, cell->GetRect())) chosen.push_back(cell);
    }
  }
  table.selectedCells = std::move(chosen);
}

}  // namespace vantre
