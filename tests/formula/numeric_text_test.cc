/*
 * Pins down how typed text is read as a number and how doubles are turned back into display text.
 * Typed text is strict: optional spaces, a leading minus, groups of three behind commas, at most
 * one point, and no plus or exponent. Formula reading, FormulaNumberOfText, also accepts the
 * upper-case exponent form that the general format writes, and turns overflow into infinity.
 * Display keeps at most fifteen significant digits. The automatic form shows six decimals; the
 * general form switches to exponent form for tiny values.
 */
#include "engine/formula/numeric_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vantre {
namespace {

struct NumericCase {
  const char* text;
  bool numeric;
  double value;
};

TEST(NumericTextTest, ReadsOnlyWellFormedNumbers) {
  // A first comma group of one to three digits may be followed only by groups of exactly three. So
  // "1234,567" and "12,345,67" fail, while spaces count only at the ends.
  const NumericCase cases[] = {
      {"12", true, 12},
      {"-12.5", true, -12.5},
      {"  7  ", true, 7},
      {"1,234", true, 1234},
      {"1,234,567.891", true, 1234567.891},
      {"0.5", true, 0.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"-0", true, 0},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"+5", false, 0},
      {"1 2", false, 0},
      {"1,23", false, 0},
      {"12,345,67", false, 0},
      {",123", false, 0},
      {"1234,567", false, 0},
      {"1.2.3", false, 0},
      {"1.2,345", false, 0},
      {"abc", false, 0},
      {"1e5", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto value = NumericTextValue(c.text);
    ASSERT_EQ(value.has_value(), c.numeric);
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(*value, c.value);
    }
  }
}

TEST(NumericTextTest, MagnitudesBeyondDoublesAreNotNumbers) {
  // 401 digits overflow a double and are rejected, but the 401-decimal fraction underflows and
  // still reads, as 0.
  EXPECT_FALSE(IsNumericText("1" + std::string(400, '0')));
  EXPECT_EQ(NumericTextValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumericTextTest, AutomaticNumberForm) {
  // Six decimals at most, with trailing zeros and a negative zero's sign dropped: -0.0000001
  // rounds to 0 and shows "0". Infinity and NaN also show "0".
  const std::pair<double, const char*> cases[] = {
      {2.5, "2.5"},
      {3, "3"},
      {3.14159265359, "3.141593"},
      {-0.0, "0"},
      {-0.0000001, "0"},
      {0.1 + 0.2, "0.3"},
      {-12.25, "-12.25"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::nan(""), "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatAutomaticNumber(value), text) << value;
  // Explicit decimals keep trailing zeros, and -0.001 rounded to two places loses its minus.
  EXPECT_EQ(FormatAutomaticNumber(2.5, 3), "2.500");
  EXPECT_EQ(FormatAutomaticNumber(-0.001, 2), "0.00");
  // "0." plus 30 decimals gives 32 characters, even though 45 were asked for.
  EXPECT_EQ(PrintFixed(1.0 / 3, 45).size(), 32u);  // capped at 30 decimals
}

// Beyond 15 significant digits a double's digits are noise: large numbers show in exponent form,
// long ones are cut to 15 digits, and fixed decimals show zeros past the 15th digit.
TEST(NumericTextTest, AtMostFifteenSignificantDigits) {
  // A decimals value of -1 asks for the automatic form. Fifteen integer digits stay fixed, but
  // 1e15 (sixteen) turns to exponent form. For 1234567890.1234567, ten integer digits leave five
  // decimals: .12346. With fixed decimals, digits beyond the fifteenth become zeros.
  // 0.00123456789012345678 at 20 decimals gives fifteen significant digits plus three zeros.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1e29, -1, "1E+29"},
      {-1e29, -1, "-1E+29"},
      {1e20, -1, "1E+20"},
      {1.5e300, -1, "1.5E+300"},
      {123456789012345678.0, -1, "1.23456789012346E+17"},
      {1e15, -1, "1E+15"},
      {999999999999999.0, -1, "999999999999999"},
      {1234567890.1234567, -1, "1234567890.12346"},
      {123456789.1234567, -1, "123456789.123457"},
      {-0.1234564, -1, "-0.123456"},
      {1e29, 2, "100000000000000000000000000000.00"},
      {-123456789012345678.0, 0, "-123456789012346000"},
      {1234567890123.456789, 4, "1234567890123.4600"},
      {0.00123456789012345678, 20, "0.00123456789012346000"},
      {2.5, 3, "2.500"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatAutomaticNumber(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(NumericTextTest, FormulasReadNumbersTooLargeForADoubleAsInfinite) {
  // 310 nines exceed the largest double, so formulas read them as infinite instead of refusing
  // them.
  const std::string huge = std::string(310, '9');
  EXPECT_EQ(FormulaNumberOfText(huge), HUGE_VAL);
  EXPECT_EQ(FormulaNumberOfText("-" + huge), -HUGE_VAL);
  EXPECT_EQ(FormulaNumberOfText("12.5"), 12.5);
  EXPECT_EQ(FormulaNumberOfText("1e5"), std::nullopt);
}

TEST(NumericTextTest, ThousandsSeparators) {
  // Only the integer part is grouped, so decimals and a leading minus are untouched. Text already
  // grouped or not numeric, such as "12-34", comes back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"1234567.891", "1,234,567.891"},
      {"-123456", "-123,456"},
      {"-123", "-123"},
      {"123", "123"},
      {"1234", "1,234"},
      {"", ""},
      {"1,234", "1,234"},
      {"12-34", "12-34"},
      {"100000.5", "100,000.5"},
      {"0.12345", "0.12345"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(InsertThousandsSeparators(in), out) << in;
}

TEST(NumericTextTest, DecimalsOf) {
  EXPECT_EQ(DecimalsOf("12"), 0);
  // Trailing zeros count, and separators are ignored. Non-numeric text gives -1.
  EXPECT_EQ(DecimalsOf("12.340"), 3);
  EXPECT_EQ(DecimalsOf("1,234.5"), 1);
  EXPECT_EQ(DecimalsOf("abc"), -1);
}

// Results too small for six decimals show as a spreadsheet's general format shows them; the
// automatic form (value formats) keeps its six decimals.
TEST(NumericTextTest, GeneralNumberForm) {
  // Two exponent digits at least ("1E-07"), with the mantissa cut to fifteen significant digits.
  // 0.0000012 stays fixed because six decimals still show a non-zero digit.
  const std::pair<double, const char*> cases[] = {
      {1e-7, "1E-07"},
      {-1e-7, "-1E-07"},
      {1.5e-10, "1.5E-10"},
      {1.0 / 3 / 1000000, "3.33333333333333E-07"},
      {1.23e-100, "1.23E-100"},
      {5e-324, "4.94065645841247E-324"},
      {0.000001, "0.000001"},
      {0.0000012, "0.000001"},
      {9.99999999999999999e-7, "0.000001"},  // 15 digits round it up to the sixth decimal
      {0.25, "0.25"},
      {0.0, "0"},
      {-0.0, "0"},
      {1e29, "1E+29"},
      {1e15, "1E+15"},
      {12345.678, "12345.678"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneralNumber(value), text) << value;
  // The automatic form keeps its six decimals, so the same 1e-7 shows as "0" there.
  EXPECT_EQ(FormatAutomaticNumber(1e-7), "0");
}

// Formulas read the exponent form back as the number it shows; typed text in that form is still
// not numeric text.
TEST(NumericTextTest, FormulasReadTheExponentForm) {
  // Only an upper-case E with a signed exponent and a digit before the point is read. Overflow
  // reads as infinity and underflow as zero. None of these texts counts as typed numeric text.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1E-07", 1e-7},
      {" -1.5E+20 ", -1.5e20},
      {"3.33333333333333E-07", 3.33333333333333e-7},
      {"1E+400", std::numeric_limits<double>::infinity()},
      {"-1E+400", -std::numeric_limits<double>::infinity()},
      {"1E-400", 0.0},
      {"1e-07", std::nullopt},
      {"1E7", std::nullopt},
      {"E-07", std::nullopt},
      {"1.E-07", std::nullopt},
      {"1E-", std::nullopt},
      {"1,000E+03", std::nullopt},
      {"1E-07x", std::nullopt},
      {"--1E-07", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormulaNumberOfText(c.text), c.value);
    EXPECT_FALSE(IsNumericText(c.text));
  }
}

}  // namespace
}  // namespace vantre
