// Sorting a table ("排序") and filling the selected cells along their row or column (automatic,
// repeat, arithmetic, geometric). Each is one undo step holding the table as it was; locked cells
// keep their content.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/formula/cell_attrib.h"
#include "engine/formula/numeric_text.h"
#include "engine/model/named_cells.h"
#include "engine/model/recalculation.h"
#include "engine/table/cell_fill.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_messages.h"
#include "engine/table/table_sort.h"
#include "engine/undo/object_snapshot_record.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/table_target.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

namespace msg = table_messages;

// Pushes the whole table as a new undo action. Each caller pushes it after every check has passed
// and before the first cell changes, so one undo brings back every cell, including cells a sort
// has moved.
void PushTableSnapshot(SheetController& v, CTableFrame& table) {
  v.Undo().Push(UndoManager::kPushNewAction,
                std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{&table}));
}

// "按列(3)": a line named by its number.
std::string LineName(const char* kind, int index) {
  // The shown number is one more than index, so the line at index 0 is numbered 1.
  return std::string(kind) + "(" + std::to_string(index + 1) + ")";
}

// Fills in the sort dialog's starting values: whether row 0 is a title row, a name for each column
// and row, and the first sort key.
SortChoice SortPresets(const CTableFrame& table) {
  SortChoice choice;
  // A first row holding anything but numbers is taken for a title row.
  for (int c = 0; c < table.ColumnCount(); ++c) {
    const CTableCell* cell = table.CellAt(0, c);
    if (cell && !IsNumericText(cell->GetText())) choice.title_row = true;
  }
  for (int c = 0; c < table.ColumnCount(); ++c) {
    const CTableCell* cell = table.CellAt(0, c);
    const std::string title = cell ? cell->GetText() : std::string();
    // A column takes its title only when row 0 is a title row and that cell's text is not empty.
    // For example, an empty title in column 0 gives LineName(kByColumn, 0), which is numbered 1.
    choice.column_names.push_back(choice.title_row && !title.empty() ? title
                                                                     : LineName(msg::kByColumn, c));
  }
  for (int r = 0; r < table.RowCount(); ++r) choice.row_names.push_back(LineName(msg::kByRow, r));
  // The first key starts at the y of the active cell's CellPosition, or 0 when no cell is active.
  choice.keys[0] = table.activeCell ? table.CellPosition(table.activeCell, false).y : 0;
  return choice;
}

void Sort(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  // Any protection mode blocks sorting. Fill, by contrast, is blocked only by mode 1.
  if (!table || v.ProtectMode() != 0) return;
  SortChoice choice = SortPresets(*table);
  if (!Ui().AskSort(choice)) return;
  // The check comes after the dialog, so on an irregular table the user answers the dialog and
  // then gets only the message, with no undo step pushed.
  if (!IsRegularTable(*table)) {
    Ui().ShowMessage(msg::kIrregularSort, MessageIcon::Information);
    return;
  }
  SortOptions options;
  options.keys = choice.keys;
  options.descending = choice.descending;
  options.title_row = choice.title_row;
  options.case_sensitive = choice.case_sensitive;
  options.numeric = choice.numeric;
  options.by_columns = choice.by_columns;
  PushTableSnapshot(v, *table);
  SortTable(*table, options);
  // The sort moved cell contents, so the document's recalculation is marked out of date before the
  // table is repainted.
  RecalculationOf(v.Document()).Invalidate();
  table->Invalidate(&v);
  v.SetModified();
}

// The selected cells in order along their one row or column; none when they lie in neither.
std::vector<CTableCell*> FillLine(const CTableFrame& table) {
  // Fewer than two selected cells never form a line.
  std::vector<CTableCell*> cells = TargetCells(table);
  if (cells.size() < 2) return {};
  const bool sameTop = std::all_of(cells.begin(), cells.end(), [&](const CTableCell* c) {
    return c->GetRect().top == cells.front()->GetRect().top;
  });
  const bool sameLeft = std::all_of(cells.begin(), cells.end(), [&](const CTableCell* c) {
    return c->GetRect().left == cells.front()->GetRect().left;
  });
  if (!sameTop && !sameLeft) return {};
  // Cells on one row are ordered by left, and cells on one column by top. For example, lefts 50,
  // 0, 100 on one row become 0, 50, 100. stable_sort keeps the selection order among equal keys.
  std::stable_sort(cells.begin(), cells.end(), [&](const CTableCell* a, const CTableCell* b) {
    return sameTop ? a->GetRect().left < b->GetRect().left : a->GetRect().top < b->GetRect().top;
  });
  return cells;
}

// Any id not listed, kFillAutomatic included, maps to automatic filling.
FillKind KindOf(int id) {
  switch (id) {
    case cmd::kFillRepeat: return FillKind::kRepeat;
    case cmd::kFillArithmetic: return FillKind::kArithmetic;
    case cmd::kFillGeometric: return FillKind::kGeometric;
    default: return FillKind::kAutomatic;
  }
}

// The first cell in the line is only a source: the loop starts at 1. An empty result from
// FillTexts stops the command before any undo step is pushed.
void Fill(SheetController& v, int id) {
  CTableFrame* table = CurrentTable(v);
  if (!table || v.ProtectMode() == 1) return;
  const std::vector<CTableCell*> cells = FillLine(*table);
  if (cells.empty()) return;
  std::vector<std::string> texts;
  for (const CTableCell* cell : cells) texts.push_back(cell->GetText());
  const auto filled = FillTexts(KindOf(id), texts);
  if (!filled) return;
  PushTableSnapshot(v, *table);
  std::vector<CTableCell*> changed;
  for (size_t i = 1; i < cells.size(); ++i) {
    CTableCell* cell = cells[i];
    if (cell->GetLock() != 0 || (v.ProtectMode() == 2 && !cell->Formula.empty())) continue;
    // A cell that already shows the filled text and holds no formula is neither rewritten nor
    // reported as changed.
    if (cell->GetText() == (*filled)[i] && cell->Formula.empty()) continue;
    EnterCellValue(*cell, (*filled)[i]);
    changed.push_back(cell);
  }
  CellsChangedByCommand(v, *table, changed);
}

// Enabled when a table is current, protection is not mode 1, and the selection forms a line. The
// second field is always false.
CommandState FillState(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  return {table && v.ProtectMode() != 1 && !FillLine(*table).empty(), false};
}

}  // namespace

// Returns false when it does nothing (no table, the active cell is being edited, or no target
// cells). It returns true otherwise, even under protection mode 1, where nothing changes.
bool ClearSelectedCells(SheetController& v) {
  CTableFrame* table = CurrentTable(v);
  if (!table || ActiveCellEdited(v, *table) || TargetCells(*table).empty()) return false;
  if (v.ProtectMode() == 1) return true;
  std::vector<CTableCell*> cleared;
  for (CTableCell* cell : TargetCells(*table)) {
    if (cell->GetLock() != 0 || (v.ProtectMode() == 2 && !cell->Formula.empty())) continue;
    if (cell->GetText().empty() && cell->Formula.empty()) continue;
    cleared.push_back(cell);
  }
  // When every target cell is locked, protected or already empty, no undo step is pushed.
  if (cleared.empty()) return true;
  PushTableSnapshot(v, *table);
  for (CTableCell* cell : cleared) {
    cell->Formula.clear();
    // The value goes with the text: a format keeping the old raw value would show it again.
    if (CCell_Attrib* format = cell->value_format()) format->hasRaw = 0;
    cell->ReplaceText("");
  }
  CellsChangedByCommand(v, *table, cleared);
  return true;
}

void RegisterTableDataCommands(ViewCommandRegistry& r) {
  // Sorting is enabled only at protection mode 0, which matches Sort's own check.
  r.Add(cmd::kSortTable, Sort, [](SheetController& v, int) {
    return CommandState{CurrentTable(v) != nullptr && v.ProtectMode() == 0, false};
  });
  // The four fill ids share Fill and FillState; KindOf tells them apart by id.
  for (int id : {cmd::kFillAutomatic, cmd::kFillRepeat, cmd::kFillArithmetic, cmd::kFillGeometric})
    r.Add(id, Fill, FillState);
}

}  // namespace vantre
