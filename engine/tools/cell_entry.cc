#include "engine/tools/cell_entry.h"

#include "engine/formula/cell_attrib.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_cell.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"

namespace vantre {
namespace {

// Control kinds 2 and 3 are the check box and the radio button; 4 is a later control of the same
// family. None of them holds typed text.
constexpr int32_t kFirstControlKind = kCellCheckBox;
constexpr int32_t kLastControlKind = 4;

void LayOut(CTableCell& cell, TextHost* host) {
  if (host) cell.ReflowFrom(*host, 0, false);
}

void Repaint(CTableCell& cell, ObjectView* view) {
  // Formulas of the same table may have changed with the cell: the whole table is repainted.
  if (CTableFrame* table = cell.table()) {
    table->Invalidate(view);
  } else {
    cell.Invalidate(view);
  }
}

}  // namespace

bool IsControlCell(const CTableCell& cell) {
  return cell.controlKind >= kFirstControlKind && cell.controlKind <= kLastControlKind;
}

CellEntryStart StartCellEntry(CTableCell& cell, TextHost* host) {
  CellEntryStart start;
  start.displayed = cell.GetText();
  if (!cell.Formula.empty()) start.formula = cell.Formula;
  if (!IsControlCell(cell)) {
    if (CCell_Attrib* format = cell.value_format(); format && format->RestoreRaw(&cell) != 0) {
      if (cell.GetText() != start.displayed) LayOut(cell, host);
    }
  }
  start.text = cell.GetText();
  return start;
}

CellEntryResult FinishCellEntry(CTableCell& cell, const std::string* textAtStart,
                                CellRecalculator& recalculator, TextHost* host, ObjectView* view) {
  if (IsControlCell(cell)) {
    Repaint(cell, view);
    return CellEntryResult::kRedrawn;
  }
  const std::string typed = cell.GetText();
  CCell_Attrib* format = cell.value_format();

  // Entering and leaving a cell without typing must not turn its formula into a constant: the cell
  // only gets its presentation back.
  if (textAtStart && *textAtStart == typed) {
    if (format && format->Apply(&cell) != 0) LayOut(cell, host);
    Repaint(cell, view);
    return CellEntryResult::kUnchanged;
  }

  if (std::optional<std::string> formula = FormulaOfTypedText(typed, format)) {
    CExpression expression;
    if (expression.Parse(*formula) == -1) {
      cell.Formula = std::move(*formula);
      cell.ClearSelection();
      cell.set_caret(TextPos{});
      recalculator.RecalculateCell(cell, host);
      Repaint(cell, view);
      return CellEntryResult::kFormula;
    }
    // No message: the text is kept as typed. It is the cell's value now, so whatever read the old
    // value is recomputed as for any other typed value.
    cell.Formula.clear();
    recalculator.CellChanged(cell, host);
    Repaint(cell, view);
    return CellEntryResult::kTextKept;
  }

  // The formula goes first: a format reads a formula cell's value from its last result, and the
  // recalculation would otherwise compute the old formula over the typed value.
  cell.Formula.clear();
  if (format && format->Apply(&cell) != 0) LayOut(cell, host);
  recalculator.CellChanged(cell, host);
  Repaint(cell, view);
  return CellEntryResult::kValue;
}

}  // namespace vantre
