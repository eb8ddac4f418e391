/*
 * Converts cell text to formula values and back, with numeric text read by the numeric-text parser
 * and numbers printed in general or automatic form.
 */
#include "engine/formula/formula_value.h"

#include "engine/formula/numeric_text.h"

namespace vantre {

FormulaValue ValueOfCellText(std::string_view text) {
  if (std::optional<double> number = FormulaNumberOfText(text))
    return FormulaValue::Number(*number);
  return FormulaValue::Text(text);
}

std::string FormulaResultText(const FormulaValue& value, bool valueFormat) {
  // Non-empty text is printed even when isNumber is true, so only values with empty text reach the
  // number formatters.
  if (value.IsText() || !value.text.empty()) return value.text;
  return valueFormat ? FormatAutomaticNumber(value.number) : FormatGeneralNumber(value.number);
}

}  // namespace vantre
