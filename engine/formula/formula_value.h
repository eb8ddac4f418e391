// The value of a formula or of any part of it: a number, or a text.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

struct FormulaValue {
  double number = 0;
  std::string text;      // GBK; empty for numbers
  bool isNumber = true;  // false only for a non-empty text

  static FormulaValue Number(double value) { return FormulaValue{value, {}, true}; }
  // An empty text counts as the number 0.
  static FormulaValue Text(std::string_view text) {
    return FormulaValue{0, std::string(text), text.empty()};
  }
  bool IsText() const { return !isNumber; }
};

// A cell text as a formula reads it: numeric text is a number (one too large for a double an
// infinity, which evaluation turns into the domain error), other non-empty text a text, an empty
// text the number 0.
FormulaValue ValueOfCellText(std::string_view text);

// The text a formula result puts into its cell: the text of a text value, else the number in the
// general number form (very small and very large numbers in exponent form). For a cell with a
// value format the number is in the automatic number form, which the format reads and prints its
// own way (decimals, currency, percent, Chinese numerals).
std::string FormulaResultText(const FormulaValue& value, bool valueFormat = false);

}  // namespace vantre
