// The table's structure: inserting a table ("定制表格", then placed with a click), inserting and
// deleting rows and columns, merging and splitting cells, equal heights and widths, and the keys
// that grow or shrink the active row or column. Each change is one undo step that keeps the cells
// themselves, refused while the document is protected; every formula is computed again after it,
// since formulas name cells by place and any of them may read the changed table.
#include <memory>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/model/recalculation.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_structure.h"
#include "engine/tools/selection_commands.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/table_structure_record.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/table_change.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// "由于表元数目太多，生成新表格可能需要比较长的时间。"
constexpr char kManyCellsMessage[] =
    "\xD3\xC9\xD3\xDA\xB1\xED\xD4\xAA\xCA\xFD\xC4\xBF\xCC\xAB\xB6\xE0\xA3\xAC\xC9\xFA\xB3\xC9\xD0"
    "\xC2"
    "\xB1\xED\xB8\xF1\xBF\xC9\xC4\xDC\xD0\xE8\xD2\xAA\xB1\xC8\xBD\xCF\xB3\xA4\xB5\xC4\xCA\xB1\xBC"
    "\xE4"
    "\xA1\xA3";
// "各行等高对不规则表格无效!" and "各列等宽对不规则表格无效!"
constexpr char kIrregularRowsMessage[] =
    "\xB8\xF7\xD0\xD0\xB5\xC8\xB8\xDF\xB6\xD4\xB2\xBB\xB9\xE6\xD4\xF2\xB1\xED\xB8\xF1\xCE\xDE\xD0"
    "\xA7"
    "!";
constexpr char kIrregularColumnsMessage[] =
    "\xB8\xF7\xC1\xD0\xB5\xC8\xBF\xED\xB6\xD4\xB2\xBB\xB9\xE6\xD4\xF2\xB1\xED\xB8\xF1\xCE\xDE\xD0"
    "\xA7"
    "!";
// Tables of more cells than this warn that making them may take a while.
constexpr int kManyCells = 6000;
// The narrowest column a new table gets.
constexpr int32_t kLeastNewColumnWidth = 30;
// The steps of the keys that grow and shrink the active row and column, and their ceiling.
constexpr int32_t kRowStep = 13;
constexpr int32_t kColumnStep = 33;
constexpr int32_t kLargestLine = 25000;

using Removed = std::vector<std::unique_ptr<CTableCell>>;

CTableFrame* CurrentTable(const SheetController& v) {
  return v.Selection().empty() ? nullptr : DynamicCast<CTableFrame>(v.Selection().front());
}

// A table that may change: the document unprotected.
CTableFrame* ChangeableTable(const SheetController& v) {
  return v.ProtectMode() == 0 ? CurrentTable(v) : nullptr;
}

CommandState Enabled(bool on) { return CommandState{on, false}; }

template <typename Change>
void ChangeStructure(SheetController& v, Change change) {
  if (CTableFrame* table = ChangeableTable(v)) ChangeTableStructure(v, *table, change);
}

int ActiveRow(const CTableFrame& t) { return t.CellPosition(t.ActiveCell(), true).x; }
int ActiveColumn(const CTableFrame& t) { return t.CellPosition(t.ActiveCell(), true).y; }

bool HasActiveCell(const SheetController& v) {
  const CTableFrame* t = ChangeableTable(v);
  return t && t->ActiveCell();
}

bool OneCellSelected(const SheetController& v) {
  const CTableFrame* t = ChangeableTable(v);
  return t && t->ActiveCell() && t->selectedCells.size() == 1;
}

void InsertTable(SheetController& v) {
  if (v.ProtectMode() != 0) return;
  TableChoice choice;
  if (!Ui().AskTable(choice)) return;
  if (choice.rows < 1 || choice.columns < 1) return;
  if (static_cast<int64_t>(choice.rows) * choice.columns > kManyCells)
    Ui().ShowMessage(kManyCellsMessage, MessageIcon::Error);
  choice.column_width = std::max(choice.column_width, kLeastNewColumnWidth);
  choice.row_height = std::max(choice.row_height, kMinCellSize);
  // Cells reaching the far edge would not count as the table's: such a table is not made.
  if (int64_t{choice.rows} * choice.row_height >= kFarCellEdge ||
      int64_t{choice.columns} * choice.column_width >= kFarCellEdge)
    return;
  // The table is placed where the user clicks next.
  v.SetPendingTable(choice.rows, choice.columns, choice.row_height, choice.column_width);
  v.ChooseInsertTool(ToolKind::Table);
}

void SplitActiveCell(SheetController& v) {
  CTableFrame* table = ChangeableTable(v);
  if (!table || !table->ActiveCell()) return;
  CTableCell& cell = *table->ActiveCell();
  CellSplitChoice choice;
  const CSize limits = SplitCellLimits(cell);
  choice.max_rows = limits.cy;
  choice.max_columns = limits.cx;
  choice.rows = std::min(2, choice.max_rows);
  choice.columns = std::min(2, choice.max_columns);
  if (!Ui().AskCellSplit(choice)) return;
  if (choice.rows < 1 || choice.rows > choice.max_rows || choice.columns < 1 ||
      choice.columns > choice.max_columns)
    return;
  ChangeStructure(v, [&](CTableFrame& t, TextHost* host, Removed&) {
    return SplitCell(t, cell, choice.rows, choice.columns, host);
  });
}

void Equalise(SheetController& v, bool rows) {
  const CTableFrame* table = ChangeableTable(v);
  if (!table) return;
  if (!(rows ? ColumnsAreRegular(*table) : RowsAreRegular(*table))) {
    Ui().ShowMessage(rows ? kIrregularRowsMessage : kIrregularColumnsMessage,
                     MessageIcon::Information);
    return;
  }
  ChangeStructure(v, [rows](CTableFrame& t, TextHost* host, Removed&) {
    return rows ? EqualRowHeights(t, host) : EqualColumnWidths(t, host);
  });
}

// The active row (column) `step` higher (wider), within the smallest cell and the ceiling.
void StepActiveLine(SheetController& v, bool row, int32_t step) {
  ChangeStructure(v, [row, step](CTableFrame& t, TextHost* host, Removed&) {
    const int index = row ? ActiveRow(t) : ActiveColumn(t);
    if (index < 0) return false;
    const int32_t size = (row ? t.RowHeight(index) : t.ColumnWidth(index)) + step;
    if (size < kMinCellSize || size > kLargestLine) return false;
    return row ? SetRowHeights(t, index, index, size, host)
               : SetColumnWidths(t, index, index, size, host);
  });
}

}  // namespace

void ChangeTableStructure(SheetController& v, CTableFrame& table, const TableChange& change) {
  if (v.ProtectMode() != 0) return;
  const bool editing = v.StopEditingCellOf(table);
  auto record = std::make_unique<TableStructureRecord>(table);
  TextHost* host = v.LayoutHost();
  Removed removed;
  table.Invalidate(&v);
  const bool done = change(table, host, removed);
  record->KeepRemoved(std::move(removed));
  // A refused change left the table as it was: the record is empty and the history drops it.
  v.Undo().Push(UndoManager::kPushNewAction, std::move(record));
  if (done) {
    RecalculationOf(v.Document()).RecalculateAll(Ui(), host);
    // The text around a table that it wraps or that carries it follows its new size.
    if (FollowsText(table) || table.round_type() != 0) {
      v.RelayoutText(table.page() ? table.page() : v.CurrentPage());
      v.TextTool().TextChangedElsewhere();
    }
    v.SetModified();
  }
  table.Invalidate(&v);
  if (editing && table.ActiveCell()) v.EditCell(*table.ActiveCell());
  v.CommandsChanged();
}

void RegisterTableCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertTable, [](SheetController& v, int) { InsertTable(v); },
      [](SheetController& v, int) { return Enabled(v.ProtectMode() == 0); });

  struct Insertion {
    int id;
    bool row;
    bool before;
  };
  for (const Insertion& e :
       {Insertion{cmd::kInsertRowBefore, true, true}, Insertion{cmd::kInsertRowAfter, true, false},
        Insertion{cmd::kInsertColumnBefore, false, true},
        Insertion{cmd::kInsertColumnAfter, false, false}}) {
    r.Add(
        e.id,
        [e](SheetController& v, int) {
          ChangeStructure(v, [e](CTableFrame& t, TextHost* host, Removed&) {
            const int at = e.row ? ActiveRow(t) : ActiveColumn(t);
            if (e.row) return e.before ? InsertRowBefore(t, at, host) : InsertRowAfter(t, at, host);
            return e.before ? InsertColumnBefore(t, at, host) : InsertColumnAfter(t, at, host);
          });
        },
        [](SheetController& v, int) { return Enabled(HasActiveCell(v)); });
  }

  r.Add(
      cmd::kDeleteRow,
      [](SheetController& v, int) {
        ChangeStructure(v, [](CTableFrame& t, TextHost* host, Removed& removed) {
          return DeleteRow(t, ActiveRow(t), host, &removed);
        });
      },
      [](SheetController& v, int) {
        return Enabled(OneCellSelected(v) && CurrentTable(v)->RowCount() > 1);
      });
  r.Add(
      cmd::kDeleteColumn,
      [](SheetController& v, int) {
        ChangeStructure(v, [](CTableFrame& t, TextHost* host, Removed& removed) {
          return DeleteColumn(t, ActiveColumn(t), host, &removed);
        });
      },
      [](SheetController& v, int) {
        return Enabled(OneCellSelected(v) && CurrentTable(v)->ColumnCount() > 1);
      });

  r.Add(
      cmd::kMergeCells,
      [](SheetController& v, int) {
        ChangeStructure(v, [](CTableFrame& t, TextHost* host, Removed& removed) {
          return MergeCells(t, host, &removed);
        });
      },
      [](SheetController& v, int) {
        const CTableFrame* t = ChangeableTable(v);
        return Enabled(t && t->selectedCells.size() > 1);
      });
  r.Add(
      cmd::kSplitCell, [](SheetController& v, int) { SplitActiveCell(v); },
      [](SheetController& v, int) { return Enabled(OneCellSelected(v)); });

  r.Add(
      cmd::kEqualRowHeights, [](SheetController& v, int) { Equalise(v, true); },
      [](SheetController& v, int) { return Enabled(ChangeableTable(v) != nullptr); });
  r.Add(
      cmd::kEqualColumnWidths, [](SheetController& v, int) { Equalise(v, false); },
      [](SheetController& v, int) { return Enabled(ChangeableTable(v) != nullptr); });

  struct Step {
    int id;
    bool row;
    int32_t step;
  };
  for (const Step& e :
       {Step{cmd::kTableCommand1, true, kRowStep}, Step{cmd::kTableCommand2, true, -kRowStep},
        Step{cmd::kTableCommand3, false, kColumnStep},
        Step{cmd::kTableCommand4, false, -kColumnStep}}) {
    r.Add(
        e.id, [e](SheetController& v, int) { StepActiveLine(v, e.row, e.step); },
        [](SheetController& v, int) { return Enabled(HasActiveCell(v)); });
  }
}

}  // namespace vantre
