// Sorting a table's rows (or columns) by up to three key columns (rows): numeric on the cells'
// numbers (the raw values of formatted cells), or on their texts, with or without case. Rows move
// whole with their cells and keep their heights; equal rows keep their order.
#pragma once

#include <array>

namespace vantre {

class CTableFrame;

struct SortOptions {
  std::array<int, 3> keys{-1, -1, -1};  // column (row) indexes; -1 none
  std::array<bool, 3> descending{false, false, false};
  bool title_row = false;  // the first row (column) stays where it is
  bool case_sensitive = false;
  bool numeric = true;
  bool by_columns = false;
  // The rows (columns) sorted, inclusive; -1 for all of them (after the title row).
  int first = -1;
  int last = -1;
};

// Whether every cell covers exactly one row and one column, as sorting needs.
bool IsRegularTable(const CTableFrame& table);

enum class SortOutcome { kSorted, kIrregular, kNothing };
// Clears the formulas of all cells (a sorted formula would read other cells than it named), then
// sorts. An irregular table changes nothing. Lays out nothing; the index is rebuilt.
SortOutcome SortTable(CTableFrame& table, const SortOptions& options);

}  // namespace vantre
