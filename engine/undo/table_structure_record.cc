#include "engine/undo/table_structure_record.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/ui_services.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"
#include "engine/undo/object_presence.h"
#include "engine/undo/undo_view.h"

namespace vantre {

// Snapshots a table's cells: which cells it has, in order, with their rectangles, plus the active
// and selected cells. Execute removes the cells missing from the snapshot and hands them to the
// opposite record. It re-adds the cells this record kept, resets every rectangle and reflows
// resized cells. Then it rebuilds the index and recalculates formulas.
TableStructureRecord::TableStructureRecord(CTableFrame& table) : table_(&table) {
  AddObject(&table);
  layout_.reserve(table.cells().size());
  // layout_ follows the order of the table's cells, because IsEmpty compares the two element by
  // element.
  for (const auto& cell : table.cells()) layout_.push_back({cell.get(), cell->GetRect()});
  active_ = table.activeCell;
  selected_ = table.selectedCells;
}

TableStructureRecord::~TableStructureRecord() = default;

void TableStructureRecord::KeepRemoved(std::vector<std::unique_ptr<CTableCell>> cells) {
  // kept_ holds cells removed when the opposite change was executed, and gives them back when this
  // record runs.
  for (auto& cell : cells) kept_.push_back(std::move(cell));
}

bool TableStructureRecord::IsEmpty() const {
  const auto& cells = table_->cells();
  // A different count, a different cell or a different rectangle at any position makes the record
  // non-empty.
  if (cells.size() != layout_.size()) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].get() != layout_[i].cell || cells[i]->GetRect() != layout_[i].rect) return false;
  }
  return true;
}

bool TableStructureRecord::Live(UndoView& view) const {
  // The table may lie on a page or be carried inline by the body text.
  return SheetHoldsObject(view.Sheet(), table_) || SheetCarriesObject(view.Sheet(), table_);
}

bool TableStructureRecord::Prepare(UndoView& view) {
  if (!Live(view)) return false;
  if (CTablePage* page = table_->TopLevel()->page()) view.SetCurrentPage(page);
  return true;
}

bool TableStructureRecord::Execute(UndoManager& manager, UndoView& view, int mode) {
  if (!Live(view)) return false;
  // The opposite record is made before any change, so it snapshots the present layout.
  auto opposite = std::make_unique<TableStructureRecord>(*table_);
  table_->Invalidate(&view);
  std::unordered_set<const CTableCell*> wanted;
  for (const Placed& p : layout_) wanted.insert(p.cell);
  std::vector<CTableCell*> leaving;
  for (const auto& cell : table_->cells()) {
    // The cells to remove are collected first, because RemoveCell changes the list being walked.
    if (!wanted.count(cell.get())) leaving.push_back(cell.get());
  }
  std::vector<std::unique_ptr<CTableCell>> taken;
  for (CTableCell* cell : leaving) {
    if (auto owned = table_->RemoveCell(cell)) taken.push_back(std::move(owned));
  }
  // Re-added cells get their rectangles in the loop below, since layout_ lists them.
  for (auto& cell : kept_) table_->AddCell(std::move(cell));
  kept_.clear();
  opposite->KeepRemoved(std::move(taken));
  TextHost* host = view.LayoutHost();
  for (const Placed& p : layout_) {
    const CRect now = p.cell->GetRect();
    p.cell->SetRectRaw(p.rect.left, p.rect.top, p.rect.right, p.rect.bottom);
    // Cells are reflowed only when their size changed, not when they only moved, and only when
    // there is a layout host.
    if (host && (now.Width() != p.rect.Width() || now.Height() != p.rect.Height()))
      p.cell->ReflowFrom(*host, 0, false);
  }
  // The index is rebuilt after the cells and rectangles are settled, before formulas read them
  // again.
  table_->RebuildIndex();
  // Formulas name cells by place: whatever they read now is read again.
  RecalculationOf(view.Document()).RecalculateAll(Ui(), host);
  table_->activeCell = active_;
  table_->selectedCells = selected_;
  table_->Invalidate(&view);
  if (table_->round_type() != 0 && table_->page()) view.RelayoutText(table_->page());
  view.SetModified();
  manager.Push(mode, std::move(opposite));
  // Only a table without a parent is selected.
  if (!table_->GetParent()) view.Select(table_, false);
  return true;
}

}  // namespace vantre
