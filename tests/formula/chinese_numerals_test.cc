#include "engine/formula/chinese_numerals.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

struct NumeralCase {
  const char* text;
  int mode;
  const char* expected;  // UTF-8
};

TEST(ChineseNumeralsTest, Numbers) {
  const NumeralCase cases[] = {
      {"100", 2, "壹佰元整"},
      {"10.5", 2, "壹拾元零伍角整"},
      {"1.05", 2, "壹元零伍分"},
      {"1,234.56", 2, "壹仟贰佰叁拾肆元伍角陆分"},
      {"105", 0, "壹佰零伍"},
      {"100000000", 0, "壹亿"},
      {"3.14", 0, "叁.壹肆"},
      {"2016", 1, "二千○一十六"},
      {"20.00", 2, "贰拾元整"},
      {"1010", 2, "壹仟零壹拾元整"},
      {"100010", 0, "壹拾万零壹拾"},
      {"3", 2, "叁元整"},
      // Zeros: a zero integer part and a fraction of zeros.
      {"0.5", 2, "伍角整"},
      {"0.05", 2, "伍分"},
      {"0", 2, "零元整"},
      {"0.00", 2, "零元整"},
      {"0.5", 0, "零.伍"},
      {"0.5", 1, "○.五"},
      {"0", 0, "零"},
      {"1.003", 2, "壹元整"},
      {"1.305", 2, "壹元叁角整"},
      {"100.05", 2, "壹佰元零伍分"},
      {"1.35", 2, "壹元叁角伍分"},
      {"10", 1, "一十"},
      {"120000000000", 0, "壹仟贰佰亿"},
      {"100000001", 0, "壹亿零壹"},
      {"1000000000000", 0, "壹兆"},
      {"9999999999999999", 0, "玖仟玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
      {"00012", 0, "壹拾贰"},
      {"12345678901234567", 0, ""},  // more than 16 integer digits
      // A group of zeros under 亿 or 兆 still has its zero: without it the amount reads otherwise.
      {"500002000", 0, "伍亿零贰仟"},
      {"500002000", 2, "伍亿零贰仟元整"},
      {"100004860.45", 2, "壹亿零肆仟捌佰陆拾元零肆角伍分"},
      {"1000000000001", 0, "壹兆零壹"},
      {"1000000010000", 2, "壹兆零壹万元整"},
      {"120000001000", 0, "壹仟贰佰亿零壹仟"},
      // Zeros that only end a group are not read; zeros that start one are.
      {"12001000", 0, "壹仟贰佰万壹仟"},
      {"12000100", 0, "壹仟贰佰万零壹佰"},
      {"10050", 2, "壹万零伍拾元整"},
      {"107000.53", 2, "壹拾万柒仟元零伍角叁分"},
      {"1680.32", 2, "壹仟陆佰捌拾元零叁角贰分"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(GbkToUtf8(ChineseNumber(c.text, c.mode)), c.expected);
  }
}

// The value a text of upper-case numerals reads as: 零 adds nothing, 拾佰仟 multiply the digit
// before them, 万亿兆 the group before them.
int64_t ReadBack(const std::string& utf8) {
  static const std::string digits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
  const std::pair<std::string, int64_t> places[] = {{"拾", 10}, {"佰", 100}, {"仟", 1000}};
  const std::pair<std::string, int64_t> groups[] = {
      {"万", 10000}, {"亿", 100000000}, {"兆", 1000000000000}};
  int64_t total = 0, group = 0, digit = 0;
  for (size_t i = 0; i < utf8.size(); i += 3) {
    const std::string c = utf8.substr(i, 3);
    bool known = false;
    for (int d = 0; d < 10; ++d) {
      if (c == digits[d]) digit = d, known = true;
    }
    for (const auto& [unit, value] : places) {
      if (c == unit) group += digit * value, digit = 0, known = true;
    }
    for (const auto& [unit, value] : groups) {
      if (c == unit) total += (group + digit) * value, group = digit = 0, known = true;
    }
    EXPECT_TRUE(known) << c;
  }
  return total + group + digit;
}

// The zeros a cheque writes: one for each run of zeros followed by a non-zero digit, unless the run
// only ends a group of four (its last digit is a group's units digit and it does not fill the
// group).
int ExpectedZeros(const std::string& number) {
  int zeros = 0;
  const int n = static_cast<int>(number.size());
  for (int i = 0; i < n;) {
    if (number[i] != '0') {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && number[j] == '0') ++j;
    const int high = n - 1 - i, low = n - j;  // the run's places, counted from the units digit
    if (j < n && !(low % 4 == 0 && high < low + 3)) ++zeros;
    i = j;
  }
  return zeros;
}

TEST(ChineseNumeralsTest, AmountsReadBackAsTheirValueWithTheZerosChequesWrite) {
  // Numbers up to 16 digits, mostly zeros so that every arrangement of zero runs and groups comes.
  uint64_t seed = 88172645463325252u;
  auto next = [&seed] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return seed;
  };
  for (int round = 0; round < 20000; ++round) {
    const int length = 1 + static_cast<int>(next() % 16);
    std::string number(1, static_cast<char>('1' + next() % 9));
    for (int i = 1; i < length; ++i) {
      const uint64_t r = next();
      number += r % 3 == 0 ? static_cast<char>('1' + r / 3 % 9) : '0';
    }
    SCOPED_TRACE(number);
    const std::string text = GbkToUtf8(ChineseNumber(number, kChineseUpper));
    EXPECT_EQ(ReadBack(text), std::stoll(number)) << text;
    int zeros = 0;
    for (size_t at = text.find("零"); at != std::string::npos; at = text.find("零", at + 3))
      ++zeros;
    EXPECT_EQ(zeros, ExpectedZeros(number)) << text;
  }
}

TEST(ChineseNumeralsTest, YearDigits) {
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2016", 0)), "贰零壹陆");
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2016", 1)), "二○一六");
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2-0a1", 0)), "贰零壹");
}

}  // namespace
}  // namespace vantre
