/*
 * Checks how typed text becomes a formula, how a formula result becomes cell text, which formulas
 * call a date function, and how a cell name is qualified by its table and sheet.
 */
#include "engine/formula/formula_cell.h"

#include <gtest/gtest.h>

#include "engine/formula/cell_attrib.h"
#include "tests/formula/fake_formula_context.h"

namespace vantre {
namespace {

TEST(FormulaCellTest, TypedTextEntersAFormula) {
  CAttrib_Amount amount;
  CAttrib_Text text;
  struct EntryCase {
    const char* typed;
    const CCell_Attrib* format;
    std::optional<std::string> formula;
  };
  // Spaces around the leading = are dropped, a text-format cell takes no formula, and a lone =
  // gives an empty formula rather than none.
  const EntryCase cases[] = {
      {"=A1+1", nullptr, "A1+1"},
      {"  = sum(A1:A3)  ", &amount, "sum(A1:A3)"},
      {"=A1+1", &text, std::nullopt},  // a text cell keeps what was typed
      {"A1=1", nullptr, std::nullopt},
      {"", nullptr, std::nullopt},
      {"=", nullptr, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormulaOfTypedText(c.typed, c.format), c.formula) << c.typed;
}

TEST(FormulaCellTest, HiddenZeroResults) {
  FakeFormulaContext context;
  context.current->Set("A1", "5");
  CExpression expression(&context);
  // A1-A1 gives an exact numeric zero, which the true flag shows as empty text; a text result of
  // "0" is hidden the same way, while 1E-07 is not.
  ASSERT_EQ(expression.Parse("A1-A1"), -1);
  FormulaValue zero = expression.Evaluate();
  EXPECT_EQ(CellTextOfResult(zero, true), "");
  EXPECT_EQ(CellTextOfResult(zero, false), "0");
  EXPECT_EQ(CellTextOfResult(FormulaValue::Number(0.0000001), true), "1E-07");  // small, not zero
  EXPECT_EQ(CellTextOfResult(FormulaValue::Number(2.5), true), "2.5");
  EXPECT_EQ(CellTextOfResult(FormulaValue::Text("0"), true), "");
}

TEST(FormulaCellTest, DateFunctionsAreFound) {
  const std::pair<const char*, bool> cases[] = {
      {"year()", true}, {"CHNMONTH()+1", true}, {"CurDate()", true},
      {"DAY()", true},  {"SUM(A1:A3)", false},  {"\xC4\xEA+1", false},
  };
  for (const auto& [formula, uses] : cases)
    EXPECT_EQ(FormulaUsesDateFunction(formula), uses) << formula;
}

TEST(FormulaCellTest, QualifiedNames) {
  // The position is {row, column} from zero, so {2, 1} is B3; the last argument picks how many of
  // table and sheet prefix the upper-cased name.
  CellPosition b3{2, 1};
  EXPECT_EQ(QualifiedCellName("s1", "t1", b3, 0), "B3");
  EXPECT_EQ(QualifiedCellName("s1", "t1", b3, 1), "T1@B3");
  EXPECT_EQ(QualifiedCellName("s1", "t1", b3, 2), "S1@T1@B3");
  // Upper-casing leaves double-byte characters alone, even when a trail byte is a letter.
  EXPECT_EQ(QualifiedCellName("\xB1\x61", "\xB1\x6D", b3, 2), "\xB1\x61@\xB1\x6D@B3");
}

}  // namespace
}  // namespace vantre
