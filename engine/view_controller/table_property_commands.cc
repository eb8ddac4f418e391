// The property sheets of tables (command 33158 on a table): "表元属性" for the chosen cells, or
// "表格属性" for the table when none is chosen. Only the page in front when OK was pressed applies,
// as one undo step holding the table as it was.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/formula/cell_attrib.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_messages.h"
#include "engine/text/text_host.h"
#include "engine/undo/object_snapshot_record.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/table_target.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

namespace msg = table_messages;

// The "数字" page of a cell's format, and back: the format the page's options make.
CellValueChoice ValueChoiceOf(const CCell_Attrib* format) {
  // A null format yields the default choice. Decimals below -1 are raised to -1 and the negative
  // style is clamped to 0..3. Fields that only some format classes hold are read through
  // dynamic_cast, so a format of another class leaves them at their defaults.
  CellValueChoice choice;
  if (!format) return choice;
  choice.category = format->typeCode;
  choice.decimals = std::max(format->GetDecimals(), -1);
  choice.negative_style = std::clamp<int>(format->GetNegativeStyle(), 0, 3);
  if (const auto* amount = dynamic_cast<const CAttrib_Amount*>(format))
    choice.thousands = amount->thousands != 0;
  if (const auto* money = dynamic_cast<const CAttrib_Money*>(format))
    choice.symbol = money->symbolIndex;
  if (const auto* accountant = dynamic_cast<const CAttrib_Accountant*>(format))
    choice.symbol = accountant->symbolIndex;
  if (const auto* special = dynamic_cast<const CAttrib_Special*>(format))
    choice.special_kind = special->specialKind;
  return choice;
}

// Clamps before building, so decimals of 20 become 15 and an out-of-range symbol becomes the
// nearest valid index. The accountant format takes no negative style and the percent format keeps
// only decimals. An unknown category returns null, meaning no value format.
std::unique_ptr<CCell_Attrib> FormatOf(const CellValueChoice& c) {
  const auto decimals = static_cast<int32_t>(std::clamp(c.decimals, -1, 15));
  const auto negative = static_cast<uint16_t>(std::clamp(c.negative_style, 0, 3));
  const auto symbol = static_cast<uint16_t>(std::clamp(c.symbol, 0, kCurrencySymbolCount - 1));
  switch (c.category) {
    case kAmountCategory:
      return std::make_unique<CAttrib_Amount>(c.thousands ? 1 : 0, decimals, negative);
    case kMoneyCategory: return std::make_unique<CAttrib_Money>(symbol, decimals, negative);
    case kAccountantCategory: return std::make_unique<CAttrib_Accountant>(symbol, decimals);
    case kPercentCategory: return std::make_unique<CAttrib_Percent>(decimals);
    case kSpecialCategory:
      return std::make_unique<CAttrib_Special>(
          static_cast<uint16_t>(std::clamp(c.special_kind, 0, 2)));
    case kTextCategory: return std::make_unique<CAttrib_Text>();
    default: return nullptr;  // 常规
  }
}

// Every control starts from this one cell's values. For example, a font weight of 600 shows as not
// bold.
CellPropertiesChoice CellPresets(const CTableCell& cell) {
  CellPropertiesChoice choice;
  choice.value = ValueChoiceOf(cell.value_format());
  choice.font.face = cell.GetFontName();
  choice.font.size = cell.GetFontNum();
  choice.font.colour = cell.GetFontColor();
  choice.font.underline = cell.GetUnderLine() > 0;
  choice.font.strikeout = cell.GetDeleteLine() != 0;
  choice.font.bold = cell.GetWeight() >= 700;
  choice.font.italic = cell.GetItalic() != 0;
  choice.font.script = cell.GetSenType();
  choice.font.char_scale = cell.GetCharScale();
  // with_margins is set so that the paragraph page shows margin fields.
  choice.paragraph.with_margins = true;
  choice.paragraph.alignment = cell.GetAlignment();
  choice.paragraph.vertical_alignment = cell.GetVerAlignment();
  choice.paragraph.line_space = cell.GetLineSpace();
  const CRect margins = cell.GetInnerMargins();
  choice.paragraph.left_margin = margins.left;
  choice.paragraph.top_margin = margins.top;
  choice.paragraph.right_margin = margins.right;
  choice.fill = {cell.GetFillColor(), cell.GetNoFill() != 0, cell.GetFillPattern(),
                 cell.GetHatchColor()};
  choice.locked = cell.GetLock() != 0;
  choice.no_print = cell.GetNoPrint() != 0;
  choice.enter_moves_down = cell.enterMovesDown != 0;
  return choice;
}

// Only the page in front is written. Its fields overwrite the cell outright: for example, applying
// the font page with bold unticked sets weight 400, even on a cell that had weight 600.
void ApplyCellPage(const CellPropertiesChoice& c, CTableCell& cell) {
  switch (c.front) {
    case CellPropertiesChoice::kNumber: cell.ChangeValueFormat(FormatOf(c.value)); break;
    case CellPropertiesChoice::kFont:
      cell.SetFontName(nullptr, c.font.face);
      cell.SetFontNum(nullptr, c.font.size);
      cell.SetFontColor(nullptr, c.font.colour);
      cell.SetUnderLine(nullptr, c.font.underline ? 1 : 0);
      cell.SetDeleteLine(nullptr, c.font.strikeout ? 1 : 0);
      cell.SetWeight(nullptr, c.font.bold ? 700 : 400);
      cell.SetSenType(nullptr, c.font.script);
      cell.SetItalic(nullptr, c.font.italic ? 1 : 0);
      cell.SetCharScale(nullptr, c.font.char_scale);
      break;
    case CellPropertiesChoice::kFill:
      cell.SetFillColor(c.fill.colour);
      cell.SetNoFill(c.fill.no_fill ? 1 : 0);
      cell.SetFillPattern(c.fill.pattern);
      cell.SetHatchColor(c.fill.hatch_colour);
      break;
    case CellPropertiesChoice::kAlignment:
      // Alignment is clamped to 0..4 and vertical alignment to 0..2 before it is stored.
      cell.SetAlignment(nullptr, std::clamp(c.paragraph.alignment, 0, 4));
      cell.SetVerAlignment(nullptr, std::clamp(c.paragraph.vertical_alignment, 0, 2));
      cell.SetLineSpace(nullptr, c.paragraph.line_space);
      // The bottom margin is shown but not kept.
      cell.SetInnerMargins(nullptr, c.paragraph.left_margin, c.paragraph.top_margin,
                           c.paragraph.right_margin);
      break;
    case CellPropertiesChoice::kOther:
      cell.SetLock(c.locked ? 1 : 0);
      cell.SetNoPrint(c.no_print ? 1 : 0);
      cell.enterMovesDown = c.enter_moves_down ? 1 : 0;
      break;
    default: break;  // the border page is not offered
  }
}

// Any protection mode returns silently, whereas the table sheet shows an error. The presets come
// from the active cell (or the first target), yet the chosen page is applied to every target cell.
void ShowCellProperties(SheetController& v, CTableFrame& table) {
  if (v.ProtectMode() != 0) return;
  const std::vector<CTableCell*> cells = TargetCells(table);
  const CTableCell* first = table.activeCell ? table.activeCell : cells.front();
  CellPropertiesChoice choice = CellPresets(*first);
  // Cancelling leaves no undo step. The snapshot is pushed only after OK and before any cell
  // changes.
  if (!Ui().AskCellProperties(choice)) return;
  v.Undo().Push(UndoManager::kPushNewAction,
                std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{&table}));
  for (CTableCell* cell : cells) ApplyCellPage(choice, *cell);
  CellsChangedByCommand(v, table, cells);
}

// r keeps the rectangle from before the dialog, so the position page moves the table by the
// difference. For example, a left of 100 set to 150 moves it by 50.
void ShowTableProperties(SheetController& v, CTableFrame& table) {
  if (v.ProtectMode() != 0) {
    Ui().ShowMessage(msg::kTableProtected, MessageIcon::Error);
    return;
  }
  TablePropertiesChoice c;
  const CRect r = table.GetRect();
  c.left = r.left;
  c.top = r.top;
  c.width = r.Width();
  c.height = r.Height();
  c.object_name = table.GetObjectName();
  c.border_style = table.borderStyle;
  c.border_colour = static_cast<COLORREF>(table.borderColour);
  for (size_t i = 0; i < 4; ++i) c.border_visible[i] = table.borderVisible[i] != 0;
  c.fill = {table.GetFillColor(), table.GetNoFill() != 0, table.GetFillPattern(),
            table.GetHatchColor()};
  c.locked = table.GetLock() != 0;
  c.print_mode = table.GetNoPrint();
  c.table_name = table.TableName();
  if (!Ui().AskTableProperties(c)) return;
  v.Undo().Push(UndoManager::kPushNewAction,
                std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{&table}));
  // The table is invalidated both before and after the change, so its old area and its new area
  // are both repainted.
  table.Invalidate(&v);
  switch (c.front) {
    case TablePropertiesChoice::kPosition:
      // A locked table keeps its place, but its object name still changes.
      if (table.GetLock() == 0) table.OffsetBy(c.left - r.left, c.top - r.top);
      table.SetObjectName(c.object_name);
      break;
    case TablePropertiesChoice::kLook:
      table.SetNoFill(c.fill.no_fill ? 1 : 0);
      table.SetFillColor(c.fill.colour);
      table.SetFillPattern(c.fill.pattern);
      table.SetHatchColor(c.fill.hatch_colour);
      table.borderColour = static_cast<int32_t>(c.border_colour);
      table.borderStyle = c.border_style;
      for (size_t i = 0; i < 4; ++i) table.borderVisible[i] = c.border_visible[i] ? 1 : 0;
      break;
    case TablePropertiesChoice::kOther:
      table.SetLock(c.locked ? 1 : 0);
      // The print mode is clamped to 0..2.
      table.SetNoPrint(std::clamp(c.print_mode, 0, 2));
      break;
    default: break;
  }
  table.Invalidate(&v);
  v.SetModified();
}

void ShowProperties(SheetController& v, int) {
  CTableFrame* table = CurrentTable(v);
  if (!table) return;
  // The cell sheet is used when the active cell is being edited or any cell is chosen; otherwise
  // the table sheet is used.
  if (ActiveCellEdited(v, *table) || !table->selectedCells.empty()) {
    ShowCellProperties(v, *table);
  } else {
    ShowTableProperties(v, *table);
  }
}

}  // namespace

void RegisterTablePropertyCommands(ViewCommandRegistry& r) {
  // Enabled whenever a table is current. Protection is checked inside each sheet, not here.
  r.Add(cmd::kObjectProperties, ShowProperties, [](SheetController& v, int) {
    return CommandState{CurrentTable(v) != nullptr, false};
  });
}

}  // namespace vantre
