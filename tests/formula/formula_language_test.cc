/*
 * Checks the formula language end to end: precedence and signs, rounding noise cancelling to 0,
 * evaluation and parse errors with their messages and stop offsets, the messages Calculate shows,
 * the node kinds of the tree, the depth limit and the stored record. Parse gives -1 on success and
 * otherwise the offset where it stopped, leaving root() null.
 */
#include <gtest/gtest.h>

#include "engine/formula/expression.h"
#include "engine/formula/formula_messages.h"
#include "engine/storage/archive.h"
#include "tests/formula/fake_formula_context.h"

namespace vantre {
namespace {

// A case that names no code expects evaluation without error.
struct ResultCase {
  const char* formula;
  const char* result;
  int errorCode = 0;
};

void CheckResults(FakeFormulaContext& context, std::initializer_list<ResultCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    // Starting at -1 means a formula that fails to parse, which never sets the code, cannot pass
    // as error-free.
    int errorCode = -1;
    EXPECT_EQ(Result(context, c.formula, &errorCode), c.result);
    EXPECT_EQ(errorCode, c.errorCode);
  }
}

TEST(FormulaLanguageTest, OperatorsAndPrecedence) {
  FakeFormulaContext context;
  // ^ groups left to right (2^3^2 is 8^2 = 64), a leading sign binds before ^ (-2^2 is 4), and
  // 1+2<3 reads as 1+(2<3) = 2. % divides by 100, 1.5.7 reads as 1.5, and a number added to a text
  // gives the number.
  CheckResults(context, {
                            {"1+2*3", "7"},
                            {"(1+2)*3", "9"},
                            {"7-2-1", "4"},
                            {"8/2/2", "2"},
                            {"2^3^2", "64"},  // left-associative
                            {"2*3^2", "18"},
                            // A sign belongs to the operand right after it.
                            {"-2+3", "1"},
                            {"2+-3", "-1"},
                            {"3*-2+1", "-5"},
                            {"-2^2", "4"},
                            {"--2", "2"},
                            // Comparisons bind tighter than arithmetic.
                            {"1+2<3", "2"},
                            {"2>1", "1"},
                            {"2>=2", "1"},
                            {"2=>3", "0"},
                            {"2<=2", "1"},
                            {"3=<2", "0"},
                            {"2==2", "1"},
                            {"\"ab\"==\"ab\"", "1"},
                            {"\"ab\"==\"AB\"", "0"},
                            {"!0", "1"},
                            {"!5", "0"},
                            {"!!5", "1"},
                            {"|-3|", "3"},
                            {"|2-5|*2", "6"},
                            {"10%", "0.1"},
                            {"50%*4", "2"},
                            {"1.5.7", "1.5"},
                            {"\"ab\"+\"cd\"", "abcd"},
                            {"\"ab\"+1", "1"},
                            {"\"中文\"+\"表格\"", "中文表格"},
                            {"\"\"", "0"},
                            {" 1 + 2 ", "3"},
                            {"( 1 )", "1"},
                            {"SUM (1,2)", "3"},
                            {"sum(1,2)", "3"},
                            {"1/3", "0.333333"},
                        });
}

// Sums and differences that cancel down to the binary noise of decimal amounts are 0; a real small
// result shows in exponent form with at most 15 significant digits.
TEST(FormulaLanguageTest, SmallResults) {
  FakeFormulaContext context;
  // These three cancel exactly in decimal but not in binary doubles, so sums through cells, SUM
  // and AVERAGE must all still come out 0.
  context.current->Set("A1", "0.1").Set("A2", "0.2").Set("A3", "-0.3").Set("B1", "1E-07");
  // 1.0000001-1 keeps its true tiny difference, and DIGIT still picks places in 1.5e20, past the
  // range where doubles hold every integer.
  CheckResults(context,
               {
                   {"0.1+0.2-0.3", "0"},
                   {"0.3-0.1-0.2", "0"},
                   {"A1+A2+A3", "0"},
                   {"SUM(A1:A3)", "0"},
                   {"AVERAGE(A1:A3)", "0"},
                   {"1.1-1-0.1", "0"},
                   {"0.0000001", "1E-07"},
                   {"0.00000015*0.001", "1.5E-10"},
                   {"-1/3/1000000", "-3.33333333333333E-07"},
                   {"0.0000001+0.0000002", "3E-07"},
                   {"1.0000001-1",
                    "1.00000000058387E-07"},  // a true difference, with the noise of 1.0000001
                   {"0.000001", "0.000001"},
                   {"B1*10000000", "1"},
                   {"DIGIT(POWER(10,20)*1.5,20)", "1"},
                   {"DIGIT(POWER(10,20)*1.5,19)", "5"},
                   {"DIGIT(POWER(10,20)*1.5,-1)", "0"},
               });
}

TEST(FormulaLanguageTest, EvaluationErrors) {
  FakeFormulaContext context;
  // A division by zero gives 0 for that division and evaluation goes on, so 5/(2-2)+1 is 1; any
  // infinite or NaN result, a 401-digit literal included, becomes 0 with the domain error.
  CheckResults(context,
               {
                   {"1/0", "0", kFormulaDivideByZero},
                   {"5/(2-2)+1", "1", kFormulaDivideByZero},
                   {"UNKNOWNNAME", "0", kFormulaUnknownName},
                   {"SQRT(-1)", "0", kFormulaDomainError},
                   {"LOG(0)", "0", kFormulaDomainError},
                   {"LN(-2)", "0", kFormulaDomainError},
                   // Nothing infinite or undefined reaches a cell.
                   {"10^400", "0", kFormulaDomainError},
                   {"ASIN(2)", "0", kFormulaDomainError},
                   {"EXP(1000)-EXP(1000)", "0", kFormulaDomainError},
                   {std::string("1" + std::string(400, '0')).c_str(), "0", kFormulaDomainError},
               });
}

struct ParseCase {
  const char* formula;
  const char* message;  // UTF-8; empty: no message of its own
  int stop;
};

TEST(FormulaLanguageTest, ParseErrors) {
  // A single = is no operator, an unclosed string stops at 0 with no message of its own, and PI or
  // SUM without parentheses stop at their end.
  const ParseCase cases[] = {
      {"1+", "公式存在错误!", 2},
      {"1 2", "公式存在错误!", 2},
      {"(1+2) ", "公式存在错误!", 5},
      {"1 > = 2", "公式存在错误!", 4},
      {"1=2", "公式存在错误!", 1},
      {"SUM(1,,2)", "公式存在错误!", 6},
      {"*3", "公式存在错误!", 0},
      {"", "公式存在错误!", 0},
      {"(1+2", "缺少一个小括号\")\"!", 4},
      {"SUM(1,2", "缺少一个小括号\")\"!", 7},
      {"|1+2", "缺少一个绝对值符号\"|\"!", 4},
      {"[A1", "找不到\"]\"!", 3},
      {"[A1]:", "找不到\"]\"!", 5},
      {"[A1]:A2", "找不到\"]\"!", 5},
      {"[A1:B2]", "在两个中括号之间不能有区域运算符(\":\")!", 3},
      {"\"abc", "", 0},
      {"A1:", "公式存在错误!", 3},
      {"A1:B2:C3", "公式存在错误!", 8},
      {"PI", "公式存在错误!", 2},
      {"SUM", "公式存在错误!", 3},
      {"1e5", "公式存在错误!", 1},  // no exponents: "e5" is left over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    // Parsing needs no context; every failure must leave no tree behind.
    CExpression expression;
    EXPECT_EQ(expression.Parse(c.formula), c.stop);
    EXPECT_EQ(GbkToUtf8(expression.errorText()), c.message);
    EXPECT_EQ(expression.root(), nullptr);
  }
}

TEST(FormulaLanguageTest, CalculateShowsTheMessages) {
  FakeFormulaContext context;
  context.current->Set("A1", "8");
  CExpression expression(&context);
  FormulaValue value;
  // Calculate returns 0 and shows a message for a division by zero or a parse error, but returns 1
  // for a domain error, silently, with the value set to 0.
  EXPECT_EQ(expression.Calculate("A1/0", value), 0);
  EXPECT_EQ(expression.Calculate("(1", value), 0);
  EXPECT_EQ(expression.Calculate("\"ab", value), 0);
  EXPECT_EQ(expression.Calculate("SQRT(-4)", value), 1);  // domain errors give 0 silently
  EXPECT_EQ(value.number, 0);
  EXPECT_EQ(expression.Calculate("A1/4", value), 1);
  EXPECT_EQ(value.number, 2);
  EXPECT_EQ(context.messages,
            (std::vector<std::string>{"不能除以零!", "缺少一个小括号\")\"!", "语法错误: 0"}));
}

TEST(FormulaLanguageTest, NodeKindsOfTheTree) {
  struct KindCase {
    const char* formula;
    uint16_t kind;
  };
  // The root's kind is the outermost operator or function; a call's root carries the function's
  // code with its arguments as the right child.
  const KindCase cases[] = {
      {"1", kExprNumber},
      {"\"a\"", kExprString},
      {"A1", kExprName},
      {"[A1]", kExprBracketReference},
      {"[A1]:[B2]", kExprRange},
      {"1==2", kExprEqual},
      {"1>=2", kExprGreaterEqual},
      {"1<=2", kExprLessEqual},
      {"|1|", kExprAbsolute},
      {"!1", kExprNot},
      {"PI()", kFnPi},
      {"GETSUBFIELDVALUE(1,2,3)", kFnGetSubfieldValue},
  };
  for (const auto& c : cases) {
    CExpression expression;
    ASSERT_EQ(expression.Parse(c.formula), -1) << c.formula;
    EXPECT_EQ(expression.root()->kind, c.kind) << c.formula;
  }
  // All arguments hang under one argument-list node, empty parentheses get their own kind, and
  // parsing again into the same CExpression replaces the earlier tree.
  CExpression list;
  ASSERT_EQ(list.Parse("SUM(1,2,3)"), -1);
  EXPECT_EQ(list.root()->right->kind, kExprArgumentList);
  EXPECT_EQ(list.root()->right->arguments.size(), 3u);
  ASSERT_EQ(list.Parse("PI()"), -1);
  EXPECT_EQ(list.root()->right->kind, kExprEmptyArguments);
}

TEST(FormulaLanguageTest, DeepNestingIsRefusedNotOverflowed) {
  // Parentheses and leading signs may parse only at depth 50; deeper texts must be refused with a
  // stop offset, while the ABS chain is only required to return.
  const int depths[] = {50, 5000, 100000};
  for (int depth : depths) {
    CExpression parens;
    std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    int stop = parens.Parse(nested);
    EXPECT_EQ(stop == -1, depth == 50) << depth;

    CExpression signs;
    EXPECT_EQ(signs.Parse(std::string(depth, '-') + "1") == -1, depth == 50) << depth;

    CExpression functions;
    std::string calls;
    for (int i = 0; i < depth; ++i) calls += "ABS ";
    functions.Parse(calls + "1");

    CExpression chain;
    std::string sum = "1";
    for (int i = 0; i < depth; ++i) sum += "+1";
    int chainStop = chain.Parse(sum);
    // A + chain is refused once it reaches kMaxTreeDepth operators, with the generic message;
    // below that it must sum to depth + 1.
    if (depth < CExpression::kMaxTreeDepth) {
      EXPECT_EQ(chainStop, -1);
      EXPECT_EQ(chain.Evaluate().number, depth + 1);
    } else {
      EXPECT_NE(chainStop, -1);
      EXPECT_EQ(GbkToUtf8(chain.errorText()), "公式存在错误!");
    }
  }
  // Arguments of one call do not deepen the tree, so 100001 of them still parse and sum to 100001.
  CExpression list;
  std::string many = "SUM(1";
  for (int i = 0; i < 100000; ++i) many += ",1";
  ASSERT_EQ(list.Parse(many + ")"), -1);
  EXPECT_EQ(list.Evaluate().number, 100001);
}

TEST(FormulaLanguageTest, RecordIsTheFormulaText) {
  CExpression expression;
  ASSERT_EQ(expression.Parse("1+2"), -1);
  CArchive out;
  expression.Serialize(out);
  std::vector<uint8_t> bytes = out.TakeBytes();
  // The record is a count, here the single byte 3, followed by the formula text; loading rebuilds
  // the tree from that text, so Evaluate works without a separate Parse.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{3, '1', '+', '2'}));
  CArchive in{std::span<const uint8_t>(bytes)};
  CExpression loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.Evaluate().number, 3);
}

}  // namespace
}  // namespace vantre
