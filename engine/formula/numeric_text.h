// Reading cell texts as numbers and printing numbers as cell texts. Formulas, value formats,
// sorting, fills and charts all read and print by these rules, in the C locale whatever the process
// locale is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantre {

// The value of a numeric text: surrounding blanks, an optional leading "-", digits with at most one
// ".", and "," only between groups of exactly three integer digits. Anything else (a "+", inner
// blanks, no digit at all) is not numeric. A magnitude beyond the range of a double is not numeric
// either, so no infinity ever comes out of a cell text; one too small to represent reads as 0.
std::optional<double> NumericTextValue(std::string_view text);
inline bool IsNumericText(std::string_view text) { return NumericTextValue(text).has_value(); }
// The value a formula reads from a cell text: as NumericTextValue, except that a numeric text too
// large for a double gives an infinity of its sign, which the formula turns into its domain error
// rather than reading the cell as 0, and that the exponent form other formula results show in
// ("1.5E-07", "-1E+29") is a number too.
std::optional<double> FormulaNumberOfText(std::string_view text);

// `value` with exactly `decimals` digits after the point (capped at 30), rounded as formatted
// printing rounds. A result whose digits are all zero carries no "-". Not-finite values print as
// "0": they never reach a cell.
std::string PrintFixed(double value, int decimals);

// The automatic number form: six decimals, then trailing zeros and a trailing "." removed (2.5, 3).
// A `decimals` of 0 or more prints exactly that many instead. Either way at most 15 significant
// digits show, as a spreadsheet shows them: digits beyond the 15th are not part of what a double
// holds reliably. Without fixed decimals a number of 1E+15 or more in magnitude shows in exponent
// form ("1E+29", "-1.23456789012346E+20"); with them the digits past the 15th show as zeros.
std::string FormatAutomaticNumber(double value, int decimals = -1);

// The form a formula result shows in, as a spreadsheet's general format shows numbers: the
// automatic number form, except that a number whose first significant digit lies past the sixth
// decimal (which that form would show as 0 or 0.000001) shows in exponent form with at most 15
// significant digits ("1E-07", "-1.5E-10"). Value formats keep printing the automatic form.
std::string FormatGeneralNumber(double value);

// Inserts "," before every third integer digit counted leftwards from the "." (or the end). A text
// that is empty, already holds a ",", or has a "-" anywhere but first is returned unchanged.
std::string InsertThousandsSeparators(std::string_view text);

// -1 when `text` is not numeric text, else the number of characters after its "." (0 without one).
int DecimalsOf(std::string_view text);

}  // namespace vantre
