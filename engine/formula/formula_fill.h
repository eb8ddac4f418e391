// Formula texts made from other formulas: the fill of a formula along a row or down a column, and
// the sums, products, averages, extremes the computation commands put beside a selection.
#pragma once

#include <string>
#include <string_view>

#include "engine/formula/cell_name.h"

namespace vantre {

// The formula of a cell `offset` columns right of (`across`) or rows below `source`, made from the
// source's formula (upper-cased): across, every reference to a cell of the source's column above
// the source moves right by `offset`; down, every reference to a cell of the source's row left of
// it moves down by `offset`. Only whole names move (not after "@", a letter or a digit, not before
// a letter or a digit); a name that would leave the sheet stays as it is.
std::string FilledFormula(std::string_view formula, const CellPosition& source, bool across,
                          int offset);

// The computation commands' functions, in the order of their ids.
enum class ComputeFunction { kSum, kProduct, kAverage, kMax, kMin };
// "=sum(B2:B5)" and the like.
std::string ComputeFormula(ComputeFunction function, const CellPosition& first,
                           const CellPosition& last);

}  // namespace vantre
