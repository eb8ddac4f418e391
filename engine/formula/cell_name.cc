/*
 * Converts between cell names such as A1 or AB12 and 0-based positions, reads two names around one
 * colon as a range with sorted corners, and writes names back in the form ParseCellName reads.
 */
#include "engine/formula/cell_name.h"

#include <algorithm>

namespace vantre {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<CellPosition> ParseCellName(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  size_t letters = 0;
  while (letters < name.size() && IsLetter(name[letters])) ++letters;
  // Refused: no letters, more than two, or no characters after them, so "ABC1", "12" and "AB" all
  // fail here.
  if (letters == 0 || letters > 2 || letters == name.size()) return std::nullopt;
  // Two letters count past the 26 single ones: "AB" is (0 + 1) * 26 + 1 = 27 and "XB" is (23 + 1)
  // * 26 + 1 = 625, the last accepted.
  int column = letters == 1 ? Upper(name[0]) - 'A'
                            : (Upper(name[0]) - 'A' + 1) * 26 + (Upper(name[1]) - 'A');
  if (column > kMaxNamedColumn) return std::nullopt;
  long row = 0;
  for (size_t i = letters; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    row = row * 10 + (name[i] - '0');
    // The check after each digit keeps the sum bounded however long the run is; leading zeros are
    // read, so "A01" names row 0.
    if (row > kMaxNamedRow) return std::nullopt;
  }
  if (row < 1) return std::nullopt;
  return CellPosition{static_cast<int>(row - 1), column};
}

std::optional<CellRange> ParseCellRange(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  auto first = ParseCellName(text.substr(0, colon));
  auto last = ParseCellName(text.substr(colon + 1));
  if (!first || !last) return std::nullopt;
  // Corners are sorted per coordinate, so "B3:A1" and "A3:B1" both give rows 0-2 and columns 0-1.
  return CellRange{{std::min(first->row, last->row), std::min(first->column, last->column)},
                   {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

std::string ColumnLetters(int column) {
  if (column < 0 || column > kMaxNamedColumn) return {};
  if (column < 26) return std::string(1, static_cast<char>('A' + column));
  // The inverse of the two-letter case above: 27 gives 'A' + 1 - 1 and 'A' + 1, that is "AB".
  return {static_cast<char>('A' + column / 26 - 1), static_cast<char>('A' + column % 26)};
}

std::string CellName(const CellPosition& position) {
  std::string letters = ColumnLetters(position.column);
  if (letters.empty() || position.row < 0) return {};
  return letters + std::to_string(position.row + 1);
}

}  // namespace vantre
