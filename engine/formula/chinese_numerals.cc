#include "engine/formula/chinese_numerals.h"

#include <algorithm>
#include <vector>

namespace vantre {

const char kChineseNegative[] = "\xB8\xBA";  // 负

namespace {

// Each numeral is one GBK character of two bytes.
constexpr const char* kUpperDigits =
    "\xC1\xE3\xD2\xBC\xB7\xA1\xC8\xFE\xCB\xC1\xCE\xE9\xC2\xBD\xC6\xE2\xB0\xC6\xBE\xC1";
constexpr const char* kUpperUnits =
    "\xCA\xB0\xB0\xDB\xC7\xAA\xCD\xF2\xD2\xDA\xD5\xD7";  // 拾佰仟万亿兆
constexpr const char* kLowerDigits =
    "\xA1\xF0\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5";
constexpr const char* kLowerUnits =
    "\xCA\xAE\xB0\xD9\xC7\xA7\xCD\xF2\xD2\xDA\xD5\xD7";                  // 十百千万亿兆
constexpr const char* kMoneyWords = "\xD4\xAA\xBD\xC7\xB7\xD6\xD5\xFB";  // 元角分整

constexpr size_t kMaxIntegerDigits = 16;

// Symbols of the numeral string before it becomes text: digits 0-9, then the units.
enum Symbol : int { kZero = 0, kShi = 10, kBai, kQian, kWan, kYi, kZhao };
// The units inside a group of four digits (place 0 has none), and of the groups themselves.
constexpr int kGroupPlaceUnits[4] = {-1, kShi, kBai, kQian};
constexpr int kGroupUnits[4] = {-1, kWan, kYi, kZhao};

std::string_view Char(const char* table, int index) {
  return std::string_view(table + 2 * index, 2);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The integer part as digit and unit symbols, written the way amounts are written on cheques: in
// groups of four digits under 万, 亿 and 兆; one zero for each run of zeros followed by a non-zero
// digit, except the zeros that only end a group (1200,1000 is 壹仟贰佰万壹仟); a group of zeros
// is left out with its unit but its zero is written (500002000 is 伍亿零贰仟, not 伍亿贰仟, which
// reads as another amount). A character that is not a digit counts as a zero.
std::vector<int> IntegerSymbols(std::string_view integer) {
  std::vector<int> symbols;
  const size_t n = integer.size();
  bool written = false;       // a digit has been written
  bool zero_pending = false;  // zeros since the last digit written that need one zero
  for (size_t group = (n + 3) / 4; group-- > 0;) {
    bool group_written = false;
    for (size_t place = 4; place-- > 0;) {
      const size_t at = group * 4 + place;  // counted from the units digit
      if (at >= n) continue;
      const char c = integer[n - 1 - at];
      if (!IsDigit(c) || c == '0') {
        if (written) zero_pending = true;
        continue;
      }
      if (zero_pending) symbols.push_back(kZero);
      zero_pending = false;
      symbols.push_back(c - '0');
      if (place > 0) symbols.push_back(kGroupPlaceUnits[place]);
      written = group_written = true;
    }
    if (!group_written) continue;
    if (group > 0) symbols.push_back(kGroupUnits[group]);
    // Zeros that only end a group are not read: the group's unit stands in for them.
    zero_pending = false;
  }
  return symbols;
}

std::string SymbolText(const std::vector<int>& symbols, const char* digits, const char* units) {
  std::string text;
  for (int s : symbols) text += s < kShi ? Char(digits, s) : Char(units, s - kShi);
  return text;
}

}  // namespace

std::string ChineseNumber(std::string_view text, int mode) {
  std::string number;
  for (char c : text) {
    if (c != ',') number.push_back(c);
  }
  number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
  if (number.find('.') != std::string::npos) {
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
  }
  size_t dot = number.find('.');
  std::string_view integer = std::string_view(number).substr(0, dot);
  std::string_view fraction =
      dot == std::string::npos ? std::string_view() : std::string_view(number).substr(dot + 1);
  if (integer.size() > kMaxIntegerDigits) return {};

  bool lower = mode == kChineseLower;
  const char* digits = lower ? kLowerDigits : kUpperDigits;
  const char* units = lower ? kLowerUnits : kUpperUnits;
  std::string zero(Char(digits, 0));
  auto digitChar = [&](char c) {
    return IsDigit(c) ? std::string(Char(digits, c - '0')) : std::string();
  };
  std::string result = SymbolText(IntegerSymbols(integer), digits, units);
  bool integerIsZero = result.empty();

  if (mode != kChineseMoney) {
    if (integerIsZero) result = zero;
    if (!fraction.empty()) {
      result += '.';
      for (char c : fraction) result += digitChar(c);
    }
    return result;
  }

  // Money: only jiao and fen count, and a fraction without either is no fraction.
  char jiao = fraction.size() >= 1 ? fraction[0] : '0';
  char fen = fraction.size() >= 2 ? fraction[1] : '0';
  if (jiao == '0' && fen == '0') {
    if (integerIsZero) result = zero;
    return result + std::string(Char(kMoneyWords, 0)) + std::string(Char(kMoneyWords, 3));
  }
  bool twoDigits = fen != '0';
  if (!integerIsZero) {
    result += Char(kMoneyWords, 0);
    if (integer.back() == '0' && jiao != '0') result += zero;
  }
  if (jiao != '0') {
    result += digitChar(jiao);
    result += Char(kMoneyWords, 1);
    if (!twoDigits) return result + std::string(Char(kMoneyWords, 3));
  } else if (!integerIsZero) {
    result += zero;
  }
  result += digitChar(fen);
  result += Char(kMoneyWords, 2);
  return result;
}

std::string ChineseDigits(std::string_view text, int mode) {
  const char* digits = mode == 0 ? kUpperDigits : kLowerDigits;
  std::string result;
  for (char c : text) {
    if (IsDigit(c)) result += Char(digits, c - '0');
  }
  return result;
}

}  // namespace vantre
