// The rules that tie a formula to its cell, kept apart from the table model so that the model, the
// formula dialog and the command-line fill share them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/cell_name.h"
#include "engine/formula/formula_value.h"

namespace vantre {

class CCell_Attrib;

// The formula a typed cell text enters, without its "=" and trimmed at both ends; nothing when the
// text does not start with "=" (after trimming) or the cell treats its text as text (CAttrib_Text).
std::optional<std::string> FormulaOfTypedText(std::string_view typed, const CCell_Attrib* format);

// The text a result puts into its cell: the result text, or empty for "0" when `hideZero` is set.
std::string CellTextOfResult(const FormulaValue& value, bool hideZero);

// Whether a formula reads the clock (YEAR, MONTH, DAY, CURDATE, CHNYEAR, CHNMONTH, CHNDAY), so that
// double-clicking its cell recalculates it.
bool FormulaUsesDateFunction(std::string_view formula);

// How formulas of other cells name a cell: 0 "A1", 1 "TABLE@A1", 2 "SHEET@TABLE@A1", upper-case.
std::string QualifiedCellName(std::string_view sheet, std::string_view table,
                              const CellPosition& position, int qualification);

}  // namespace vantre
