/*
 * Checks how formulas read cells, tables, sheets and variables from a FakeFormulaContext, and how
 * they list their dependencies and cut long joined texts. The fixture fills the formula's own
 * table, a PRICES table on the same sheet and a TOTALS table on a second sheet. Each test then
 * either reads a result with Result or drives a CExpression through Parse and Evaluate. Parse
 * returns -1 on success. Errors reach context.messages rather than failing the formula. The last
 * test covers the cell-name helpers on their own.
 */
#include <gtest/gtest.h>

#include "engine/formula/expression.h"
#include "tests/formula/fake_formula_context.h"

namespace vantre {
namespace {

// Two sheets: 表1 with the formula's own table and a table "PRICES", 表2 with a table "TOTALS".
class FormulaReferencesTest : public ::testing::Test {
 protected:
  // Blank cells such as D4 still exist, so they can be told apart from cells that were never set.
  FormulaReferencesTest() {
    context.current->Set("A1", "10").Set("B2", "1,234.5").Set("C3", "abc").Set("D4", "");
    auto& prices = context.currentSheet->tables["PRICES"];
    prices.Set("A1", "2").Set("A2", "3").Set("B1", "5");
    // Sheet keys are GBK, so a UTF-8 literal would never match a formula's sheet name.
    auto& other = context.sheets[Utf8ToGbk("表2")];
    other.tables["TOTALS"].Set("A1", "100").Set("B2", "7");
  }
  FakeFormulaContext context;
};

TEST_F(FormulaReferencesTest, CellsOfTheOwnTable) {
  // Lower-case names, bracketed names, separators in numbers ("1,234.5" reads as 1234.5) and text
  // joining are all accepted. Empty or absent cells read as zero, so D4+1 and Z99+1 both give 1.
  // Comparisons yield 1: [A1]+[b2] gives 10+1234.5 = 1244.5.
  const std::pair<const char*, const char*> cases[] = {
      {"A1*2", "20"},       {"a1+1", "11"},       {"B2", "1234.5"}, {"C3", "abc"},
      {"C3+\"d\"", "abcd"}, {"D4+1", "1"},        {"Z99+1", "1"},   {"[A1]+[b2]", "1244.5"},
      {"A1==10", "1"},      {"C3==\"abc\"", "1"},
  };
  for (const auto& [formula, result] : cases)
    EXPECT_EQ(Result(context, formula), result) << formula;
}

TEST_F(FormulaReferencesTest, OtherTablesAndSheets) {
  // Table names are matched without case. SUM over PRICES A1:B2 gives 2+3+5 = 10, and TOTALS gives
  // 100+7 = 107. An unknown table reads as 0 and adds no message, which the check below the loop
  // confirms.
  const std::pair<const char*, const char*> cases[] = {
      {"[PRICES@A1]*[prices@A2]", "6"},
      {"SUM([PRICES@A1]:[PRICES@B2])", "10"},
      {"[表2@TOTALS@A1]+[表2@totals@B2]", "107"},
      {"SUM([表2@TOTALS@A1]:[表2@TOTALS@B2])", "107"},
      {"[NOSUCH@A1]", "0"},
      {"[NOSUCH@A1]+1", "1"},
  };
  for (const auto& [formula, result] : cases)
    EXPECT_EQ(Result(context, formula), result) << formula;
  EXPECT_TRUE(context.messages.empty());
}

TEST_F(FormulaReferencesTest, MissingSheetAndRangesAcrossTables) {
  // A missing sheet reports a message, unlike a missing table. A range whose corners name
  // different tables is refused and its SUM counts as zero. Each formula adds exactly one message,
  // in the order they ran.
  EXPECT_EQ(Result(context, "[表9@TOTALS@A1]+1"), "1");
  EXPECT_EQ(Result(context, "SUM([PRICES@A1]:[A2])+1"), "1");
  EXPECT_EQ(context.messages,
            (std::vector<std::string>{"工作表(表9)不存在!", "只能在同一表格内进行区域运算!"}));
}

TEST_F(FormulaReferencesTest, TrailBytesThatLookLikeSyntax) {
  // Table names whose double-byte characters end in "]" (0x5D) and "@" (0x40).
  context.currentSheet->tables["\x81\x5D"].Set("A1", "4");
  context.currentSheet->tables["\x81\x40"].Set("A1", "5");
  // Both names are double-byte characters whose second byte equals a syntax character, so the
  // parser must keep each pair whole.
  CExpression expression(&context);
  ASSERT_EQ(expression.Parse("[\x81\x5D@A1]*[\x81\x40@A1]"), -1);
  EXPECT_EQ(expression.Evaluate().number, 20);
  // LEN counts characters, so two double-byte characters give 2, not 4.
  ASSERT_EQ(expression.Parse("LEN(\"\x81\x5D\x81\x40\")"), -1);
  EXPECT_EQ(expression.Evaluate().number, 2);
  // UPPER leaves the double-byte character unchanged and raises only the single-byte b.
  ASSERT_EQ(expression.Parse("UPPER(\"\x81\x61"
                             "b\")"),
            -1);
  EXPECT_EQ(expression.Evaluate().text,
            "\x81\x61"
            "B");
}

TEST_F(FormulaReferencesTest, JoinedTextsStopGrowing) {
  std::string big(40000, 'x');
  context.current->Set("E1", big);
  std::string formula = "E1";
  // 101 copies of a 40000-byte text would far exceed the cap, so the result stops at exactly
  // kMaxFormulaText.
  for (int i = 0; i < 100; ++i) formula += "+E1";
  CExpression expression(&context);
  ASSERT_EQ(expression.Parse(formula), -1);
  EXPECT_EQ(expression.Evaluate().text.size(), kMaxFormulaText);
  // A cut never leaves half a double-byte character.
  std::string wide;
  for (int i = 0; i < 30000; ++i) wide += "\xD6\xD0";
  context.current->Set("E3", "a");
  // Positions are {row, column}, so {1, 4} is E2 and {2, 4} is E3, which replaces the "a" set just
  // above. The leading single-byte "a" shifts every pair by one byte.
  context.current->cells[{1, 4}] = "a" + wide;
  context.current->cells[{2, 4}] = wide;
  ASSERT_EQ(expression.Parse("E2+E3"), -1);
  std::string joined = expression.Evaluate().text;
  // One byte short of the cap means the half pair that would have straddled the cut was dropped.
  EXPECT_EQ(joined.size(), kMaxFormulaText - 1);
}

TEST_F(FormulaReferencesTest, VariablesComeBeforeCells) {
  // A variable named A1 hides the cell: RATE*A1 gives 0.5*3 = 1.5 instead of 0.5*10.
  context.variables["RATE"] = "0.5";
  context.variables["A1"] = "3";
  context.variables["NAME"] = Utf8ToGbk("王");
  EXPECT_EQ(Result(context, "RATE*A1"), "1.5");
  EXPECT_EQ(Result(context, "[rate]+1"), "1.5");
  EXPECT_EQ(Result(context, "NAME+\"五\""), "王五");
}

TEST_F(FormulaReferencesTest, HugeRangesAreCountedNotWalked) {
  // A range far beyond the table visits only the table's cells; the empty rest still counts.
  EXPECT_EQ(Result(context, "SUM(A1:XB1000000)"), "1244.5");
  EXPECT_EQ(Result(context, "MIN(A1:XB1000000)"), "0");
  EXPECT_EQ(Result(context, "MAX(A1:XB1000000)"), "1234.5");
  EXPECT_EQ(Result(context, "PRODUCT(A1:XB1000000)"), "0");
  EXPECT_EQ(Result(context, "AVERAGE(A1:A1000000)"), "0.00001");
}

TEST_F(FormulaReferencesTest, DependencyListing) {
  // With no context the expression is only parsed, which is enough to list references.
  CExpression expression;
  ASSERT_EQ(expression.Parse(Utf8ToGbk("A1+SUM(B2:C3)+[PRICES@A2]+IF(1,[表2@TOTALS@B2],RATE)+"
                                       "SUM([PRICES@B3]:[prices@A1])+[X@A1]:[Y@B1]")),
            -1);
  // References come in formula order, with rows and columns zero-based. Ranges are normalised:
  // [PRICES@B3]:[prices@A1] becomes {0,0} to {2,1} under the first spelling of the name. RATE is
  // not a cell name, so it adds nothing. Corners in different tables, X and Y, stay as two
  // single-cell references.
  std::vector<FormulaReference> expected = {
      {"", "", {{0, 0}, {0, 0}}},       {"", "", {{1, 1}, {2, 2}}},
      {"", "PRICES", {{1, 0}, {1, 0}}}, {Utf8ToGbk("表2"), "TOTALS", {{1, 1}, {1, 1}}},
      {"", "PRICES", {{0, 0}, {2, 1}}}, {"", "X", {{0, 0}, {0, 0}}},
      {"", "Y", {{0, 1}, {0, 1}}},
  };
  EXPECT_EQ(expression.References(), expected);
}

TEST(CellNameTest, NamesAndColumns) {
  struct NameCase {
    const char* name;
    bool valid;
    int row, column;
  };
  // Columns use one or two letters, counted from A = 0: ab gives 1*26+2-1 = 27, and XB gives
  // 24*26+2-1 = 625, the last valid column. So XC is refused, and so are rows 0 and 1000001.
  const NameCase cases[] = {
      {"A1", true, 0, 0},    {"ab12", true, 11, 27},    {"Z3", true, 2, 25},
      {"XB1", true, 0, 625}, {"XC1", false, 0, 0},      {"A", false, 0, 0},
      {"1A", false, 0, 0},   {"ABC1", false, 0, 0},     {"A1B", false, 0, 0},
      {"A0", false, 0, 0},   {"A1000001", false, 0, 0},
  };
  for (const auto& c : cases) {
    auto at = ParseCellName(c.name);
    ASSERT_EQ(at.has_value(), c.valid) << c.name;
    if (c.valid) {
      EXPECT_EQ(*at, (CellPosition{c.row, c.column})) << c.name;
    }
  }
  EXPECT_EQ(ColumnLetters(0), "A");
  EXPECT_EQ(ColumnLetters(26), "AA");
  EXPECT_EQ(ColumnLetters(625), "XB");
  // 626 lies past XB, so no letters come back.
  EXPECT_EQ(ColumnLetters(626), "");
  EXPECT_EQ(CellName({4, 27}), "AB5");
  // Corners are reordered, so B5:A1 gives first {0,0} and last {4,1}. A range needs exactly two
  // names.
  auto range = ParseCellRange("B5:A1");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, (CellPosition{0, 0}));
  EXPECT_EQ(range->last, (CellPosition{4, 1}));
  EXPECT_FALSE(ParseCellRange("A1:B2:C3"));
  EXPECT_FALSE(ParseCellRange("A1"));
}

}  // namespace
}  // namespace vantre
