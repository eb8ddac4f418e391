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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(GbkToUtf8(ChineseNumber(c.text, c.mode)), c.expected);
  }
}

TEST(ChineseNumeralsTest, YearDigits) {
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2016", 0)), "贰零壹陆");
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2016", 1)), "二○一六");
  EXPECT_EQ(GbkToUtf8(ChineseDigits("2-0a1", 0)), "贰零壹");
}

}  // namespace
}  // namespace vantre
