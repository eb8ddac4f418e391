// The paragraph format of a row (and the default given to new rows of a text object).
#pragma once

#include <cstdint>

namespace vantre {

// Horizontal alignment values.
enum RowAlignment : int32_t {
  kAlignLeft = 0,
  kAlignCenter = 1,
  kAlignRight = 2,
  kAlignJustify = 3,      // justified, last row of a paragraph left
  kAlignFullJustify = 4,  // justified, last row included
};

// Vertical alignment of runs of different heights inside a row.
enum RowVerAlignment : int32_t {
  kVerAlignTop = 0,
  kVerAlignMiddle = 1,
  kVerAlignBottom = 2,
};

struct RowFormat {
  int32_t LineSpace = 20;  // distance to the next row, 0.1 mm
  int32_t Alignment = kAlignJustify;
  int32_t VerAlignment = kVerAlignBottom;
  // > 0: indent of a paragraph's first row in characters; < 0: minus the indent in 0.1 mm.
  int32_t FirstLineIndent = 0;

  friend bool operator==(const RowFormat&, const RowFormat&) = default;

  // Whether `code` names a field of this record (6, 14, 15, 35).
  static bool IsRowCode(int code);
  // Sets the field named by `code`; false for codes not of this record.
  bool SetValue(int code, int32_t value);
  int32_t Value(int code) const;
  // Codes not of this record count as default (their value is 0).
  bool IsDefault(int code) const;
};

}  // namespace vantre
