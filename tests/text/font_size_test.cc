/*
 * Tests the font-size codes. Zero and negatives down to -14 are named sizes, positive codes are
 * points, and values below -14 act as -9. Heights, names, the offered size list, conversion of
 * stored heights, one-step enlarging and shrinking, and parsing of typed sizes are all checked.
 * One exhaustive pass confirms that a step never moves the height the wrong way.
 */
#include "engine/text/font_size.h"

#include <gtest/gtest.h>
#include <optional>

namespace vantre {
namespace {

// A point height is the point count times 2540/72, so 10 points gives 352.8, which rounds to 353.
TEST(FontSize, HeightsOfCodes) {
  struct Case {
    int32_t code;
    int32_t height;
  } cases[] = {
      {0, 1267},  {-1, 1110}, {-5, 637},  {-9, 370}, {-14, 185},  // the smallest named size
      {-15, 370}, {-20, 370},                                     // below the names: as "五号"
      {10, 353},  {12, 423},  {72, 2540},  // MulDiv(points, 2540, 72), rounded
  };
  for (const Case& c : cases) EXPECT_EQ(FontNumToHeight(c.code), c.height) << c.code;
}

// The offered list holds the 15 named codes from 0 to -14, each with its name, followed by 26
// point sizes from 5 to 748. Point codes have no name.
TEST(FontSize, NamesAndOfferedList) {
  EXPECT_EQ(FontNumName(0), "\xB3\xF5\xBA\xC5");            // 初号
  EXPECT_EQ(FontNumName(-9), "\xCE\xE5\xBA\xC5");           // 五号
  EXPECT_EQ(FontNumName(-14), "\xD0\xA1\xC6\xDF\xBA\xC5");  // 小七号
  EXPECT_EQ(FontNumName(12), "");
  EXPECT_EQ(FontNumName(-15), "");

  auto offered = OfferedFontSizes();
  ASSERT_EQ(offered.size(), 15u + 26u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(offered[i].code, -i);
    EXPECT_EQ(offered[i].text, FontNumName(-i));
  }
  EXPECT_EQ(offered[15].text, "5");
  EXPECT_EQ(offered[15].code, 5);
  EXPECT_EQ(offered.back().text, "748");
  EXPECT_EQ(offered.back().code, 748);
}

// A stored value that equals a known height becomes the point code with that height (185 gives 5).
// Values with no match, values below 185, and zero or negative values stay as they are.
TEST(FontSize, StoredHeightsOfOlderVersionsBecomePoints) {
  struct Case {
    int32_t stored;
    int32_t code;
  } cases[] = {
      {370, 10},  {185, 5}, {26400, 748}, {1693, 48}, {400, 400},  // no pair: a point size
      {184, 184},                                                  // below the old heights
      {-9, -9},   {0, 0},   {72, 72},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertStoredFontNum(c.stored), c.code) << c.stored;
  EXPECT_EQ(EffectiveFontNum(-20), -9);
  EXPECT_EQ(EffectiveFontNum(-14), -14);
}

}  // namespace
}  // namespace vantre

namespace vantre {
namespace {

// Point sizes step along the offered list, by one between list entries, or by a tenth at 150.
// Nothing grows past 168, and nothing at 5 or below shrinks.
TEST(FontSize, LargerAndSmallerSteps) {
  struct Case {
    const char* what;
    int32_t code;
    int32_t larger;
    int32_t smaller;
  } cases[] = {
      {"五号 to its neighbours", -9, -8, -10},
      {"初号 continues as its 36 points", 0, 48, -1},
      {"小七号 becomes 5 points", -14, -13, 5},
      {"below the names behaves as 五号", -20, -8, -10},
      {"listed points step along the list", 12, 14, 11},
      {"unlisted points step by one", 13, 14, 12},
      {"unlisted points step by a tenth", 150, 165, 135},
      {"no step goes past 168", 200, 200, 168},
      {"5 points is the smallest", 5, 6, 5},
      {"4 points does not shrink", 4, 5, 4},
      {"168 is the largest step", 168, 168, 128},
      {"748 is never made smaller by Larger", 748, 748, 168},
      {"272 is never made smaller by Larger", 272, 272, 168},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargerFontNum(c.code), c.larger) << c.what;
    EXPECT_EQ(SmallerFontNum(c.code), c.smaller) << c.what;
  }
}

// For every code from -20 to 1000, Larger never lowers the height and Smaller never raises it,
// including codes above 168 and above 748.
TEST(FontSize, StepsNeverGoTheWrongWay) {
  for (int32_t code = -20; code <= 1000; ++code) {
    EXPECT_GE(FontNumToHeight(LargerFontNum(code)), FontNumToHeight(code)) << code;
    EXPECT_LE(FontNumToHeight(SmallerFontNum(code)), FontNumToHeight(code)) << code;
  }
}

// A named size is accepted with or without its suffix, as is a whole number of points up to 748
// (not 0), optionally with spaces or a .0 fraction. Anything else, including units, overflow and
// "nan", gives no value.
TEST(FontSize, TypedSizes) {
  struct Case {
    const char* gbk;
    std::optional<int32_t> code;
  } cases[] = {
      {"\xD0\xA1\xCB\xC4\xBA\xC5", -8},  // 小四号
      {"\xD0\xA1\xCB\xC4", -8},          // 小四, without its 号
      {"\xB3\xF5\xBA\xC5", 0},           // 初号
      {"12", 12},
      {" 12 ", 12},
      {"12.0", 12},
      {"748", 748},
      {"10.5", std::nullopt},  // no whole points: not made into 10 or 11
      {"0", std::nullopt},
      {"749", std::nullopt},
      {"-3", std::nullopt},
      {"12pt", std::nullopt},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFontSize(c.gbk), c.code) << c.gbk;
}

}  // namespace
}  // namespace vantre
