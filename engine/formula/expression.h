// Formulas of table cells: the parser, the expression tree and its evaluation. A CExpression lives
// for one calculation; what it reads from the document comes through a FormulaContext.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula/cell_name.h"
#include "engine/formula/formula_value.h"
#include "engine/storage/persistent.h"

namespace vantre {

class FormulaContext;

// Node kinds. Operators use their character codes.
enum ExprKind : uint16_t {
  kExprAdd = '+',
  kExprSubtract = '-',  // with only a right child: negation
  kExprMultiply = '*',
  kExprDivide = '/',
  kExprPower = '^',
  kExprLess = '<',
  kExprGreater = '>',
  kExprNot = '!',
  kExprAbsolute = '|',
  kExprString = '"',
  kExprNumber = 64,
  kExprEqual = 1000,
  kExprGreaterEqual = 1001,
  kExprLessEqual = 1002,
  kExprBracketReference = 1003,
  kExprArgumentList = 1004,
  kExprRange = 1005,
  kExprEmptyArguments = 1006,
  kExprName = 1999,
  kExprFirstFunction = 2000,
  kExprLastFunction = 2052,
};

struct ExprNode {
  std::unique_ptr<ExprNode> left;
  std::unique_ptr<ExprNode> right;
  uint16_t kind = 0;
  double value = 0;
  std::string text;  // literal, upper-case name, range text, or the inside of brackets
  std::vector<std::unique_ptr<ExprNode>> arguments;
  int depth = 1;  // of the subtree, bounded so that evaluation never runs out of stack
};

// The built-in functions by code.
enum FormulaFunction : uint16_t {
  kFnAtan = 2000,
  kFnSum = 2001,
  kFnAverage = 2002,
  kFnMax = 2003,
  kFnMin = 2004,
  kFnAbs = 2005,
  kFnSin = 2006,
  kFnCos = 2007,
  kFnExp = 2008,
  kFnSqrt = 2009,
  kFnLog = 2010,
  kFnTan = 2011,
  kFnCtan = 2012,
  kFnAsin = 2013,
  kFnAcos = 2014,
  kFnInt = 2015,
  kFnProduct = 2016,
  kFnSign = 2017,
  kFnPower = 2018,
  kFnFactor = 2019,
  kFnMod = 2020,
  kFnSinh = 2021,
  kFnCosh = 2022,
  kFnTanh = 2023,
  kFnFloor = 2024,
  kFnLn = 2025,
  kFnDegrees = 2026,
  kFnRadians = 2027,
  kFnPi = 2028,
  kFnYear = 2029,
  kFnMonth = 2030,
  kFnDay = 2031,
  kFnCurDate = 2032,
  kFnChnYear = 2033,
  kFnChnMonth = 2034,
  kFnChnDay = 2035,
  kFnUpper = 2036,
  kFnLower = 2037,
  kFnIf = 2038,
  kFnDigit = 2039,
  kFnCheckMonth = 2040,
  kFnCheckDay = 2041,
  kFnTotalPageNum = 2042,
  kFnCurPageIndex = 2043,
  kFnLeft = 2044,
  kFnRight = 2045,
  kFnLen = 2046,
  kFnMid = 2047,
  kFnSln = 2048,
  kFnSyd = 2049,
  kFnNper = 2050,
  kFnPmt = 2051,
  kFnGetSubfieldValue = 2052,
};

// Texts joined by "+" are cut at this many bytes.
inline constexpr size_t kMaxFormulaText = 65536;

// The function of code 2000 + i is kFormulaFunctionNames[i].
inline constexpr int kFormulaFunctionCount = kExprLastFunction - kExprFirstFunction + 1;
extern const char* const kFormulaFunctionNames[kFormulaFunctionCount];
// The code of an upper-case function name, or 0.
uint16_t FormulaFunctionCode(std::string_view upperName);

// A cell or a range a formula reads. Empty sheet and table names mean the formula's own.
struct FormulaReference {
  std::string sheet;
  std::string table;
  CellRange range;  // first == last for a single cell
  bool operator==(const FormulaReference&) const = default;
};

enum FormulaErrorCode : int32_t {
  kFormulaNoError = 0,
  kFormulaDivideByZero = 1,
  kFormulaUnknownName = 3,
  kFormulaDomainError = 4,
};

class CExpression : public CPersistent {
  VANTRE_DECLARE_CLASS(CExpression)

 public:
  CExpression();
  explicit CExpression(const FormulaContext* context);
  ~CExpression() override;

  void SetContext(const FormulaContext* context) { context_ = context; }

  // Parses `formula` (without its leading "="): -1 when all of it became the tree, else the
  // position where parsing stopped, with the first error's message in errorText (empty for an
  // unclosed string).
  int Parse(std::string_view formula);
  // Evaluates the parsed tree (0 without one); errorCode tells what went wrong.
  FormulaValue Evaluate();
  FormulaValue Evaluate(const ExprNode* node);
  // Parses and evaluates, showing a parse error or a division by zero through the context: 1 with
  // the value, or 0.
  int Calculate(std::string_view formula, FormulaValue& value);
  // Calculate for a tree parsed before (a recalculation keeps the trees of its cells): evaluates it
  // again, reporting a division by zero.
  int CalculateParsed(FormulaValue& value);

  // The cells and ranges the parsed tree reads, in formula order, for the recalculation graph.
  std::vector<FormulaReference> References() const;

  // The record is the formula text; loading parses it.
  void Serialize(CArchive& ar) override;

  const std::string& errorText() const { return errorText_; }
  const std::string& text() const { return text_; }
  int position() const { return position_; }
  const ExprNode* root() const { return root_.get(); }
  int32_t errorCode() const { return errorCode_; }

  // Parentheses, signs and "!" nested deeper than this, or a tree deeper than kMaxTreeDepth, are
  // refused as formula errors.
  static constexpr int kMaxNesting = 200;
  static constexpr int kMaxTreeDepth = 1000;

 private:
  class Parser;
  class Evaluator;

  const FormulaContext* context_ = nullptr;
  std::string errorText_;
  std::string text_;
  int position_ = 0;
  std::unique_ptr<ExprNode> root_;
  int32_t errorCode_ = kFormulaNoError;
};

// Replaces the first "%d" or "%s" of a message with `argument`.
std::string FormatMessage(std::string_view message, std::string_view argument);

}  // namespace vantre
