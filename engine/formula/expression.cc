/*
 * Turns formula text into a tree of ExprNode and evaluates it through Evaluate. Parse copies the
 * text into the object, runs the recursive-descent Parser over that copy, and keeps the root, the
 * stop position and the first error message. Calculate parses, then calls CalculateParsed, which
 * evaluates the tree and reports a divide-by-zero through the formula context when one is set.
 * Function names become node kinds by their index in kFormulaFunctionNames, and ranges written as
 * A1:B2 are checked with ParseCellRange. Only the text is archived, so loading parses it again.
 */
#include "engine/formula/expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/gbk.h"
#include "engine/formula/formula_context.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/numeric_text.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CExpression, void, 2000);

// A name's index fixes its node kind: FormulaFunctionCode returns kExprFirstFunction plus the
// index, so reordering this table changes the kind each function parses to.
const char* const kFormulaFunctionNames[kFormulaFunctionCount] = {
    "ATAN",
    "SUM",
    "AVERAGE",
    "MAX",
    "MIN",
    "ABS",
    "SIN",
    "COS",
    "EXP",
    "SQRT",
    "LOG",
    "TAN",
    "CTAN",
    "ASIN",
    "ACOS",
    "INT",
    "PRODUCT",
    "SIGN",
    "POWER",
    "FACTOR",
    "MOD",
    "SINH",
    "COSH",
    "TANH",
    "FLOOR",
    "LN",
    "DEGREES",
    "RADIANS",
    "PI",
    "YEAR",
    "MONTH",
    "DAY",
    "CURDATE",
    "CHNYEAR",
    "CHNMONTH",
    "CHNDAY",
    "UPPER",
    "LOWER",
    "IF",
    "DIGIT",
    "CHECKMONTH",
    "CHECKDAY",
    "TOTALPAGENUM",
    "CURPAGEINDEX",
    "LEFT",
    "RIGHT",
    "LEN",
    "MID",
    "SLN",
    "SYD",
    "NPER",
    "PMT",
    "GETSUBFIELDVALUE",
};

uint16_t FormulaFunctionCode(std::string_view upperName) {
  // Every name of every formula is looked up here: measure the names once, not on each comparison.
  static const auto names = [] {
    std::array<std::string_view, kFormulaFunctionCount> views;
    for (int i = 0; i < kFormulaFunctionCount; ++i)
      views[static_cast<size_t>(i)] = kFormulaFunctionNames[i];
    return views;
  }();
  for (int i = 0; i < kFormulaFunctionCount; ++i) {
    if (upperName == names[static_cast<size_t>(i)])
      return static_cast<uint16_t>(kExprFirstFunction + i);
  }
  // 0 means not a function; Name then treats the word as a cell name or range.
  return 0;
}

// Substitutes `argument` for the first "%" only when "d" or "s" follows it; otherwise the message
// comes back unchanged. "at %d" with "7" gives "at 7".
std::string FormatMessage(std::string_view message, std::string_view argument) {
  std::string text(message);
  size_t at = text.find('%');
  if (at != std::string::npos && at + 1 < text.size() &&
      (text[at + 1] == 'd' || text[at + 1] == 's')) {
    text.replace(at, 2, argument);
  }
  return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::unique_ptr<ExprNode> MakeNode(uint16_t kind) {
  auto node = std::make_unique<ExprNode>();
  node->kind = kind;
  return node;
}

int DepthOf(const std::unique_ptr<ExprNode>& node) { return node ? node->depth : 0; }

}  // namespace

// Recursive descent over the formula text, lowest precedence first. Every rule returns null after
// an error; the first error's message is kept.
class CExpression::Parser {
 public:
  Parser(std::string_view text, std::string& errorText) : text_(text), errorText_(errorText) {}

  // Text left after the top-level expression is an error: "1)" stops with the position at the ")".
  std::unique_ptr<ExprNode> ParseAll() {
    auto root = Additive();
    if (root && pos_ < text_.size()) root = Fail(formula_messages::kFormulaError);
    return root;
  }
  size_t position() const { return pos_; }

 private:
  // Only the first failure sets the message; Fails on the way back up keep it. A null message
  // marks failure but leaves the text empty, which Calculate turns into a syntax error naming the
  // position.
  std::unique_ptr<ExprNode> Fail(const char* message) {
    if (!failed_ && message) errorText_ = message;
    failed_ = true;
    return nullptr;
  }

  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void SkipSpaces() {
    while (Peek() == ' ') ++pos_;
  }

  // Joins two operands; a tree deeper than the evaluator may recurse is refused.
  std::unique_ptr<ExprNode> Binary(uint16_t kind, std::unique_ptr<ExprNode> left,
                                   std::unique_ptr<ExprNode> right) {
    // Unary nodes pass a null left operand, so only a missing right operand fails; DepthOf counts
    // the missing one as 0.
    if (!right) return Fail(formula_messages::kFormulaError);
    auto node = MakeNode(kind);
    node->depth = 1 + std::max(DepthOf(left), DepthOf(right));
    node->left = std::move(left);
    node->right = std::move(right);
    if (node->depth > kMaxTreeDepth) return Fail(formula_messages::kFormulaError);
    return node;
  }
  std::unique_ptr<ExprNode> Unary(uint16_t kind, std::unique_ptr<ExprNode> operand) {
    return Binary(kind, nullptr, std::move(operand));
  }

  std::unique_ptr<ExprNode> Additive() {
    auto left = Term();
    while (left && (Peek() == '+' || Peek() == '-')) {
      // The operator character itself is the node kind, and operators of one level group to the
      // left: 1-2-3 is (1-2)-3.
      uint16_t kind = static_cast<uint16_t>(text_[pos_++]);
      left = Binary(kind, std::move(left), Term());
    }
    return left;
  }

  std::unique_ptr<ExprNode> Term() {
    auto left = Power();
    while (left && (Peek() == '*' || Peek() == '/')) {
      uint16_t kind = static_cast<uint16_t>(text_[pos_++]);
      left = Binary(kind, std::move(left), Power());
    }
    return left;
  }

  // Power binds tighter than * and /, and chains group left: 2^3^2 is (2^3)^2 = 64.
  std::unique_ptr<ExprNode> Power() {
    auto left = Comparison();
    while (left && Peek() == '^') {
      ++pos_;
      left = Binary(kExprPower, std::move(left), Comparison());
    }
    return left;
  }

  // The comparison operator at the position, consumed; 0 when there is none (a single "=" is none).
  uint16_t ComparisonOperator() {
    char a = Peek(), b = Peek(1);
    uint16_t kind = 0;
    size_t length = 2;
    // Both orders of the two-character operators are accepted ("=>" is ">="); a lone "=" matches
    // nothing, so "1=2" stops before the "=" and ParseAll reports the error.
    if ((a == '>' && b == '=') || (a == '=' && b == '>')) {
      kind = kExprGreaterEqual;
    } else if ((a == '<' && b == '=') || (a == '=' && b == '<')) {
      kind = kExprLessEqual;
    } else if (a == '=' && b == '=') {
      kind = kExprEqual;
    } else if (a == '<' || a == '>') {
      kind = static_cast<uint16_t>(a);
      length = 1;
    }
    if (kind) pos_ += length;
    return kind;
  }

  // Comparisons bind tighter than every arithmetic operator, since Power calls this rule: 1+2>1 is
  // 1+(2>1), and 1<2<3 is (1<2)<3.
  std::unique_ptr<ExprNode> Comparison() {
    auto left = UnaryRule();
    while (left) {
      uint16_t kind = ComparisonOperator();
      if (!kind) break;
      left = Binary(kind, std::move(left), UnaryRule());
    }
    return left;
  }

  // Guards the rules that recurse without consuming an operator chain.
  struct NestingGuard {
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    int& depth_;
  };

  std::unique_ptr<ExprNode> UnaryRule() {
    // UnaryRule and Primary recurse through "!", signs, bars, parentheses and function arguments;
    // the guard's count bounds that recursion, and its destructor undoes the count on every return
    // path.
    NestingGuard guard(nesting_);
    if (nesting_ > kMaxNesting) return Fail(formula_messages::kFormulaError);
    SkipSpaces();
    if (Peek() == '!') {
      ++pos_;
      return Unary(kExprNot, UnaryRule());
    }
    return Primary();
  }

  std::unique_ptr<ExprNode> Primary() {
    NestingGuard guard(nesting_);
    if (nesting_ > kMaxNesting) return Fail(formula_messages::kFormulaError);
    SkipSpaces();
    char c = Peek();
    if (c == '"') return StringLiteral();
    if (c == '(') return Parenthesised();
    if (c == '-') {
      // A sign belongs to the operand right after it: -2+3 is 1.
      ++pos_;
      // Negation is a subtract node with no left operand, and it takes only the unary operand, so
      // -2^2 is (-2)^2 = 4.
      return Unary(kExprSubtract, UnaryRule());
    }
    if (c == '[') return BracketedReference();
    if (c == '|') {
      ++pos_;
      auto inner = Additive();
      if (!inner) return Fail(formula_messages::kFormulaError);
      if (Peek() != '|') return Fail(formula_messages::kMissingAbsoluteBar);
      ++pos_;
      return Unary(kExprAbsolute, std::move(inner));
    }
    if (IsDigit(c)) return NumberLiteral();
    if (IsLetter(c)) return Name();
    return Fail(formula_messages::kFormulaError);
  }

  std::unique_ptr<ExprNode> StringLiteral() {
    // There are no escapes: the literal ends at the next double quote. When none follows, the
    // position stays on the opening quote.
    size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) return Fail(nullptr);  // reported by position alone
    auto node = MakeNode(kExprString);
    node->text = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return node;
  }

  std::unique_ptr<ExprNode> Parenthesised() {
    ++pos_;
    SkipSpaces();
    // "()" is a node of its own: the argument a function written with empty parentheses, such as
    // PI(), gets.
    if (Peek() == ')') {
      ++pos_;
      return MakeNode(kExprEmptyArguments);
    }
    auto first = Additive();
    if (!first) return Fail(formula_messages::kFormulaError);
    // A single expression in parentheses comes back as it is, with no node for the parentheses.
    if (Peek() != ',') {
      if (Peek() != ')') return Fail(formula_messages::kMissingParenthesis);
      ++pos_;
      return first;
    }
    // Two or more comma-separated expressions become one list node, as in SUM(1,2,3), one deeper
    // than its deepest argument.
    auto list = MakeNode(kExprArgumentList);
    list->depth = 1 + first->depth;
    list->arguments.push_back(std::move(first));
    while (Peek() == ',') {
      ++pos_;
      auto next = Additive();
      if (!next) return Fail(formula_messages::kFormulaError);
      list->depth = std::max(list->depth, 1 + next->depth);
      list->arguments.push_back(std::move(next));
    }
    if (Peek() != ')') return Fail(formula_messages::kMissingParenthesis);
    ++pos_;
    return list;
  }

  // "[" reference "]" and the range of two of them.
  std::unique_ptr<ExprNode> BracketedReference() {
    auto first = OneBracket();
    if (!first) return nullptr;
    // A lone bracket is a reference; a range needs ":" straight after the "]" and the second "["
    // straight after the ":", with no spaces.
    if (Peek() != ':') return first;
    ++pos_;
    if (Peek() != '[') return Fail(formula_messages::kMissingBracket);
    auto second = OneBracket();
    if (!second) return nullptr;
    auto range = MakeNode(kExprRange);
    range->depth = 2;
    range->left = std::move(first);
    range->right = std::move(second);
    return range;
  }

  std::unique_ptr<ExprNode> OneBracket() {
    size_t start = ++pos_;
    // Steps whole GBK characters: a trail byte may look like "]" or ":".
    size_t i = start;
    // The text up to "]" is kept as written, not upper-cased; a ":" inside fails with the position
    // on it, and a missing "]" puts the position at the end.
    while (i < text_.size() && text_[i] != ']') {
      if (text_[i] == ':') {
        pos_ = i;
        return Fail(formula_messages::kRangeInsideBrackets);
      }
      i += IsGbkLeadByte(static_cast<unsigned char>(text_[i])) && i + 1 < text_.size() ? 2 : 1;
    }
    if (i >= text_.size()) {
      pos_ = text_.size();
      return Fail(formula_messages::kMissingBracket);
    }
    auto node = MakeNode(kExprBracketReference);
    node->text = std::string(text_.substr(start, i - start));
    pos_ = i + 1;
    return node;
  }

  std::unique_ptr<ExprNode> NumberLiteral() {
    size_t start = pos_;
    while (IsDigit(Peek()) || Peek() == '.') ++pos_;
    auto node = MakeNode(kExprNumber);
    const char* first = text_.data() + start;
    auto [end, ec] =
        std::from_chars(first, text_.data() + pos_, node->value, std::chars_format::fixed);
    (void)end;
    // Too many digits for a double: infinity, which evaluation turns into a domain error.
    if (ec == std::errc::result_out_of_range) node->value = HUGE_VAL;
    // A trailing "%" divides by 100: "50%" is 0.5.
    if (Peek() == '%') {
      ++pos_;
      node->value /= 100;
    }
    SkipSpaces();
    return node;
  }

  std::unique_ptr<ExprNode> Name() {
    std::string name;
    // Letters, digits and ":" form one upper-cased word, so "a1:b2" is the range A1:B2 and "sin"
    // is SIN.
    while (IsLetter(Peek()) || IsDigit(Peek()) || Peek() == ':')
      name.push_back(Upper(text_[pos_++]));
    SkipSpaces();
    // A function takes one Primary as its argument, so SUM(A1:B2) gets the range and SIN 1 parses
    // too; several arguments arrive as Parenthesised's list node.
    if (uint16_t code = FormulaFunctionCode(name)) {
      auto argument = Primary();
      if (!argument) return Fail(formula_messages::kFormulaError);
      return Unary(code, std::move(argument));
    }
    if (name.find(':') != std::string::npos) {
      // A range word is only checked here; the node keeps the text, while a bracket range keeps
      // two child nodes.
      if (!ParseCellRange(name)) return Fail(formula_messages::kFormulaError);
      auto range = MakeNode(kExprRange);
      range->text = std::move(name);
      return range;
    }
    auto node = MakeNode(kExprName);
    node->text = std::move(name);
    return node;
  }

  std::string_view text_;
  std::string& errorText_;
  size_t pos_ = 0;
  bool failed_ = false;
  int nesting_ = 0;
};

CExpression::CExpression() = default;
CExpression::CExpression(const FormulaContext* context) : context_(context) {}
CExpression::~CExpression() = default;

int CExpression::Parse(std::string_view formula) {
  // The parser holds a view of text_, so the formula is copied in before the parser is built.
  text_ = std::string(formula);
  errorText_.clear();
  errorCode_ = kFormulaNoError;
  Parser parser(text_, errorText_);
  root_ = parser.ParseAll();
  position_ = static_cast<int>(parser.position());
  // -1 on success, otherwise the position where parsing stopped.
  return root_ ? -1 : position_;
}

int CExpression::Calculate(std::string_view formula, FormulaValue& value) {
  if (int stop = Parse(formula); stop != -1) {
    std::string message = errorText_.empty()
                              ? FormatMessage(formula_messages::kSyntaxError, std::to_string(stop))
                              : errorText_;
    if (context_) context_->ShowMessage(message, MessageIcon::Error);
    return 0;
  }
  return CalculateParsed(value);
}

int CExpression::CalculateParsed(FormulaValue& value) {
  // The code is reset on each call; only a divide-by-zero makes the result 0 here, and any other
  // code Evaluate sets still returns 1.
  errorCode_ = kFormulaNoError;
  value = Evaluate();
  if (errorCode_ == kFormulaDivideByZero) {
    if (context_) context_->ShowMessage(formula_messages::kDivideByZero, MessageIcon::Error);
    return 0;
  }
  return 1;
}

void CExpression::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteText(text_);
  } else {
    // Only the text is archived; loading parses it again without showing any message, leaving a
    // null root when it does not parse.
    Parse(ar.ReadText());
  }
}

}  // namespace vantre
