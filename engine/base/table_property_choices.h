// What the table dialogs exchange with the engine: the formula dialog, the sort dialog and the cell
// and table property sheets. The engine fills a choice from the table, the dialog shows and changes
// it, and OK hands it back. Texts are GBK; lengths are in 0.1 mm.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/format_choices.h"

namespace vantre {

// "表元公式输入": the label ("表元 A1="), the formula and the hide-zero check box.
struct CellFormulaChoice {
  std::string label;
  std::string formula;
  bool hide_zero = false;
};

// "排序": three keys, each an index into the lines the direction lists (-1 "无"), ascending or
// descending; the title row, case, numeric or text comparison and the direction.
struct SortChoice {
  std::vector<std::string> column_names;  // the keys of a sort of rows
  std::vector<std::string> row_names;     // the keys of a sort of columns
  std::array<int, 3> keys{-1, -1, -1};
  std::array<bool, 3> descending{false, false, false};
  bool title_row = false;
  bool case_sensitive = false;
  bool numeric = true;
  bool by_columns = false;
};

// The "数字" page: a category code 100 ("常规") … 106 and the options of every category.
struct CellValueChoice {
  int category = 100;
  int decimals = 0;  // -1 … 15
  bool thousands = false;
  int symbol = 0;          // currency symbol index
  int negative_style = 0;  // 0 … 3
  int special_kind = 0;    // 0 … 2
};

// The fill pages of both sheets.
struct FillChoice {
  COLORREF colour = 0x00FFFFFF;
  bool no_fill = true;
  int32_t pattern = 0;
  COLORREF hatch_colour = 0;
};

// "表元属性". Only the page in front when OK was pressed applies.
struct CellPropertiesChoice {
  enum Page { kNumber, kFont, kBorder, kFill, kAlignment, kOther };
  int front = kNumber;
  CellValueChoice value;
  FontChoice font;
  ParagraphChoice paragraph;  // alignment, vertical alignment, line space, margins
  FillChoice fill;
  bool locked = false;
  bool no_print = false;
  bool enter_moves_down = false;
};

// "表格属性". Only the page in front when OK was pressed applies.
struct TablePropertiesChoice {
  enum Page { kPosition, kLook, kOther };
  int front = kPosition;
  int32_t left = 0;  // page units
  int32_t top = 0;
  int32_t width = 0;  // shown only
  int32_t height = 0;
  std::string object_name;
  int32_t border_style = 100;
  COLORREF border_colour = 0;
  std::array<bool, 4> border_visible{true, true, true, true};  // left, top, right, bottom
  FillChoice fill;
  bool locked = false;
  int print_mode = 0;      // 0 print, 1 do not print, 2 print only the contents
  std::string table_name;  // shown only
};

}  // namespace vantre
