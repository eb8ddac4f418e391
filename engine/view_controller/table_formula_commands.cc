// The formula commands of tables: the formula dialog "表元公式输入", the sums, products, averages
// and extremes put beside the selection, the fill of the first cell's formula along the selection
// and copying a formula to the clipboard. Each change is one undo step holding the table as it was.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/formula/cell_attrib.h"
#include "engine/formula/cell_name.h"
#include "engine/formula/formula_fill.h"
#include "engine/model/recalculation.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_messages.h"
#include "engine/undo/object_snapshot_record.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_controller/table_target.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

namespace msg = table_messages;

CellPosition PositionOf(const CTableFrame& table, const CTableCell* cell) {
  const CPoint at = table.CellPosition(cell, false);
  return {at.x, at.y};
}

// Records the table as it is now, before a command changes its cells' formulas.
void PushTableSnapshot(SheetController& v, CTableFrame& table) {
  v.Undo().Push(UndoManager::kPushNewAction,
                std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{&table}));
}

// Recomputes cells whose formulas a command set, then shows the table again.
void FormulasSet(SheetController& v, CTableFrame& table, const std::vector<CTableCell*>& cells) {
  Recalculation& recalc = RecalculationOf(v.Document());
  for (CTableCell* cell : cells) recalc.RecalculateCell(*cell, Ui(), v.LayoutHost());
  table.Invalidate(&v);
  v.SetModified();
}

bool OneCellTable(SheetController& v) {
  CTableFrame* table = CurrentTable(v);
  return table && TargetCells(*table).size() == 1;
}

}  // namespace

void EditCellFormula(SheetController& v, CTableFrame& table, CTableCell& cell) {
  // Fill-in protection leaves formulas alone; read-only protection changes nothing.
  if (v.ProtectMode() == 1 || (v.ProtectMode() == 2 && !cell.Formula.empty())) return;
  CellFormulaChoice choice;
  choice.label = std::string(msg::kCellLabel) + " " + CellName(PositionOf(table, &cell)) + "=";
  choice.formula = cell.Formula;
  if (!choice.formula.empty() && choice.formula.front() == '=') choice.formula.erase(0, 1);
  choice.hide_zero = cell.hideZero != 0;
  if (!Ui().AskCellFormula(choice)) return;
  PushTableSnapshot(v, table);
  cell.Formula = choice.formula;
  cell.hideZero = choice.hide_zero ? 1 : 0;
  FormulasSet(v, table, {&cell});
}

namespace {

void InputFormula(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  const std::vector<CTableCell*> cells = table ? TargetCells(*table) : std::vector<CTableCell*>{};
  if (cells.size() != 1) {
    Ui().ShowMessage(msg::kSelectOneCell, MessageIcon::Information);
    return;
  }
  EditCellFormula(v, *table, *cells.front());
}

// The selected cells grouped into lines: by column for a computation down, by row for one across.
// Cells of one line must start at the same edge, else the table is irregular.
struct Lines {
  std::map<int, std::vector<CTableCell*>> cells;  // line index -> cells in order along it
  bool regular = true;
};

Lines LinesOf(const CTableFrame& table, const std::vector<CTableCell*>& selected, bool down) {
  Lines lines;
  std::map<int, int32_t> edge;
  for (CTableCell* cell : selected) {
    const CellPosition at = PositionOf(table, cell);
    const int line = down ? at.column : at.row;
    const int32_t start = down ? cell->GetRect().left : cell->GetRect().top;
    if (auto known = edge.find(line); known != edge.end() && known->second != start)
      lines.regular = false;
    edge.emplace(line, start);
    lines.cells[line].push_back(cell);
  }
  for (auto& [line, cells] : lines.cells) {
    std::sort(cells.begin(), cells.end(), [&](const CTableCell* a, const CTableCell* b) {
      const CellPosition pa = PositionOf(table, a), pb = PositionOf(table, b);
      return down ? pa.row < pb.row : pa.column < pb.column;
    });
  }
  return lines;
}

void Compute(SheetController& v, int id) {
  CTableFrame* table = CurrentTable(v);
  if (!table || v.ProtectMode() == 1) return;
  const int code = id - cmd::kComputeFirst;
  const auto function = static_cast<ComputeFunction>(code / 2);
  const bool down = code % 2 == 1;
  const std::vector<CTableCell*> selected = TargetCells(*table);
  const Lines lines = LinesOf(*table, selected, down);
  // Down needs two rows: one line per column holding a single cell means a selection in one row.
  bool twoAlong = false;
  for (const auto& [line, cells] : lines.cells) twoAlong = twoAlong || cells.size() > 1;
  if (!twoAlong) {
    Ui().ShowMessage(down ? msg::kNeedTwoRows : msg::kNeedTwoColumns, MessageIcon::Information);
    return;
  }
  if (!lines.regular) {
    Ui().ShowMessage(msg::kIrregularSum, MessageIcon::Information);
    return;
  }
  // Every line's result cell must exist before anything changes.
  std::vector<std::pair<CTableCell*, std::string>> results;
  for (const auto& [line, cells] : lines.cells) {
    const CellPosition first = PositionOf(*table, cells.front());
    const CellPosition last = PositionOf(*table, cells.back());
    CTableCell* target =
        down ? table->CellAt(last.row + 1, last.column) : table->CellAt(last.row, last.column + 1);
    if (!target || target->GetLock() != 0) {
      Ui().ShowMessage(msg::kCannotSum, MessageIcon::Information);
      return;
    }
    results.emplace_back(target, ComputeFormula(function, first, last));
  }
  PushTableSnapshot(v, *table);
  std::vector<CTableCell*> changed;
  for (auto& [cell, formula] : results) {
    cell->Formula = formula;
    changed.push_back(cell);
  }
  FormulasSet(v, *table, changed);
}

CommandState ComputeState(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  return {table && v.ProtectMode() != 1 && TargetCells(*table).size() > 1, false};
}

void FillFormula(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  if (!table || v.ProtectMode() == 1) return;
  const std::vector<CTableCell*> selected = TargetCells(*table);
  if (selected.size() < 2) return;
  const CRect first = selected[0]->GetRect(), second = selected[1]->GetRect();
  const bool across = first.top == second.top;
  if (!across && first.left != second.left) {
    Ui().ShowMessage(msg::kNotOneLine, MessageIcon::Information);
    return;
  }
  for (const CTableCell* cell : selected) {
    if ((across ? cell->GetRect().top : cell->GetRect().left) !=
        (across ? first.top : first.left)) {
      Ui().ShowMessage(msg::kIrregularFill, MessageIcon::Information);
      return;
    }
  }
  if (selected[0]->Formula.empty()) {
    Ui().ShowMessage(msg::kFirstHasNoFormula, MessageIcon::Information);
    return;
  }
  const CellPosition source = PositionOf(*table, selected[0]);
  PushTableSnapshot(v, *table);
  std::vector<CTableCell*> changed;
  for (size_t i = 1; i < selected.size(); ++i) {
    CTableCell* cell = selected[i];
    // Locked cells keep what they hold; under fill-in protection so do formula cells.
    if (cell->GetLock() != 0 || (v.ProtectMode() == 2 && !cell->Formula.empty())) continue;
    const CellPosition at = PositionOf(*table, cell);
    const int offset = across ? at.column - source.column : at.row - source.row;
    cell->Formula = FilledFormula(selected[0]->Formula, source, across, offset);
    changed.push_back(cell);
  }
  FormulasSet(v, *table, changed);
}

CommandState FillFormulaState(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  return {table && v.ProtectMode() != 1 && TargetCells(*table).size() > 1, false};
}

void CopyFormula(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  if (!table || !table->activeCell || table->activeCell->Formula.empty()) return;
  v.window().PutTextOnClipboard({}, table->activeCell->Formula);
}

}  // namespace

void RegisterTableFormulaCommands(ViewCommandRegistry& r) {
  r.Add(cmd::kInputFormula, InputFormula, [](SheetController& v, int) {
    return CommandState{OneCellTable(v) && v.ProtectMode() != 1, false};
  });
  r.AddRange(cmd::kComputeFirst, cmd::kComputeLast, Compute, ComputeState);
  r.Add(cmd::kFormulaFill, FillFormula, FillFormulaState);
  r.Add(cmd::kCopyCellFormula, CopyFormula, [](SheetController& v, int) {
    CTableFrame* table = CurrentTable(v);
    return CommandState{table && table->activeCell && !table->activeCell->Formula.empty(), false};
  });
}

}  // namespace vantre
