/*
 * Sorts a regular table's rows or columns in three steps: it reads each line's keys once, orders
 * the line indexes with a stable multi-key comparison, then restacks each line's cells from the
 * first line's edge. Only cell rectangles change, and RebuildIndex then makes the row and column
 * entries follow the new positions.
 */
#include "engine/table/table_sort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/formula/cell_attrib.h"
#include "engine/table/table_frame.h"

namespace vantre {
namespace {

// One line's comparison key: its number and its text (folded when case does not count).
struct Key {
  // Set only in numeric sorts; text sorts compare the text instead and leave this 0.
  double number = 0;
  std::string text;
};

// Upper-cases a-z and passes over, unchanged, the byte after any byte of 0x81 or above; "ab"
// becomes "AB".
std::string FoldAsciiCase(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x81 && i + 1 < text.size()) {
      ++i;  // the trail byte of a double-byte character is not a letter
    } else if (text[i] >= 'a' && text[i] <= 'z') {
      text[i] = static_cast<char>(text[i] - 'a' + 'A');
    }
  }
  return text;
}

// Compares the common prefix as memcmp does, then puts the shorter string first: "AB" sorts before
// "ABC", and equal strings give 0.
int CompareBytes(const std::string& a, const std::string& b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

// A 2 x 3 table needs exactly 6 cells, each one row high and one column wide at its grid position.
bool IsRegularTable(const CTableFrame& table) {
  const int rows = table.RowCount(), columns = table.ColumnCount();
  if (table.cells().size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
    return false;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const CTableCell* cell = table.CellAt(r, c);
      if (!cell || cell->GetRect().Height() != table.RowHeight(r) ||
          cell->GetRect().Width() != table.ColumnWidth(c))
        return false;
    }
  }
  return true;
}

SortOutcome SortTable(CTableFrame& table, const SortOptions& o) {
  if (!IsRegularTable(table)) return SortOutcome::kIrregular;
  // Formulas are cleared even when the sort then ends with kNothing.
  for (const auto& cell : table.cells()) cell->Formula.clear();
  const int lines = o.by_columns ? table.ColumnCount() : table.RowCount();
  const int across = o.by_columns ? table.RowCount() : table.ColumnCount();
  // Example: with 5 rows, a title row and both bounds -1, first is 1 and last is 4.
  const int first = o.first >= 0 ? o.first : (o.title_row ? 1 : 0);
  const int last = o.last >= 0 ? std::min(o.last, lines - 1) : lines - 1;
  // Also reached when first lies after last.
  if (last - first < 1) return SortOutcome::kNothing;
  auto cellOf = [&](int line, int at) {
    return o.by_columns ? table.CellAt(at, line) : table.CellAt(line, at);
  };
  // Keys of every line, read once: a sort compares each line many times.
  std::vector<int> used;
  for (int key : o.keys) {
    // Keys {2, -1, -1} on three columns sort by column 2 alone.
    if (key >= 0 && key < across) used.push_back(key);
  }
  if (used.empty()) return SortOutcome::kNothing;
  const auto count = static_cast<size_t>(last - first + 1);
  std::vector<std::vector<Key>> keys(count);
  for (size_t i = 0; i < count; ++i) {
    for (int key : used) {
      const CTableCell* cell = cellOf(first + static_cast<int>(i), key);
      Key k;
      if (o.numeric) {
        k.number = NumericValue(*cell, cell->value_format());
      } else {
        k.text = o.case_sensitive ? cell->GetText() : FoldAsciiCase(cell->GetText());
      }
      keys[i].push_back(std::move(k));
    }
  }
  std::vector<bool> descending;
  // The same filter keeps descending[k] paired with the kth used key.
  for (size_t k = 0; k < o.keys.size(); ++k) {
    if (o.keys[k] >= 0 && o.keys[k] < across) descending.push_back(o.descending[k]);
  }
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  // A stable sort by the first key, ties by the next: what sorting each run of equal lines by the
  // next key gives, and equal lines keep their order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < descending.size(); ++k) {
      const Key &x = keys[a][k], &y = keys[b][k];
      const int c = o.numeric ? (x.number < y.number   ? -1
                                 : x.number > y.number ? 1
                                                       : 0)
                              : CompareBytes(x.text, y.text);
      if (c != 0) return descending[k] ? c > 0 : c < 0;
    }
    // Lines equal on every key answer false, so the stable sort keeps them in their earlier order.
    return false;
  });
  // Stack the lines again from the first one's edge, each keeping its size.
  std::vector<std::vector<CTableCell*>> cells(count);
  std::vector<int32_t> sizes(count);
  for (size_t i = 0; i < count; ++i) {
    const int line = first + static_cast<int>(i);
    sizes[i] = o.by_columns ? table.ColumnWidth(line) : table.RowHeight(line);
    for (int at = 0; at < across; ++at) cells[i].push_back(cellOf(line, at));
  }
  const CRect start = cellOf(first, 0)->GetRect();
  int32_t edge = o.by_columns ? start.left : start.top;
  for (size_t i : order) {
    for (CTableCell* cell : cells[i]) {
      const CRect r = cell->GetRect();
      if (o.by_columns) {
        cell->SetRect(edge, r.top, edge + sizes[i], r.bottom);
      } else {
        cell->SetRect(r.left, edge, r.right, edge + sizes[i]);
      }
    }
    edge += sizes[i];
  }
  // Until this point the index still lists the old positions.
  table.RebuildIndex();
  return SortOutcome::kSorted;
}

}  // namespace vantre
