// The value scale of category charts: round labels over the data, and a usable scale whatever the
// data holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/charts/nice_scale.h"

namespace vantre {
namespace {

struct ScaleCase {
  double max, min;
  ChartScale expected;
};

TEST(NiceScaleTest, GivesRoundLabelsOverTheData) {
  const ScaleCase cases[] = {
      {12, 3, {12, 0, 2}},         // 3, 7 and 12: 0 to 12 in steps of 2
      {28, 5, {30, 0, 10}},        // the step rounds up to a power of ten
      {59, 50, {60, 48, 2}},       // data far from zero keeps a bottom near it
      {-5, -20, {0, -20, 10}},     // all negative: the mirror image of 5 to 20
      {-50, -59, {-48, -60, 2}},   // mirrored away from zero
      {12, -5, {12, -8, 2}},       // across zero
      {0, 0, {1, 0, 0.2}},         // all zero: a range of one above it
      {3000, 0, {3000, 0, 1000}},  // a step of the power of ten itself
      {1000, 0, {1000, 0, 200}},   // twice the power of ten
      {1800, 0, {2000, 0, 400}},   // an even multiple of it
  };
  for (const ScaleCase& c : cases) {
    const ChartScale scale = NiceScale(c.max, c.min);
    EXPECT_NEAR(scale.max, c.expected.max, 1e-9) << c.max << " " << c.min;
    EXPECT_NEAR(scale.min, c.expected.min, 1e-9) << c.max << " " << c.min;
    EXPECT_NEAR(scale.step, c.expected.step, 1e-9) << c.max << " " << c.min;
  }
}

// Where the round rule cannot work (a step lost against huge values, infinities, not-a-number) the
// scale still ends, finite, with a bottom below the top and a positive step.
TEST(NiceScaleTest, EndsWithAUsableScaleForAnyData) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = 0x1p53;
  const double cases[][2] = {{big + 16, big}, {1e300, 1e300}, {-1e300, -1e300}, {1.7e308, -1.7e308},
                             {inf, 0},        {0, -inf},      {nan, 1},         {nan, nan},
                             {5e-324, 0}};
  for (const auto& c : cases) {
    const ChartScale scale = NiceScale(c[0], c[1]);
    EXPECT_TRUE(std::isfinite(scale.max) && std::isfinite(scale.min) && std::isfinite(scale.step))
        << c[0] << " " << c[1];
    EXPECT_LT(scale.min, scale.max) << c[0] << " " << c[1];
    EXPECT_GT(scale.step, 0) << c[0] << " " << c[1];
  }
  // Huge data keeps its own range rather than a made-up one.
  EXPECT_EQ(NiceScale(big + 16, big).min, big);
}

}  // namespace
}  // namespace vantre
