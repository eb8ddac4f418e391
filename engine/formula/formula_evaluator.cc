// Evaluation of the expression tree: operators, references, ranges and the built-in functions.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/formula/chinese_numerals.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_context.h"
#include "engine/formula/formula_messages.h"
#include "engine/formula/numeric_text.h"

namespace vantre {
namespace {

// Evaluation without a document: no tables, no sheets, the defaults of everything else.
class DetachedContext : public FormulaContext {
 public:
  const FormulaTable* CurrentTable() const override { return nullptr; }
  const FormulaSheet* FindSheet(std::string_view) const override { return nullptr; }
  const FormulaTable* FindTable(const FormulaSheet*, std::string_view) const override {
    return nullptr;
  }
};

const DetachedContext& Detached() {
  static const DetachedContext context;
  return context;
}

constexpr double kLongRangePositions = 64;

constexpr char kChineseZero[] = "\xC1\xE3";  // 零

// Sums of decimal amounts leave binary noise behind (0.1 + 0.2 - 0.3 is 5.55E-17), which the
// general number form would show. A sum that cancels its operands down to that noise, below 2^-48
// of the larger one, is exactly 0, as spreadsheets make it.
double AddWithoutNoise(double a, double b) {
  const double sum = a + b;
  if (sum != 0 && std::fabs(sum) < std::max(std::fabs(a), std::fabs(b)) * 0x1p-48) return 0;
  return sum;
}

std::vector<const ExprNode*> ArgumentsOf(const ExprNode* node) {
  std::vector<const ExprNode*> list;
  if (!node || node->kind == kExprEmptyArguments) return list;
  if (node->kind == kExprArgumentList) {
    for (const auto& argument : node->arguments) list.push_back(argument.get());
  } else {
    list.push_back(node);
  }
  return list;
}

// Splits a bracketed reference at its last two "@" signs, stepping whole GBK characters.
struct Qualification {
  std::string sheet, table, cell;
  bool hasSheet = false, hasTable = false;
};
Qualification SplitQualified(std::string_view text) {
  std::vector<size_t> ats;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '@') ats.push_back(i);
    i += IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  Qualification q;
  if (ats.empty()) {
    q.cell = std::string(text);
  } else if (ats.size() == 1) {
    q.hasTable = true;
    q.table = std::string(text.substr(0, ats[0]));
    q.cell = std::string(text.substr(ats[0] + 1));
  } else {
    size_t last = ats[ats.size() - 1], before = ats[ats.size() - 2];
    q.hasSheet = q.hasTable = true;
    q.sheet = std::string(text.substr(0, before));
    q.table = std::string(text.substr(before + 1, last - before - 1));
    q.cell = std::string(text.substr(last + 1));
  }
  return q;
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Start offsets of the characters of a GBK text (a double-byte character counts as one).
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    i += IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return starts;
}

// Characters [first, first + count) of a GBK text, clamped to the text.
std::string Characters(std::string_view text, double first, double count) {
  std::vector<size_t> starts = CharacterStarts(text);
  double length = static_cast<double>(starts.size());
  double from = std::clamp(std::isfinite(first) ? std::trunc(first) : 0.0, 0.0, length);
  double n = std::clamp(std::isfinite(count) ? std::trunc(count) : 0.0, 0.0, length - from);
  size_t a = static_cast<size_t>(from), b = static_cast<size_t>(from + n);
  size_t begin = a < starts.size() ? starts[a] : text.size();
  size_t end = b < starts.size() ? starts[b] : text.size();
  return std::string(text.substr(begin, end - begin));
}

// Letters of a GBK text changed in case; double-byte characters (whose trail bytes may be letters)
// stay as they are.
std::string ChangeCase(std::string_view text, bool upper) {
  std::string result(text);
  for (size_t i = 0; i < result.size();) {
    char& c = result[i];
    if (IsGbkLeadByte(static_cast<unsigned char>(c)) && i + 1 < result.size()) {
      i += 2;
      continue;
    }
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    ++i;
  }
  return result;
}

// Joins two texts, cut at a character boundary once the result would pass kMaxFormulaText: a long
// chain of joined large cells would otherwise copy gigabytes.
std::string Joined(const std::string& a, const std::string& b) {
  size_t room = kMaxFormulaText > a.size() ? kMaxFormulaText - a.size() : 0;
  if (b.size() <= room) return a + b;
  size_t cut = 0;
  for (size_t i = 0; i < room;) {
    i += IsGbkLeadByte(static_cast<unsigned char>(b[i])) && i + 1 < b.size() ? 2 : 1;
    if (i > room) break;  // never half a double-byte character
    cut = i;
  }
  return a + b.substr(0, cut);
}

double RoundHalfAway(double x) { return std::round(x); }

std::string TrimBlanks(std::string_view text) {
  size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace

class CExpression::Evaluator {
 public:
  Evaluator(const FormulaContext& context, int32_t& errorCode)
      : context_(context), errorCode_(errorCode) {}

  FormulaValue Evaluate(const ExprNode* node) {
    if (!node) return FormulaValue::Number(0);
    FormulaValue value = EvaluateNode(*node);
    if (value.isNumber && !std::isfinite(value.number)) {
      SetError(kFormulaDomainError);
      value.number = 0;
    }
    return value;
  }

 private:
  void SetError(int32_t code) {
    if (errorCode_ == kFormulaNoError) errorCode_ = code;
  }
  double Number(const ExprNode* node) { return Evaluate(node).number; }
  // The text of a value as text functions see it: numbers in the automatic number form.
  std::string TextOf(const ExprNode* node) {
    FormulaValue value = Evaluate(node);
    return value.IsText() ? value.text : FormatAutomaticNumber(value.number);
  }

  FormulaValue EvaluateNode(const ExprNode& node) {
    switch (node.kind) {
      case kExprAdd: {
        FormulaValue a = Evaluate(node.left.get()), b = Evaluate(node.right.get());
        if (a.IsText() && b.IsText()) return FormulaValue::Text(Joined(a.text, b.text));
        return FormulaValue::Number(AddWithoutNoise(a.number, b.number));
      }
      case kExprSubtract:
        if (!node.left) return FormulaValue::Number(-Number(node.right.get()));
        return FormulaValue::Number(
            AddWithoutNoise(Number(node.left.get()), -Number(node.right.get())));
      case kExprMultiply:
        return FormulaValue::Number(Number(node.left.get()) * Number(node.right.get()));
      case kExprDivide: {
        double a = Number(node.left.get()), b = Number(node.right.get());
        if (b == 0) {
          SetError(kFormulaDivideByZero);
          return FormulaValue::Number(0);
        }
        return FormulaValue::Number(a / b);
      }
      case kExprPower:
        return FormulaValue::Number(std::pow(Number(node.left.get()), Number(node.right.get())));
      case kExprLess: return Truth(Number(node.left.get()) < Number(node.right.get()));
      case kExprGreater: return Truth(Number(node.left.get()) > Number(node.right.get()));
      case kExprGreaterEqual: return Truth(Number(node.left.get()) >= Number(node.right.get()));
      case kExprLessEqual: return Truth(Number(node.left.get()) <= Number(node.right.get()));
      case kExprEqual: {
        FormulaValue a = Evaluate(node.left.get()), b = Evaluate(node.right.get());
        if (a.IsText() && b.IsText()) return Truth(a.text == b.text);
        return Truth(a.number == b.number);
      }
      case kExprNot: return Truth(Number(node.right.get()) == 0);
      case kExprAbsolute: return FormulaValue::Number(std::fabs(Number(node.right.get())));
      case kExprString: return FormulaValue::Text(node.text);
      case kExprNumber: return FormulaValue::Number(node.value);
      case kExprName: return NameValue(node.text);
      case kExprBracketReference: return BracketValue(node.text);
      default: break;
    }
    if (node.kind >= kExprFirstFunction && node.kind <= kExprLastFunction) return Function(node);
    return FormulaValue::Number(0);  // lists and ranges have no value of their own
  }

  static FormulaValue Truth(bool b) { return FormulaValue::Number(b ? 1 : 0); }

  static FormulaValue CellValue(const FormulaTable* table, const CellPosition& at) {
    if (!table) return FormulaValue::Number(0);
    std::optional<std::string> raw = table->CellRawText(at.row, at.column);
    return raw ? ValueOfCellText(*raw) : FormulaValue::Number(0);
  }

  FormulaValue NameValue(const std::string& name) {
    if (std::optional<std::string> variable = context_.Variable(name))
      return ValueOfCellText(*variable);
    if (std::optional<CellPosition> at = ParseCellName(name))
      return CellValue(context_.CurrentTable(), *at);
    SetError(kFormulaUnknownName);
    return FormulaValue::Number(0);
  }

  // The table a qualification names; false when the sheet or table does not exist (the missing
  // sheet has been reported).
  bool ResolveTable(const Qualification& q, const FormulaTable*& table) {
    table = context_.CurrentTable();
    if (!q.hasTable) return true;
    const FormulaSheet* sheet = nullptr;
    if (q.hasSheet) {
      sheet = context_.FindSheet(q.sheet);
      if (!sheet) {
        context_.ShowMessage(FormatMessage(formula_messages::kSheetMissing, q.sheet),
                             MessageIcon::Warning);
        return false;
      }
    }
    table = context_.FindTable(sheet, q.table);
    return table != nullptr;
  }

  FormulaValue BracketValue(const std::string& text) {
    Qualification q = SplitQualified(text);
    if (!q.hasTable) return NameValue(UpperAscii(TrimBlanks(q.cell)));
    const FormulaTable* table = nullptr;
    if (!ResolveTable(q, table)) return FormulaValue::Text("");
    std::optional<CellPosition> at = ParseCellName(TrimBlanks(q.cell));
    if (!at) {
      SetError(kFormulaUnknownName);
      return FormulaValue::Number(0);
    }
    return CellValue(table, *at);
  }

  // A range node resolved to its table and corners; false when the function must give 0.
  bool ResolveRange(const ExprNode& node, const FormulaTable*& table, CellRange& range) {
    if (!node.left) {
      std::optional<CellRange> parsed = ParseCellRange(node.text);
      if (!parsed) return false;
      table = context_.CurrentTable();
      range = *parsed;
      return true;
    }
    Qualification a = SplitQualified(node.left->text), b = SplitQualified(node.right->text);
    const FormulaTable *tableA = nullptr, *tableB = nullptr;
    if (!ResolveTable(a, tableA) || !ResolveTable(b, tableB)) return false;
    if (tableA != tableB) {
      context_.ShowMessage(formula_messages::kRangeAcrossTables, MessageIcon::Warning);
      return false;
    }
    auto first = ParseCellName(TrimBlanks(a.cell)), last = ParseCellName(TrimBlanks(b.cell));
    if (!first || !last) return false;
    table = tableA;
    range = {{std::min(first->row, last->row), std::min(first->column, last->column)},
             {std::max(first->row, last->row), std::max(first->column, last->column)}};
    return true;
  }

  // The running state of SUM, AVERAGE, PRODUCT, MAX and MIN over their values in order.
  struct Accumulator {
    uint16_t code;
    double sum = 0, product = 1, count = 0, extreme = 0;
    bool started = false;

    // One value, or `times` empty positions at once; an empty position is nothing.
    void Add(std::optional<double> item, double times) {
      const double v = item.value_or(0.0);
      count += times;
      sum = AddWithoutNoise(sum, v * times);
      product *= times == 1 ? v : (v == 0 ? 0 : std::pow(v, times));
      if (code == kFnMax) {  // MAX starts from the first value
        extreme = started ? std::max(extreme, v) : v;
        started = true;
      } else if (code == kFnMin) {  // MIN skips empty positions before the first cell
        if (!started && !item) return;
        extreme = started ? std::min(extreme, v) : v;
        started = true;
      }
    }
    // `n` positions of a table's kept numbers, `stride` apart. Sums and averages take the same
    // steps as Add without its per-value branches: running totals add up millions of positions.
    void AddRun(const CellNumberGrid& grid, size_t at, size_t stride, size_t n) {
      if (code == kFnSum || code == kFnAverage) {
        const double* values = grid.values.data() + at;
        for (size_t i = 0; i < n; ++i) sum = AddWithoutNoise(sum, values[i * stride]);
        count += static_cast<double>(n);
        return;
      }
      for (size_t i = 0; i < n; ++i) {
        const size_t k = at + i * stride;
        Add(grid.present[k] ? std::optional<double>(grid.values[k]) : std::nullopt, 1);
      }
    }
    // `n` positions down `column` from `firstRow`. A sum still at its start takes the column's
    // running sum, which went through exactly the steps it would take.
    void AddColumn(const CellNumberGrid& grid, int column, int firstRow, size_t n) {
      const auto stride = static_cast<size_t>(grid.columns);
      const size_t at = static_cast<size_t>(firstRow) * stride + column;
      const bool fresh = sum == 0 && !std::signbit(sum);
      if (n == 0 || !fresh || (code != kFnSum && code != kFnAverage)) {
        AddRun(grid, at, stride, n);
        return;
      }
      std::vector<double>& sums = grid.running_sums[{column, firstRow}];
      double running = sums.empty() ? 0.0 : sums.back();
      for (size_t i = sums.size(); i < n; ++i) {
        running = AddWithoutNoise(running, grid.values[at + i * stride]);
        sums.push_back(running);
      }
      sum = sums[n - 1];
      count += static_cast<double>(n);
    }
  };

  // Adds every value of an argument list: plain values, then range positions in row order, a
  // position without a cell as nothing. Positions beyond the table hold no cell, so they are added
  // at once with their count. False when a range could not be resolved.
  bool AccumulateValues(const ExprNode* arguments, Accumulator& acc) {
    for (const ExprNode* argument : ArgumentsOf(arguments)) {
      if (argument->kind != kExprRange) {
        acc.Add(Number(argument), 1);
        continue;
      }
      const FormulaTable* table = nullptr;
      CellRange range;
      if (!ResolveRange(*argument, table, range)) return false;
      int rows = table ? table->RowCount() : 0, columns = table ? table->ColumnCount() : 0;
      int lastRow = std::min(range.last.row, rows - 1),
          lastColumn = std::min(range.last.column, columns - 1);
      const double inside = lastRow < range.first.row || lastColumn < range.first.column
                                ? 0
                                : (static_cast<double>(lastRow) - range.first.row + 1) *
                                      (static_cast<double>(lastColumn) - range.first.column + 1);
      // Short ranges read their few cells; only long ones are worth the table's kept numbers.
      const CellNumberGrid* kept =
          table && inside > kLongRangePositions ? table->KeptNumbers() : nullptr;
      if (kept) {
        const auto width = static_cast<size_t>(lastColumn - range.first.column + 1);
        const auto stride = static_cast<size_t>(kept->columns);
        auto at = [&](int r) { return static_cast<size_t>(r) * stride + range.first.column; };
        if (width == 1) {  // a column: one run down it
          acc.AddColumn(*kept, range.first.column, range.first.row,
                        static_cast<size_t>(lastRow - range.first.row + 1));
        } else {
          for (int r = range.first.row; r <= lastRow; ++r) acc.AddRun(*kept, at(r), 1, width);
        }
      } else {
        for (int r = range.first.row; r <= lastRow; ++r) {
          for (int c = range.first.column; c <= lastColumn; ++c) {
            std::optional<std::string> raw = table->CellRawText(r, c);
            acc.Add(
                raw ? std::optional<double>(FormulaNumberOfText(*raw).value_or(0.0)) : std::nullopt,
                1);
          }
        }
      }
      double total = (static_cast<double>(range.last.row) - range.first.row + 1) *
                     (static_cast<double>(range.last.column) - range.first.column + 1);
      // Every position beyond the table comes after some position inside it, so adding them last
      // keeps MIN's rule about leading empty positions.
      if (total > inside) acc.Add(std::nullopt, total - inside);
    }
    return true;
  }

  FormulaValue Aggregate(uint16_t code, const ExprNode* arguments) {
    Accumulator acc{code};
    if (!AccumulateValues(arguments, acc) || acc.count == 0) return FormulaValue::Number(0);
    switch (code) {
      case kFnSum: return FormulaValue::Number(acc.sum);
      case kFnAverage: return FormulaValue::Number(acc.sum / acc.count);
      case kFnProduct: return FormulaValue::Number(acc.product);
      default: return FormulaValue::Number(acc.extreme);
    }
  }

  FormulaValue Function(const ExprNode& node);

  const FormulaContext& context_;
  int32_t& errorCode_;
};

FormulaValue CExpression::Evaluator::Function(const ExprNode& node) {
  const uint16_t code = node.kind;
  const ExprNode* argument = node.right.get();
  std::vector<const ExprNode*> args = ArgumentsOf(argument);
  auto zero = FormulaValue::Number(0);
  auto number = [](double v) { return FormulaValue::Number(v); };
  // A function of one number: its argument, or nothing with another count.
  auto one = [&](const std::function<double(double)>& f) {
    return args.size() == 1 ? number(f(Number(args[0]))) : zero;
  };
  // An argument outside a function's domain gives 0 and the domain error.
  auto domain = [&](bool valid, double result) {
    if (valid) return result;
    SetError(kFormulaDomainError);
    return 0.0;
  };
  std::tm now{};
  if (code >= kFnYear && code <= kFnChnDay) now = context_.LocalTime();
  if (code == kFnCheckMonth || code == kFnCheckDay) now = context_.LocalTime();

  switch (code) {
    case kFnAtan: return one([](double x) { return std::atan(x); });
    case kFnSum:
    case kFnAverage:
    case kFnMax:
    case kFnMin:
    case kFnProduct: return Aggregate(code, argument);
    case kFnAbs: return one([](double x) { return std::fabs(x); });
    case kFnSin: return one([](double x) { return std::sin(x); });
    case kFnCos: return one([](double x) { return std::cos(x); });
    case kFnExp: return one([](double x) { return std::exp(x); });
    case kFnSqrt: return one([&](double x) { return domain(x >= 0, std::sqrt(std::max(x, 0.0))); });
    case kFnLog: return one([&](double x) { return domain(x > 0, std::log10(x > 0 ? x : 1)); });
    case kFnTan: return one([](double x) { return std::tan(x); });
    case kFnCtan: return one([](double x) { return 1 / std::tan(x); });
    case kFnAsin: return one([](double x) { return std::asin(x); });
    case kFnAcos: return one([](double x) { return std::acos(x); });
    case kFnInt: return one(RoundHalfAway);
    case kFnSign: return one([](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; });
    case kFnPower: {
      if (!argument || argument->kind != kExprArgumentList) return number(1);
      if (args.size() != 2) return zero;
      double x = Number(args[0]), y = Number(args[1]);
      return number(x == 0 ? 0 : std::pow(x, y));
    }
    case kFnFactor:  // 0! is 1; the loop ends once the product is no longer finite.
      return one([](double x) {
        double n = std::fabs(RoundHalfAway(x));
        double product = 1;
        for (double k = 2; k <= n && std::isfinite(product); ++k) product *= k;
        return product;
      });
    case kFnMod: {  // the sign of the divisor: a - b * floor(a / b)
      if (args.size() != 2) return zero;
      double a = Number(args[0]), b = Number(args[1]);
      if (b == 0) return zero;
      return number(a - b * std::floor(a / b));
    }
    case kFnSinh: return one([](double x) { return std::sinh(x); });
    case kFnCosh: return one([](double x) { return std::cosh(x); });
    case kFnTanh: return one([](double x) { return std::tanh(x); });
    case kFnFloor: return one([](double x) { return std::floor(x); });
    case kFnLn: return one([&](double x) { return domain(x > 0, std::log(x > 0 ? x : 1)); });
    case kFnDegrees: return one([](double x) { return x * 57.29577951307855; });
    case kFnRadians: return one([](double x) { return x * 0.017453292519944444; });
    case kFnPi: return number(3.14159265359);
    case kFnYear: return number(now.tm_year + 1900);
    case kFnMonth: return number(now.tm_mon + 1);
    case kFnDay: return number(now.tm_mday);
    case kFnCurDate:
      return FormulaValue::Text(std::to_string(now.tm_year + 1900) + "/" +
                                std::to_string(now.tm_mon + 1) + "/" + std::to_string(now.tm_mday));
    case kFnChnYear:
      return FormulaValue::Text(ChineseDigits(std::to_string(now.tm_year + 1900), 0));
    case kFnChnMonth:
      return FormulaValue::Text(ChineseNumber(std::to_string(now.tm_mon + 1), kChineseUpper));
    case kFnChnDay:
      return FormulaValue::Text(ChineseNumber(std::to_string(now.tm_mday), kChineseUpper));
    case kFnCheckMonth:
    case kFnCheckDay: {  // cheques write 零 before a single digit
      int n = code == kFnCheckMonth ? now.tm_mon + 1 : now.tm_mday;
      std::string text = ChineseNumber(std::to_string(n), kChineseUpper);
      return FormulaValue::Text(n < 10 ? kChineseZero + text : text);
    }
    case kFnUpper:
    case kFnLower:
      return args.size() == 1 ? FormulaValue::Text(ChangeCase(TextOf(args[0]), code == kFnUpper))
                              : FormulaValue::Text("");
    case kFnIf: {  // IF evaluates only the branch it takes
      if (args.size() != 3) {
        context_.ShowMessage(formula_messages::kIfArgumentCount, MessageIcon::Warning);
        return zero;
      }
      return Number(args[0]) > 0 ? Evaluate(args[1]) : Evaluate(args[2]);
    }
    case kFnDigit: {
      if (args.size() != 2) return FormulaValue::Text("");
      const double value = Number(args[0]);
      std::string digits = FormatAutomaticNumber(value);
      // A number shown in exponent form has its digits in the whole number.
      if (digits.find('E') != std::string::npos) digits = FormatAutomaticNumber(value, 0);
      if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
      double place = std::trunc(Number(args[1]));
      size_t dot = digits.find('.');
      std::string integer = digits.substr(0, dot);
      std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
      char digit = '0';
      if (place >= 0 && place < static_cast<double>(integer.size())) {
        digit = integer[integer.size() - 1 - static_cast<size_t>(place)];
      } else if (place < 0 && -place <= static_cast<double>(fraction.size())) {
        digit = fraction[static_cast<size_t>(-place) - 1];
      }
      return number(digit - '0');
    }
    case kFnTotalPageNum: return number(context_.TotalPageNumber());
    case kFnCurPageIndex: return number(context_.CurrentPageNumber());
    case kFnLeft:
    case kFnRight: {
      if (args.size() != 2) return FormulaValue::Text("");
      std::string text = TextOf(args[0]);
      double n = Number(args[1]);
      double length = static_cast<double>(CharacterStarts(text).size());
      return FormulaValue::Text(
          code == kFnLeft ? Characters(text, 0, n)
                          : Characters(text, length - std::clamp(std::trunc(n), 0.0, length), n));
    }
    case kFnLen:
      return args.size() == 1 ? number(static_cast<double>(CharacterStarts(TextOf(args[0])).size()))
                              : zero;
    case kFnMid: {
      if (args.size() != 3) return FormulaValue::Text("");
      std::string text = TextOf(args[0]);
      double start = Number(args[1]);
      return FormulaValue::Text(Characters(text, start, Number(args[2])));
    }
    case kFnSln: {
      if (args.size() != 3) return zero;
      double cost = Number(args[0]), salvage = Number(args[1]), life = Number(args[2]);
      return life == 0 ? zero : number((cost - salvage) / life);
    }
    case kFnSyd: {
      if (args.size() != 4) return zero;
      double cost = Number(args[0]), salvage = Number(args[1]), life = Number(args[2]),
             period = Number(args[3]);
      double divisor = life * (life + 1) / 2;
      return divisor == 0 ? zero : number((life + 1 - period) * (cost - salvage) / divisor);
    }
    case kFnNper:
    case kFnPmt: {
      if (args.size() < 3 || args.size() > 5) return zero;
      double rate = Number(args[0]), second = Number(args[1]), present = Number(args[2]);
      double future = args.size() > 3 ? Number(args[3]) : 0;
      bool atStart = args.size() > 4 && std::trunc(Number(args[4])) != 0;
      if (code == kFnNper) {
        double g = atStart ? (1 + rate) * second / rate : second / rate;
        return number(std::log((g + future) / (g + present)) / std::log(1 + rate));
      }
      // Payments at the end of each period unless the type says at the start.
      double p = std::pow(1 + rate, second);
      if (!atStart) return number((present - future / p) * p * rate / (p - 1));
      return number(std::pow(1 + rate, second - 1) * rate * (present - future / p) / (p - 1));
    }
    case kFnGetSubfieldValue: {  // asks the host
      if (args.size() != 3) return FormulaValue::Text("");
      std::string request = "<Input><TableName>" + TextOf(args[0]) + "</TableName><FieldName>" +
                            TextOf(args[1]) + "</FieldName><SQLWhere>" +
                            TrimBlanks(context_.RecordFilter()) + "</SQLWhere><RecordIndex>" +
                            FormatAutomaticNumber(Number(args[2])) + "</RecordIndex></Input>";
      return ValueOfCellText(context_.RequestFieldValue(request));
    }
    default: return zero;
  }
}

FormulaValue CExpression::Evaluate() { return Evaluate(root_.get()); }

FormulaValue CExpression::Evaluate(const ExprNode* node) {
  Evaluator evaluator(context_ ? *context_ : Detached(), errorCode_);
  return evaluator.Evaluate(node);
}

namespace {

void CollectReferences(const ExprNode* node, std::vector<FormulaReference>& out) {
  if (!node) return;
  auto single = [&](const std::string& text) -> std::optional<FormulaReference> {
    Qualification q = SplitQualified(text);
    std::optional<CellPosition> at = ParseCellName(UpperAscii(TrimBlanks(q.cell)));
    if (!at) return std::nullopt;
    return FormulaReference{q.sheet, q.table, {*at, *at}};
  };
  if (node->kind == kExprName) {
    if (auto at = ParseCellName(node->text)) out.push_back(FormulaReference{{}, {}, {*at, *at}});
    return;
  }
  if (node->kind == kExprBracketReference) {
    if (auto ref = single(node->text)) out.push_back(*ref);
    return;
  }
  if (node->kind == kExprRange) {
    if (!node->left) {
      if (auto range = ParseCellRange(node->text)) out.push_back(FormulaReference{{}, {}, *range});
      return;
    }
    auto a = single(node->left->text), b = single(node->right->text);
    // The evaluator finds both corners' tables without regard to the case of ASCII letters.
    if (a && b && UpperAscii(a->sheet) == UpperAscii(b->sheet) &&
        UpperAscii(a->table) == UpperAscii(b->table)) {
      CellRange range{{std::min(a->range.first.row, b->range.first.row),
                       std::min(a->range.first.column, b->range.first.column)},
                      {std::max(a->range.first.row, b->range.first.row),
                       std::max(a->range.first.column, b->range.first.column)}};
      out.push_back(FormulaReference{a->sheet, a->table, range});
    } else {
      if (a) out.push_back(*a);
      if (b) out.push_back(*b);
    }
    return;
  }
  CollectReferences(node->left.get(), out);
  CollectReferences(node->right.get(), out);
  for (const auto& argument : node->arguments) CollectReferences(argument.get(), out);
}

}  // namespace

std::vector<FormulaReference> CExpression::References() const {
  std::vector<FormulaReference> references;
  CollectReferences(root_.get(), references);
  return references;
}

}  // namespace vantre
