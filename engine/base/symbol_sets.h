// The symbol dialog's character grid: the sets behind its tabs, each filling the grid row by row
// one double-byte GBK character per cell, and the cells of the grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

constexpr int kSymbolColumns = 9;
constexpr int kSymbolRows = 10;
constexpr int kSymbolCells = kSymbolColumns * kSymbolRows;

struct SymbolSet {
  std::string_view name;           // the tab's caption (UTF-8)
  std::vector<std::string> cells;  // GBK, two bytes each; never more than kSymbolCells
};

// "符号", "数字" and "希腊字符", in tab order; the first is shown when the dialog opens. The fourth
// tab, "其它", is the system's character map and holds no set.
const std::vector<SymbolSet>& SymbolSets();

// The character of cell `cell` (row by row from 0) of set `set`; nothing for a cell beyond the
// set's end or outside the grid, or a set that does not exist.
std::optional<std::string> SymbolAt(int set, int cell);

// The cell under the point (x, y) of a grid whose cells are `cellSize` pixels with `gap` pixels
// between them, its first cell's corner at (0, 0); nothing on a gap or outside the grid.
std::optional<int> SymbolCellAt(int x, int y, int cellSize, int gap);

}  // namespace vantre
