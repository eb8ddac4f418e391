// Formulas made by the fill and computation commands.
#include "engine/formula/formula_fill.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

TEST(FormulaFill, MovesOnlyWholeNamesOfTheSourceColumnOrRow) {
  struct Case {
    const char* formula;
    CellPosition source;
    bool across;
    int offset;
    const char* expected;
  };
  const Case cases[] = {
      // Across from B5: names in column B above row 5 move; others stay.
      {"=sum(b1:b4)+a1", {4, 1}, true, 2, "=SUM(D1:D4)+A1"},
      {"B4*B5+B9", {4, 1}, true, 1, "C4*B5+B9"},
      // Down from E2: names in row 2 left of column E move.
      {"SUM(A2:D2)/E2+A1", {1, 4}, false, 3, "SUM(A5:D5)/E2+A1"},
      // Qualified names, longer words and function names are not cell names of this table.
      {"[T@B1]+B1X+LOG10(B1)+AB1", {4, 1}, true, 1, "[T@B1]+B1X+LOG10(C1)+AB1"},
      // A name that would leave the sheet stays.
      {"B1", {4, 1}, true, -5, "B1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledFormula(c.formula, c.source, c.across, c.offset), c.expected) << c.formula;
  }
}

TEST(FormulaFill, ComputationFormulasNameTheFirstAndLastCell) {
  EXPECT_EQ(ComputeFormula(ComputeFunction::kSum, {1, 1}, {4, 1}), "=sum(B2:B5)");
  EXPECT_EQ(ComputeFormula(ComputeFunction::kMin, {0, 0}, {0, 27}), "=min(A1:AB1)");
}

}  // namespace
}  // namespace vantre
