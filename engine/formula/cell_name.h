// Cell names of formulas: one or two column letters and a 1-based row number (A1, AB12), and ranges
// of two cell names joined by ":".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantre {

struct CellPosition {
  int row = 0;     // 0-based
  int column = 0;  // 0-based
  bool operator==(const CellPosition&) const = default;
};

struct CellRange {
  CellPosition first;
  CellPosition last;
  bool operator==(const CellRange&) const = default;
};

// Columns that two letters can name: "A" 0 ... "Z" 25, "AA" 26 ... "XB" 625.
constexpr int kMaxNamedColumn = 625;
// Rows above this are refused, so that a range never spans more positions than a table could hold.
constexpr int kMaxNamedRow = 1000000;

// The position `name` names (letters compared in upper case), or nothing when it is not a valid
// cell name: at least two characters, one or two letters, then digits only, a row from 1 to
// kMaxNamedRow.
std::optional<CellPosition> ParseCellName(std::string_view name);
// Two valid cell names around a single ":", corners put in ascending order.
std::optional<CellRange> ParseCellRange(std::string_view text);

// "A" for 0 ... "XB" for 625; empty beyond.
std::string ColumnLetters(int column);
// The plain name of a position (A1); empty when the column has no letters.
std::string CellName(const CellPosition& position);

}  // namespace vantre
