// A table: a page object tiled by free rectangular cells. Rows and columns are derived indexes (the
// cells sharing a top edge, the cells sharing a left edge), so merged cells are just larger
// rectangles. Cell rectangles are relative to the table's top-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/filled_obj.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_rc.h"

namespace vantre {

class TextHost;

// Cells whose right or bottom edge reaches this are left out of the table's extent.
constexpr int32_t kFarCellEdge = 30000;

// The narrowest `cell` may become: its widest unbreakable piece of text plus its side margins, and
// never below kMinCellSize.
int32_t MinimalCellWidth(const CTableCell& cell);

class CTableFrame : public CFilledObj {
  VANTRE_DECLARE_CLASS(CTableFrame)

 public:
  // An empty table, as loading makes it.
  CTableFrame();
  // A grid of `rowCount` x `columnCount` cells over (left, top, right, bottom); cell sizes are the
  // integer quotients, the remainder dropped.
  CTableFrame(const CRect& rect, int rowCount, int columnCount);
  ~CTableFrame() override;

  // Always written as schema 2003; schemas 2000-2002 are read with the fields they lack at their
  // defaults. Reading checks the cells and rebuilds the index.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;
  void Draw(PaintContext& pc) const override;
  int32_t GetTableNumber() const override { return tableNumber; }
  void SetTableNumber(int32_t number) override { tableNumber = static_cast<int16_t>(number); }

  // --- Cells and index ------------------------------------------------------------------------
  // Takes `cell` and enters it into the rows and the columns.
  CTableCell* AddCell(std::unique_ptr<CTableCell> cell);
  // Enter a cell already owned by the table into the row (column) keyed at its top (left).
  void AddCellToRows(CTableCell* cell);
  void AddCellToColumns(CTableCell* cell);
  // Takes `cell` out of the table and its index and hands it over (null when the table does not
  // hold it). The active cell and the selection let go of it.
  std::unique_ptr<CTableCell> RemoveCell(CTableCell* cell);
  // Builds the columns from the rows, then the rows from the columns, and sets the table's size
  // from the largest cell edges (cells at kFarCellEdge or beyond left out).
  void RebuildIndex();
  const std::vector<std::unique_ptr<CTableCell>>& cells() const { return cells_; }
  // Changes whenever a cell enters the table or its index is rebuilt, so that whoever derived
  // something from the cells' positions (the recalculation graph) knows to derive it again. Stamps
  // are unique in the process: a table made at the address of a deleted one never repeats one.
  uint64_t structure_stamp() const { return structure_stamp_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  CTableRC* RowAt(int index) const;
  CTableRC* ColumnAt(int index) const;
  CTableRC* LastRow() const { return rows_.empty() ? nullptr : rows_.back().get(); }
  CTableRC* LastColumn() const { return columns_.empty() ? nullptr : columns_.back().get(); }

  // --- Geometry (table-relative) ----------------------------------------------------------------
  int RowIndexAt(int32_t y) const;
  int ColumnIndexAt(int32_t x) const;
  int32_t RowHeight(int index) const;
  int32_t ColumnWidth(int index) const;
  // The cell whose top-left corner is at row `row` and column `column`, else null.
  CTableCell* CellAt(int row, int column) const;
  // The first cell, in row order, holding the point (right and bottom edges exclusive).
  CTableCell* CellAtPoint(int32_t x, int32_t y) const;
  // (row, column) of `cell`, -1 where not found; through its references or by searching.
  CPoint CellPosition(const CTableCell* cell, bool useReferences) const;
  int CellsCrossingVerticalLine(int32_t x, int32_t y0, int32_t y1,
                                std::vector<CTableCell*>& out) const;
  int CellsCrossingHorizontalLine(int32_t y, int32_t x0, int32_t x1,
                                  std::vector<CTableCell*>& out) const;
  // Smallest and largest (row, column) over the selected cells; (-1, -1) without a selection.
  CPoint SelectionTopLeft() const;
  CPoint SelectionBottomRight() const;

  // tableName, or "Tab<number>".
  std::string TableName() const;
  CTableCell* ActiveCell() const { return activeCell; }
  CTableCell* FirstSelectedCell() const {
    return selectedCells.empty() ? nullptr : selectedCells.front();
  }

  // Dragging the table's frame: the width change goes to the cells on the right edge, the height
  // change to those on the bottom edge, shrinking no cell below its minimum; then layout of the
  // changed cells (when `host` is given) and the index.
  void ResizeTo(TextHost* host, int32_t width, int32_t height);
  // Lays out every cell's text.
  void LayoutCells(TextHost& host);

  // A click on a check box or radio cell at `point` (table-relative): toggles it (clearing the
  // other radio cells of its group first). Answers whether the click hit a control.
  bool ClickControl(CTableCell* cell, CPoint point);
  // A click (page units) on a check box or radio cell toggles it and repaints the table.
  bool OnLButtonDown(ObjectView* view, unsigned flags, CPoint point) override;

  // --- Fields ---------------------------------------------------------------------------------
  int32_t pencilMode = 0;
  int16_t tableNumber = 0;
  std::vector<CTableCell*> selectedCells;
  CTableCell* activeCell = nullptr;
  std::array<int32_t, 4> borderVisible{1, 1, 1, 1};  // left, top, right, bottom
  int32_t autoFormat = -1;
  int32_t borderStyle = 100;
  int32_t borderColour = 0;
  int32_t borderWidth = 2;
  std::string tableName;
  int32_t DefaultCellWidth = 200;
  int32_t DefaultCellHeight = 80;
  int32_t DefaultCellAlignment = 1;
  int32_t VisibleAllCellLine = 1;

 private:
  // Rejects cells whose rectangles cannot belong to a table: inverted, negative or absurdly far.
  static void CheckLoadedCell(const CTableCell& cell);

  static uint64_t NextStructureStamp();

  std::vector<std::unique_ptr<CTableCell>> cells_;
  uint64_t structure_stamp_ = NextStructureStamp();
  std::vector<std::unique_ptr<CTableRC>> rows_;
  std::vector<std::unique_ptr<CTableRC>> columns_;
};

}  // namespace vantre
