/*
 * Runs formulas through the fake context and checks their result text: each built-in function,
 * results that are not finite, cells too large for a double, IF's argument count and
 * GETSUBFIELDVALUE's request to the host. Result parses the UTF-8 formula, evaluates it and
 * returns its text, so a parse failure shows as "#parse" and an evaluation error as the value left
 * behind, usually 0. The last test ties the name table to the function codes.
 */
#include <gtest/gtest.h>

#include "engine/formula/expression.h"
#include "tests/formula/fake_formula_context.h"

namespace vantre {
namespace {

struct FunctionCase {
  const char* formula;
  const char* result;  // UTF-8 result text
};

// An empty text result shows as "0": a value made from an empty text counts as a number.
// Every built-in function at least once, with the date fixed at 2016-03-05 and A1:A3 = 1, 2, 3
// (A4 empty, B1 the text "x").
TEST(FormulaFunctionsTest, EveryFunction) {
  // A4 and C3 stay empty inside ranges and B1 holds text, so SUM(A1:B2) is 1+2 = 3 with B1 and the
  // unset B2 adding nothing.
  FakeFormulaContext context;
  context.current->Set("A1", "1")
      .Set("A2", "2")
      .Set("A3", "3")
      .Set("B1", "x")
      .Set("C2", "-4")
      .Set("C4", "-1");
  // INT rounds halves away from zero, unlike FLOOR; MOD takes the divisor's sign; FACTOR rounds
  // and drops the sign (4.6 gives 5! = 120); DIGIT counts places from the units digit, negative
  // for decimals, so DIGIT(1234.56,-2) is 6. MID counts characters from 0, a double-byte character
  // being one, and 1e9 is "#parse" because numbers take no exponent.
  const FunctionCase cases[] = {
      {"ATAN(1)*4", "3.141593"},
      {"SUM(A1:A3)", "6"},
      {"SUM(A1:A3,10,A1)", "17"},
      {"SUM(A1:B2)", "3"},
      {"SUM(5)", "5"},
      {"AVERAGE(A1:A4)", "1.5"},  // the empty position counts
      {"AVERAGE(1,2)", "1.5"},
      {"AVERAGE()", "0"},
      {"MAX(-3,-5)", "-3"},
      {"MAX(C2:C4)", "0"},
      {"MIN(A1:A4)", "0"},  // an empty position after the first cell counts as 0
      {"MIN(C2:C4)", "-4"},
      {"MIN(A2:A3)", "2"},
      {"MIN(A4:A5,7)", "7"},  // leading empty positions do not start the minimum
      {"ABS(-2.5)", "2.5"},
      {"SIN(0)", "0"},
      {"COS(0)", "1"},
      {"EXP(1)", "2.718282"},
      {"SQRT(16)", "4"},
      {"LOG(1000)", "3"},
      {"TAN(0)", "0"},
      {"CTAN(RADIANS(45))", "1"},
      {"ASIN(1)", "1.570796"},
      {"ACOS(1)", "0"},
      {"INT(2.5)", "3"},
      {"INT(-2.5)", "-3"},
      {"INT(2.4)", "2"},
      {"PRODUCT(A1:A3,2)", "12"},
      {"PRODUCT(A1:A4)", "0"},
      {"SIGN(-7)", "-1"},
      {"SIGN(0)", "0"},
      {"SIGN(3)", "1"},
      {"POWER(2,10)", "1024"},
      {"POWER(0,-1)", "0"},
      {"POWER(5)", "1"},
      {"POWER(1,2,3)", "0"},
      {"FACTOR(0)", "1"},
      {"FACTOR(4.6)", "120"},
      {"FACTOR(-3)", "6"},
      {"MOD(7,4)", "3"},
      {"MOD(-7,4)", "1"},
      {"MOD(7,-4)", "-1"},
      {"MOD(5,0)", "0"},
      {"MOD(5)", "0"},
      {"MOD(7.5,2)", "1.5"},
      {"SINH(0)", "0"},
      {"COSH(0)", "1"},
      {"TANH(0)", "0"},
      {"FLOOR(-2.5)", "-3"},
      {"FLOOR(2.9)", "2"},
      {"LN(EXP(2))", "2"},
      {"DEGREES(PI())", "180"},
      {"RADIANS(180)", "3.141593"},
      {"PI()", "3.141593"},
      {"YEAR()", "2016"},
      {"MONTH()", "3"},
      {"DAY()", "5"},
      {"CURDATE()", "2016/3/5"},
      {"CHNYEAR()", "贰零壹陆"},
      {"CHNMONTH()", "叁"},
      {"CHNDAY()", "伍"},
      {"CHECKMONTH()", "零叁"},
      {"CHECKDAY()", "零伍"},
      {"UPPER(\"abc中文\")", "ABC中文"},
      {"LOWER(\"ABC\")", "abc"},
      {"UPPER(12.5)", "12.5"},
      {"IF(1,2,3)", "2"},
      {"IF(0,2,3)", "3"},
      {"IF(-1,2,1/0)", "0"},  // only the taken branch runs: 1/0 sets the error but gives 0
      {"IF(1,2,1/0)", "2"},
      {"DIGIT(1234.56,0)", "4"},
      {"DIGIT(1234.56,3)", "1"},
      {"DIGIT(1234.56,-2)", "6"},
      {"DIGIT(1234.56,9)", "0"},
      {"DIGIT(1234.56)", "0"},
      {"TOTALPAGENUM()", "0"},
      {"CURPAGEINDEX()", "3"},
      {"LEFT(\"中文abc\",3)", "中文a"},
      {"RIGHT(\"中文abc\",4)", "文abc"},
      {"LEFT(\"abc\",-2)", "0"},
      {"RIGHT(\"abc\",99)", "abc"},
      {"LEN(\"中文abc\")", "5"},
      {"LEN(B1)", "1"},
      {"MID(\"中文abc\",1,2)", "文a"},
      {"MID(\"abc\",5,2)", "0"},
      {"MID(\"abc\",-3,2)", "ab"},
      {"MID(\"abc\",1,1e9)", "#parse"},
      {"MID(\"abc\",1,1000000000)", "bc"},
      {"SLN(1000,100,9)", "100"},
      {"SLN(1000,100,0)", "0"},
      {"SYD(1000,100,5,1)", "300"},
      {"SYD(1000,100,0,1)", "0"},
      {"NPER(0.1,-100,500)", "7.272541"},
      {"PMT(0.1,2,100)", "57.619048"},
      {"PMT(0.1,2,100,0,1)", "52.380952"},
  };
  for (const auto& c : cases) EXPECT_EQ(Result(context, c.formula), c.result) << c.formula;
}

TEST(FormulaFunctionsTest, NotFiniteResultsBecomeDomainErrors) {
  FakeFormulaContext context;
  // Each result is infinite or undefined in double arithmetic (a huge factorial, a zero rate, the
  // cotangent of 0, a root of a negative), and each must come out as 0 with the domain error code.
  const char* formulas[] = {"FACTOR(1000)", "FACTOR(100000000000000000000)",
                            "NPER(0,1,1)",  "PMT(0,2,100)",
                            "CTAN(0)",      "POWER(-8,0.5)"};
  for (const char* formula : formulas) {
    int errorCode = 0;
    EXPECT_EQ(Result(context, formula, &errorCode), "0") << formula;
    EXPECT_EQ(errorCode, kFormulaDomainError) << formula;
  }
}

// A cell holding a number too large for a double makes the formula fail, not count as 0.
TEST(FormulaFunctionsTest, CellsTooLargeForADoubleGiveTheDomainError) {
  FakeFormulaContext context;
  // 310 nines exceed the largest double, about 1.8e308, so the cell cannot be read as a finite
  // number.
  context.current->Set("A1", std::string(310, '9')).Set("A2", "1");
  for (const char* formula : {"A1+1", "SUM(A1:A2)", "A1*0"}) {
    int errorCode = 0;
    Result(context, formula, &errorCode);
    EXPECT_EQ(errorCode, kFormulaDomainError) << formula;
  }
}

TEST(FormulaFunctionsTest, IfNeedsThreeArguments) {
  FakeFormulaContext context;
  // With two arguments IF gives 0 and shows exactly one message through the context.
  EXPECT_EQ(Result(context, "IF(1,2)"), "0");
  EXPECT_EQ(context.messages, std::vector<std::string>{"If函数里的参数数目不为3！"});
}

TEST(FormulaFunctionsTest, SubfieldValueAsksTheHost) {
  FakeFormulaContext context;
  // The filter is trimmed before going into SQLWhere, and the answer "1,234.5" reads as 1234.5
  // despite its comma, so adding 1 gives 1235.5.
  context.filter = "  id>3 ";
  context.fieldAnswer = "1,234.5";
  EXPECT_EQ(Result(context, "GETSUBFIELDVALUE(\"staff\",\"pay\",2)+1"), "1235.5");
  EXPECT_EQ(context.lastRequest,
            "<Input><TableName>staff</TableName><FieldName>pay</FieldName><SQLWhere>id>3</SQLWhere>"
            "<RecordIndex>2</RecordIndex></Input>");
  // A GBK answer comes back as text; a call with only two arguments gives 0.
  context.fieldAnswer = Utf8ToGbk("张三");
  EXPECT_EQ(Result(context, "GETSUBFIELDVALUE(\"staff\",\"name\",0)"), "张三");
  EXPECT_EQ(Result(context, "GETSUBFIELDVALUE(1,2)"), "0");
}

TEST(FormulaFunctionsTest, EveryNameIsAFunction) {
  // Function codes run consecutively from kExprFirstFunction in the order of
  // kFormulaFunctionNames, and an unknown name gives 0.
  for (int i = 0; i < kFormulaFunctionCount; ++i) {
    EXPECT_EQ(FormulaFunctionCode(kFormulaFunctionNames[i]), kExprFirstFunction + i);
  }
  EXPECT_EQ(kFormulaFunctionCount, 53);
  EXPECT_EQ(FormulaFunctionCode("NOPE"), 0);
}

}  // namespace
}  // namespace vantre
