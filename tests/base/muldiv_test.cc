/*
 * Pins MulDiv's results with a table of cases and two compile-time checks. The product is formed
 * in 64 bits, and a remainder of half or more rounds away from zero. A zero divisor, or a result
 * outside int32, gives -1.
 */
#include "engine/base/muldiv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vantre {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The A4 page (2100 x 2970 in 0.1 mm) at 96 dpi, as the drawing code converts it at compile time.
static_assert(MulDiv(2100, 96, 254) == 794);
static_assert(MulDiv(2970, 96, 254) == 1123);

struct Case {
  const char* label;
  int32_t number;
  int32_t numerator;
  int32_t denominator;
  int32_t expected;
};

TEST(MulDiv, ScalesLikeTheOriginalDrawingCode) {
  const Case cases[] = {
      {"A4 width at 96 dpi", 2100, 96, 254, 794},
      {"A4 height at 96 dpi", 2970, 96, 254, 1123},
      {"exact", 10, 3, 5, 6},
      {"half rounds up", 1, 1, 2, 1},
      {"half rounds up again", 5, 1, 2, 3},
      {"negative half rounds down", -1, 1, 2, -1},
      {"negative half rounds down again", -5, 1, 2, -3},
      {"negative divisor half", 5, 1, -2, -3},
      {"two negatives half", -5, 1, -2, 3},
      {"below half truncates", 1, 1, 3, 0},
      {"above half rounds", 2, 1, 3, 1},
      {"negative above half", -2, 1, 3, -1},
      {"zero divisor", 5, 5, 0, -1},
      {"zero divisor with zero number", 0, 5, 0, -1},
      {"64-bit intermediate", 100000, 100000, 100000, 100000},
      {"largest values", kMax, kMax, kMax, kMax},
      {"smallest result fits", kMin, 1, 1, kMin},
      {"smallest result through a large product", kMin, 2, 2, kMin},
      {"overflow", kMax, 2, 1, -1},
      {"negative overflow", kMin, 2, 1, -1},
      {"negating the smallest value overflows", kMin, 1, -1, -1},
      {"twips to 0.1 mm", 1440, 254, 1440, 254},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace vantre
