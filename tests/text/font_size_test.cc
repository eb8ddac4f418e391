#include "engine/text/font_size.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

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
