#include "engine/formula/numeric_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// Checks the comma grouping of an integer part: either no "," at all, or 1-3 leading digits
// followed by groups of "," and exactly three digits.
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
  std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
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
  auto [end, ec] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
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

// The exponent form results show in: an optional "-", digits with at most one "." between them,
// "E", a sign and digits ("1.5E-07", "-1E+29"). A power beyond the range of a double gives an
// infinity of the number's sign, or 0 when it is negative.
bool ReadExponentForm(std::string_view text, double& value) {
  text = TrimBlanks(text);
  const size_t e = text.find('E');
  if (e == std::string_view::npos || e + 2 >= text.size() ||
      (text[e + 1] != '+' && text[e + 1] != '-'))
    return false;
  std::string_view mantissa = text.substr(0, e);
  const bool negative = !mantissa.empty() && mantissa.front() == '-';
  if (negative) mantissa.remove_prefix(1);
  const size_t dot = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view() : mantissa.substr(dot + 1);
  if (whole.empty() || (dot != std::string_view::npos && fraction.empty())) return false;
  for (std::string_view part : {whole, fraction, text.substr(e + 2)}) {
    for (char c : part) {
      if (!IsDigit(c)) return false;
    }
  }
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (ec == std::errc::result_out_of_range) {
    value = text[e + 1] == '-' ? 0.0 : negative ? -HUGE_VAL : HUGE_VAL;
    return true;
  }
  return ec == std::errc() && end == text.data() + text.size();
}

// The decimal digits of |value| rounded to 15 significant digits, and the power of ten of the
// first one: 1234.5 gives "123450000000000" and 3.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

SignificantDigits FifteenDigits(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 14);
  SignificantDigits out;
  if (ec != std::errc()) return out;
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  const size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) out.digits.push_back(c);
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  out.exponent);
  return out;
}

constexpr int kSignificantDigits = 15;

// "1.5E+20", "-1E-07": the significant digits without trailing zeros, and the power of ten with
// its sign and at least two digits.
std::string ExponentForm(double value, const SignificantDigits& significant) {
  std::string mantissa = significant.digits;
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string printed = value < 0 ? "-" : "";
  printed.push_back(mantissa[0]);
  if (mantissa.size() > 1) {
    // Appended in place: GCC 12 at -O3 sees a false overlap in "." + mantissa.substr(1).
    printed.push_back('.');
    printed.append(mantissa, 1, std::string::npos);
  }
  const int power = std::abs(significant.exponent);
  printed += significant.exponent < 0 ? "E-" : "E+";
  if (power < 10) printed.push_back('0');
  printed += std::to_string(power);
  return printed;
}

// The decimals the automatic form shows.
constexpr int kAutomaticDecimals = 6;

}  // namespace

std::optional<double> NumericTextValue(std::string_view text) {
  double value = 0;
  if (ReadNumericText(text, value) != Reading::Value) return std::nullopt;
  return value;
}

std::optional<double> FormulaNumberOfText(std::string_view text) {
  double value = 0;
  if (ReadNumericText(text, value) != Reading::NotNumeric) return value;
  if (ReadExponentForm(text, value)) return value;
  return std::nullopt;
}

std::string PrintFixed(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  char buffer[400];  // 309 integer digits, the point, 30 decimals and a sign fit
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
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
  if (integerDigits > kSignificantDigits) return ExponentForm(value, significant);
  std::string printed = PrintFixed(
      value, std::min(kAutomaticDecimals, kSignificantDigits - std::max(integerDigits, 0)));
  size_t dot = printed.find('.');
  if (dot != std::string::npos) {
    while (printed.back() == '0') printed.pop_back();
    if (printed.back() == '.') printed.pop_back();
  }
  DropNegativeZero(printed);
  return printed;
}

std::string FormatGeneralNumber(double value) {
  if (std::isfinite(value) && value != 0) {
    const SignificantDigits significant = FifteenDigits(value);
    // The first significant digit lies past the last decimal the automatic form shows.
    if (significant.exponent < -kAutomaticDecimals) return ExponentForm(value, significant);
  }
  return FormatAutomaticNumber(value);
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
