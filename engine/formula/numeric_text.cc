#include "engine/formula/numeric_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vantre {
namespace {

constexpr int kMaxDecimals = 30;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Checks the comma grouping of an integer part: either no "," at all, or 1-3 leading digits followed by
// groups of "," and exactly three digits.
bool WellGrouped(std::string_view integer) {
  size_t comma = integer.find(',');
  if (comma == std::string_view::npos) return true;
  if (comma == 0 || comma > 3) return false;
  std::string_view rest = integer.substr(comma);
  while (!rest.empty()) {
    if (rest.size() < 4 || rest[0] != ',') return false;
    for (size_t k = 1; k <= 3; ++k) {
      if (!IsDigit(rest[k])) return false;
    }
    rest.remove_prefix(4);
  }
  return true;
}

// Removes "-" from a printed number whose digits are all zero ("-0", "-0.00").
void DropNegativeZero(std::string& printed) {
  if (printed.empty() || printed.front() != '-') return;
  for (size_t i = 1; i < printed.size(); ++i) {
    if (printed[i] != '0' && printed[i] != '.') return;
  }
  printed.erase(0, 1);
}

}  // namespace

namespace {

enum class Reading { NotNumeric, Value, TooLarge };

Reading ReadNumericText(std::string_view text, double& value) {
  text = TrimBlanks(text);
  bool negative = !text.empty() && text.front() == '-';
  std::string_view body = negative ? text.substr(1) : text;
  size_t dot = body.find('.');
  std::string_view integer = body.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  bool anyDigit = false;
  for (char c : integer) {
    if (IsDigit(c)) {
      anyDigit = true;
    } else if (c != ',') {
      return Reading::NotNumeric;
    }
  }
  for (char c : fraction) {
    if (!IsDigit(c)) return Reading::NotNumeric;
    anyDigit = true;
  }
  if (!anyDigit || !WellGrouped(integer)) return Reading::NotNumeric;

  std::string plain;
  plain.reserve(text.size());
  if (negative) plain.push_back('-');
  for (char c : body) {
    if (c != ',') plain.push_back(c);
  }
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Too large (a non-zero integer digit) or too small: only the tiny case has a useful value.
    for (char c : integer) {
      if (c >= '1' && c <= '9') {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return Reading::TooLarge;
      }
    }
    value = 0.0;
    return Reading::Value;
  }
  if (ec != std::errc() || end != plain.data() + plain.size()) return Reading::NotNumeric;
  return Reading::Value;
}

// The decimal digits of |value| rounded to 15 significant digits, and the power of ten of the
// first one: 1234.5 gives "123450000000000" and 3.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

SignificantDigits FifteenDigits(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  SignificantDigits out;
  if (ec != std::errc()) return out;
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) out.digits.push_back(c);
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), out.exponent);
  return out;
}

constexpr int kSignificantDigits = 15;

}  // namespace

std::optional<double> NumericTextValue(std::string_view text) {
  double value = 0;
  if (ReadNumericText(text, value) != Reading::Value) return std::nullopt;
  return value;
}

std::optional<double> FormulaNumberOfText(std::string_view text) {
  double value = 0;
  if (ReadNumericText(text, value) == Reading::NotNumeric) return std::nullopt;
  return value;
}

std::string PrintFixed(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  char buffer[400];  // 309 integer digits, the point, 30 decimals and a sign fit
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string printed(buffer, end);
  DropNegativeZero(printed);
  return printed;
}

std::string FormatAutomaticNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  const SignificantDigits significant = FifteenDigits(value);
  const int integerDigits = significant.exponent + 1;
  if (decimals >= 0) {
    decimals = std::min(decimals, kMaxDecimals);
    if (integerDigits + decimals <= kSignificantDigits) return PrintFixed(value, decimals);
    // The 15 digits end before the last decimal shown: the places after them are zeros.
    const std::string& digits = significant.digits;
    std::string whole = "0", fraction;
    if (integerDigits > 0) {
      whole = digits.substr(0, std::min(integerDigits, kSignificantDigits));
      if (integerDigits > kSignificantDigits) whole.append(integerDigits - kSignificantDigits, '0');
      if (integerDigits < kSignificantDigits) fraction = digits.substr(integerDigits);
    } else {
      fraction = std::string(-integerDigits, '0') + digits;
    }
    fraction.resize(decimals, '0');
    std::string printed = (value < 0 ? "-" : "") + whole;
    if (decimals > 0) printed += "." + fraction;
    DropNegativeZero(printed);
    return printed;
  }
  if (integerDigits > kSignificantDigits) {
    std::string mantissa = significant.digits;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string printed = value < 0 ? "-" : "";
    printed.push_back(mantissa[0]);
    if (mantissa.size() > 1) printed += "." + mantissa.substr(1);
    printed += "E+" + std::to_string(significant.exponent);
    return printed;
  }
  std::string printed = PrintFixed(value, std::min(6, kSignificantDigits - std::max(integerDigits, 0)));
  size_t dot = printed.find('.');
  if (dot != std::string::npos) {
    while (printed.back() == '0') printed.pop_back();
    if (printed.back() == '.') printed.pop_back();
  }
  DropNegativeZero(printed);
  return printed;
}

std::string InsertThousandsSeparators(std::string_view text) {
  std::string result(text);
  if (text.empty() || text.find(',') != std::string_view::npos) return result;
  size_t lowest = 1;
  size_t minus = text.find('-');
  if (minus == 0) {
    lowest = 2;
    if (text.find('-', 1) != std::string_view::npos) return result;
  } else if (minus != std::string_view::npos) {
    return result;
  }
  size_t end = text.find('.');
  if (end == std::string_view::npos) end = text.size();
  // Positions count from 1: a "," goes before the character at position p when p >= lowest.
  size_t digits = 0;
  for (size_t i = end; i > 0; --i) {
    size_t index = i - 1;
    if (!IsDigit(result[index])) break;
    ++digits;
    if (digits % 3 == 0 && index + 1 >= lowest && index > 0 && IsDigit(result[index - 1])) {
      result.insert(index, 1, ',');
    }
  }
  return result;
}

int DecimalsOf(std::string_view text) {
  if (!IsNumericText(text)) return -1;
  text = TrimBlanks(text);
  size_t dot = text.find('.');
  return dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

}  // namespace vantre
