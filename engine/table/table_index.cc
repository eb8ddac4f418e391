// The derived row and column indexes of a table and the geometry queries built on them.
#include <algorithm>
#include <atomic>

#include "engine/table/table_frame.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/text_host.h"

namespace vantre {

namespace {

// Enters `cell` into the entry of `entries` keyed at `key` (creating it in key order), ordered
// among its cells by `order`. Answers the entry.
template <typename KeyFn, typename OrderFn>
CTableRC* EnterCell(std::vector<std::unique_ptr<CTableRC>>& entries, CTableCell* cell, KeyFn key,
                    OrderFn order) {
  // Entries stay sorted by key (top for rows, left for columns), so a binary search finds the
  // entry or the place to insert a new one.
  const int32_t k = key(*cell);
  auto at =
      std::lower_bound(entries.begin(), entries.end(), k,
                       [&](const std::unique_ptr<CTableRC>& e, int32_t v) { return key(*e) < v; });
  if (at == entries.end() || key(**at) != k) {
    auto entry = std::make_unique<CTableRC>();
    // A new entry starts as a point at the cell's corner. Its cells list is empty, so the union
    // below starts from the cell's rectangle rather than from that point.
    entry->SetRectRaw(cell->GetLeft(), cell->GetTop(), cell->GetLeft(), cell->GetTop());
    at = entries.insert(at, std::move(entry));
  }
  CTableRC& entry = **at;
  const int32_t o = order(*cell);
  // upper_bound places the cell after any cell with an equal order key, so ties keep their arrival
  // order. In a row with cells at lefts 0 and 200, a cell at left 100 goes between them.
  auto place = std::upper_bound(entry.cells.begin(), entry.cells.end(), o,
                                [&](int32_t v, const CTableCell* c) { return v < order(*c); });
  const CRect r = cell->GetRect();
  // The entry's rectangle is kept as the union of its cells' rectangles.
  CRect u = entry.cells.empty() ? r : entry.GetRect();
  u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
       std::max(u.bottom, r.bottom)};
  entry.SetRectRaw(u.left, u.top, u.right, u.bottom);
  entry.cells.insert(place, cell);
  return &entry;
}

// The narrowest the cell's text can be poured: its widest single character (0.1 mm), from the
// character widths of the last layout.
int32_t MinimalTextWidth(const CTableCell& cell) {
  int64_t widest = 0;
  for (const auto& row : cell.rows()) {
    for (const auto& run : row->runs()) {
      // Each run's byte length halved counts its characters, and its width is divided among them
      // rounding up. For example, a run 95 wide holding 4 characters gives (95 + 3) / 4 = 24.
      const int64_t units = static_cast<int64_t>(run->ByteLength() / 2);
      if (units > 0)
        widest = std::max<int64_t>(widest, (int64_t{run->GetRect().Width()} + units - 1) / units);
    }
  }
  // The result is capped at kFarCellEdge.
  return static_cast<int32_t>(std::min<int64_t>(widest, kFarCellEdge));
}

// Rows are keyed by top and ordered by left; columns use the same two functions swapped.
int32_t TopOf(const CBasicObj& o) { return o.GetTop(); }
int32_t LeftOf(const CBasicObj& o) { return o.GetLeft(); }

// The index of the last entry whose key is <= v, or -1 when v lies outside [0, extent].
int IndexAt(const std::vector<std::unique_ptr<CTableRC>>& entries, int32_t v, int32_t extent,
            bool rows) {
  // A v equal to the extent still maps to the last entry. With rows at tops 0, 80 and 160 and a
  // height of 240, y = 100 gives 1 and y = 240 gives 2.
  if (v < 0 || v > extent || entries.empty()) return -1;
  auto key = [rows](const CTableRC& e) { return rows ? e.GetTop() : e.GetLeft(); };
  auto after =
      std::upper_bound(entries.begin(), entries.end(), v,
                       [&](int32_t x, const std::unique_ptr<CTableRC>& e) { return x < key(*e); });
  return static_cast<int>(after - entries.begin()) - 1;
}

int32_t SizeAt(const std::vector<std::unique_ptr<CTableRC>>& entries, int i, bool rows) {
  if (i < 0 || i >= static_cast<int>(entries.size())) return 0;
  const CRect r = entries[static_cast<size_t>(i)]->GetRect();
  // The last entry has no next key, so its own union rectangle gives its size. Every other size is
  // the distance to the next key: tops 0, 80 and 160 make RowHeight(0) equal 80.
  if (i + 1 == static_cast<int>(entries.size())) return rows ? r.Height() : r.Width();
  const CRect next = entries[static_cast<size_t>(i) + 1]->GetRect();
  return rows ? next.top - r.top : next.left - r.left;
}

CTableRC* EntryAt(const std::vector<std::unique_ptr<CTableRC>>& entries, int i) {
  return i >= 0 && i < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(i)].get()
                                                        : nullptr;
}

}  // namespace

int32_t MinimalCellWidth(const CTableCell& cell) {
  const CRect m = cell.GetInnerMargins();
  // For example, inner margins of 10 and 10 with a widest character of 24 give 44, unless
  // kMinCellSize is larger.
  return std::max(kMinCellSize, MinimalTextWidth(cell) + m.left + m.right);
}

std::unique_ptr<CTableCell> CTableFrame::RemoveCell(CTableCell* cell) {
  auto owned =
      std::find_if(cells_.begin(), cells_.end(),
                   [cell](const std::unique_ptr<CTableCell>& c) { return c.get() == cell; });
  // A cell the table does not own answers null and leaves the index untouched.
  if (owned == cells_.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*owned);
  cells_.erase(owned);
  for (auto* entries : {&rows_, &columns_}) {
    for (const auto& entry : *entries) std::erase(entry->cells, cell);
    // Entries left empty are dropped, which shifts the indexes of every later row or column.
    std::erase_if(*entries, [](const std::unique_ptr<CTableRC>& e) { return e->cells.empty(); });
  }
  std::erase(selectedCells, cell);
  if (activeCell == cell) activeCell = nullptr;
  // The detached cell drops its row, column and parent so that nothing in it points back into this
  // table.
  taken->row = nullptr;
  taken->column = nullptr;
  taken->SetParent(nullptr);
  structure_stamp_ = NextStructureStamp();
  return taken;
}

CTableCell* CTableFrame::AddCell(std::unique_ptr<CTableCell> cell) {
  CTableCell* added = cell.get();
  // The cell enters the rows and the columns, but the table's own rectangle stays as it is; only
  // RebuildIndex resizes it.
  added->SetParent(this);
  cells_.push_back(std::move(cell));
  AddCellToRows(added);
  AddCellToColumns(added);
  return added;
}

uint64_t CTableFrame::NextStructureStamp() {
  // A process-wide counter starting at 1. Relaxed ordering suffices because only the uniqueness of
  // each value matters.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void CTableFrame::AddCellToRows(CTableCell* cell) {
  structure_stamp_ = NextStructureStamp();
  cell->row = EnterCell(rows_, cell, TopOf, LeftOf);
}

void CTableFrame::AddCellToColumns(CTableCell* cell) {
  structure_stamp_ = NextStructureStamp();
  cell->column = EnterCell(columns_, cell, LeftOf, TopOf);
}

void CTableFrame::RebuildIndex() {
  structure_stamp_ = NextStructureStamp();
  // Row keys can be stale after cells moved. Rebuilding the columns from the rows, and then the
  // rows from the columns, rekeys every cell by its current edges.
  columns_.clear();
  // Cells enter their columns top first, so each one goes to the end of its column: after a sort
  // moved rows, the old rows' order would make every entry an insertion in the middle. The sort is
  // stable, so cells with the same top keep the order the rows give them.
  std::vector<CTableCell*> byTop;
  for (const auto& rc : rows_) byTop.insert(byTop.end(), rc->cells.begin(), rc->cells.end());
  std::stable_sort(byTop.begin(), byTop.end(), [](const CTableCell* a, const CTableCell* b) {
    return a->GetTop() < b->GetTop();
  });
  for (CTableCell* cell : byTop) {
    // Every cell is set again as a child of this table while it is re-entered.
    cell->SetParent(this);
    AddCellToColumns(cell);
  }
  // Cells not reached through a row (a row entry lost its cell list) still belong to the table.
  if (rows_.empty()) {
    for (const auto& cell : cells_) {
      cell->SetParent(this);
      AddCellToColumns(cell.get());
    }
  }
  rows_.clear();
  // Columns are visited left to right and each column top to bottom, so each row receives its
  // cells in left order, always at its end.
  for (const auto& rc : columns_) {
    for (CTableCell* cell : rc->cells) AddCellToRows(cell);
  }
  int32_t width = 0, height = 0;
  // For example, cells ending at 600 and at 30000 give a width of 600, because the far cell is
  // skipped.
  for (const auto& cell : cells_) {
    const CRect r = cell->GetRect();
    if (r.right < kFarCellEdge) width = std::max(width, r.right);
    if (r.bottom < kFarCellEdge) height = std::max(height, r.bottom);
  }
  // Only the size changes; the table keeps its top-left corner.
  SetRectRaw(rect_.left, rect_.top, rect_.left + width, rect_.top + height);
}

CTableRC* CTableFrame::RowAt(int index) const { return EntryAt(rows_, index); }
CTableRC* CTableFrame::ColumnAt(int index) const { return EntryAt(columns_, index); }

// The extent is the table's current height, so a y below the bottom answers -1.
int CTableFrame::RowIndexAt(int32_t y) const { return IndexAt(rows_, y, GetRect().Height(), true); }
int CTableFrame::ColumnIndexAt(int32_t x) const {
  return IndexAt(columns_, x, GetRect().Width(), false);
}
int32_t CTableFrame::RowHeight(int index) const { return SizeAt(rows_, index, true); }
int32_t CTableFrame::ColumnWidth(int index) const { return SizeAt(columns_, index, false); }

CTableCell* CTableFrame::CellAt(int row, int column) const {
  const CTableRC* r = RowAt(row);
  const CTableRC* c = ColumnAt(column);
  if (!r || !c) return nullptr;
  // Cells of a row are ordered by left edge: the one at the column's key is the candidate.
  const int32_t left = c->GetLeft();
  auto at = std::lower_bound(r->cells.begin(), r->cells.end(), left,
                             [](const CTableCell* cell, int32_t v) { return cell->GetLeft() < v; });
  return at != r->cells.end() && (*at)->GetLeft() == left ? *at : nullptr;
}

CTableCell* CTableFrame::CellAtPoint(int32_t x, int32_t y) const {
  for (const auto& rc : rows_) {
    // Rows are sorted by top, so no row starting below y can hold the point. Earlier rows are
    // still scanned in full, because a tall cell there may reach down to y.
    if (rc->GetTop() > y) break;
    for (CTableCell* cell : rc->cells) {
      const CRect r = cell->GetRect();
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return cell;
    }
  }
  return nullptr;
}

CPoint CTableFrame::CellPosition(const CTableCell* cell, bool useReferences) const {
  // x holds the row index and y the column index. useReferences compares the cell's stored row and
  // column pointers; otherwise each list is searched for the cell.
  CPoint position{-1, -1};
  if (!cell) return position;
  for (int i = 0; i < RowCount(); ++i) {
    const CTableRC* r = rows_[static_cast<size_t>(i)].get();
    if (useReferences ? r == cell->row
                      : std::find(r->cells.begin(), r->cells.end(), cell) != r->cells.end()) {
      position.x = i;
      break;
    }
  }
  for (int i = 0; i < ColumnCount(); ++i) {
    const CTableRC* c = columns_[static_cast<size_t>(i)].get();
    if (useReferences ? c == cell->column
                      : std::find(c->cells.begin(), c->cells.end(), cell) != c->cells.end()) {
      position.y = i;
      break;
    }
  }
  return position;
}

int CTableFrame::CellsCrossingVerticalLine(int32_t x, int32_t y0, int32_t y1,
                                           std::vector<CTableCell*>& out) const {
  const int32_t height = GetRect().Height();
  // The span is clamped to [0, height - 1] before it is turned into row indexes.
  const int first = RowIndexAt(std::max(0, std::min(y0, y1)));
  const int last = RowIndexAt(std::min(height - 1, std::max(y0, y1)));
  int count = 0;
  if (first < 0 || last < 0) return 0;
  for (int i = first; i <= last; ++i) {
    // At most one cell per row counts: the first one with left < x <= right. A line at x = 200
    // between cells 0-200 and 200-400 picks the left cell.
    for (CTableCell* cell : rows_[static_cast<size_t>(i)]->cells) {
      if (cell->GetLeft() < x && x <= cell->GetRight()) {
        out.push_back(cell);
        ++count;
        break;
      }
    }
  }
  return count;
}

int CTableFrame::CellsCrossingHorizontalLine(int32_t y, int32_t x0, int32_t x1,
                                             std::vector<CTableCell*>& out) const {
  const int32_t width = GetRect().Width();
  const int first = ColumnIndexAt(std::max(0, std::min(x0, x1)));
  const int last = ColumnIndexAt(std::min(width - 1, std::max(x0, x1)));
  int count = 0;
  if (first < 0 || last < 0) return 0;
  for (int i = first; i <= last; ++i) {
    for (CTableCell* cell : columns_[static_cast<size_t>(i)]->cells) {
      // The same rule for columns: top < y <= bottom, and the first such cell in the column
      // counts.
      if (cell->GetTop() < y && y <= cell->GetBottom()) {
        out.push_back(cell);
        ++count;
        break;
      }
    }
  }
  return count;
}

CPoint CTableFrame::SelectionTopLeft() const {
  CPoint best{-1, -1};
  for (const CTableCell* cell : selectedCells) {
    const CPoint p = CellPosition(cell, true);
    // A negative best marks a value not yet set; each coordinate is compared on its own, so the
    // corner may come from two different cells.
    if (best.x < 0 || p.x < best.x) best.x = p.x;
    if (best.y < 0 || p.y < best.y) best.y = p.y;
  }
  return best;
}

CPoint CTableFrame::SelectionBottomRight() const {
  CPoint best{-1, -1};
  for (const CTableCell* cell : selectedCells) {
    const CPoint p = CellPosition(cell, true);
    // Starting at -1, the maxima leave (-1, -1) when nothing is selected.
    best.x = std::max(best.x, p.x);
    best.y = std::max(best.y, p.y);
  }
  return best;
}

void CTableFrame::LayoutCells(TextHost& host) {
  for (const auto& cell : cells_) cell->ReflowFrom(host, 0, false);
}

void CTableFrame::ResizeTo(TextHost* host, int32_t width, int32_t height) {
  const CRect old = GetRect();
  std::vector<CTableCell*> changed;
  if (int32_t dx = width - old.Width(); dx != 0) {
    std::vector<CTableCell*> edge;
    // Probing at x = width - 1 catches the cells whose right edge is at or beyond that line, which
    // are the cells on the right edge.
    CellsCrossingVerticalLine(old.Width() - 1, 0, old.Height() - 1, edge);
    if (dx < 0) {
      // Shrinking stops at the tightest edge cell. Asking -50 from cells 120 and 100 wide with
      // minima 90 and 80 gives limits of -30 and -20, so dx becomes -20. A cell already below its
      // minimum makes the limit 0 and blocks the shrink.
      for (const CTableCell* cell : edge)
        dx = std::max(dx, std::min(0, MinimalCellWidth(*cell) - cell->GetRect().Width()));
    }
    for (CTableCell* cell : edge) {
      // Only right edges move, so all of the change lands in the edge cells.
      cell->SetRectRaw(cell->GetLeft(), cell->GetTop(), cell->GetRight() + dx, cell->GetBottom());
    }
    changed.insert(changed.end(), edge.begin(), edge.end());
  }
  if (int32_t dy = height - old.Height(); dy != 0) {
    std::vector<CTableCell*> edge;
    CellsCrossingHorizontalLine(old.Height() - 1, 0, old.Width() - 1, edge);
    if (dy < 0) {
      for (const CTableCell* cell : edge)
        dy = std::max(dy, std::min(0, kMinCellSize - cell->GetRect().Height()));
    }
    for (CTableCell* cell : edge) {
      cell->SetRectRaw(cell->GetLeft(), cell->GetTop(), cell->GetRight(), cell->GetBottom() + dy);
    }
    changed.insert(changed.end(), edge.begin(), edge.end());
  }
  if (host) {
    for (CTableCell* cell : changed) cell->ReflowFrom(*host, 0, false);
  }
  // The rebuilt size comes from the moved cells, so when shrinking was limited the table ends
  // larger than requested.
  RebuildIndex();
}

bool CTableFrame::ClickControl(CTableCell* cell, CPoint point) {
  if (!cell || cell->GetLock() != 0) return false;
  // The point is made cell-relative for the control-square test.
  if (!cell->InControlSquare({point.x - cell->GetLeft(), point.y - cell->GetTop()})) return false;
  if (cell->controlKind == kCellRadioButton) {
    for (const auto& other : cells_) {
      // The clicked radio cell is cleared along with its group and then toggled to 1, so clicking
      // a radio cell always leaves it checked.
      if (other->controlKind == kCellRadioButton && other->radioGroup == cell->radioGroup) {
        other->checkState = 0;
      }
    }
  }
  cell->checkState = cell->checkState ? 0 : 1;
  return true;
}

bool CTableFrame::OnLButtonDown(ObjectView* view, unsigned /*flags*/, CPoint point) {
  // Page units are made table-relative before the cell lookup.
  const CPoint at{point.x - GetLeft(), point.y - GetTop()};
  if (!ClickControl(CellAtPoint(at.x, at.y), at)) return false;
  if (view) Invalidate(view);
  return true;
}

}  // namespace vantre
