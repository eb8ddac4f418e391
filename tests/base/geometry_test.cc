/*
 * Checks the integer rectangle arithmetic on the page rectangle and on small boxes. The right and
 * bottom edges are outside the rectangle, a zero or negative extent counts as empty, and union,
 * intersection, offset and inflate follow from those rules.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

// The A4 page at 96 dpi as the view places it: 3, 3 - 797, 1126.
constexpr CRect kPage{3, 3, 797, 1126};

TEST(CRect, RightAndBottomEdgesAreExclusive) {
  struct Case {
    CPoint point;
    bool inside;
  };
  const Case cases[] = {
      {{3, 3}, true},    {{796, 1125}, true}, {{797, 500}, false}, {{500, 1126}, false},
      {{2, 500}, false}, {{500, 2}, false},   {{400, 560}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kPage.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  }
  // Size is right minus left and bottom minus top: 797 - 3 = 794 and 1126 - 3 = 1123. The centre's
  // y, (3 + 1126) / 2 = 564.5, comes out as 564.
  EXPECT_EQ(kPage.Size(), (CSize{794, 1123}));
  EXPECT_EQ(kPage.Center(), (CPoint{400, 564}));
}

TEST(CRect, EmptinessAndNormalising) {
  EXPECT_TRUE((CRect{5, 5, 5, 10}).IsEmpty());
  EXPECT_TRUE((CRect{5, 5, 10, 5}).IsEmpty());
  CRect inverted{10, 20, 0, 5};
  EXPECT_TRUE(inverted.IsEmpty());
  EXPECT_EQ(inverted.Normalized(), (CRect{0, 5, 10, 20}));
  EXPECT_FALSE(inverted.Normalized().IsEmpty());
}

// Because the right and bottom edges are exclusive, boxes that only touch share no area. The
// inverted box {15, 15, 5, 5} still counts as overlapping, and each case is checked in both
// orders.
TEST(CRect, IntersectionNeedsSharedArea) {
  struct Case {
    const char* label;
    CRect other;
    bool intersects;
  };
  const CRect box{0, 0, 10, 10};
  const Case cases[] = {
      {"overlap", {5, 5, 15, 15}, true},
      {"inside", {2, 2, 3, 3}, true},
      {"touching on the right", {10, 0, 20, 10}, false},
      {"touching below", {0, 10, 10, 20}, false},
      {"inverted but overlapping", {15, 15, 5, 5}, true},
      {"apart", {20, 20, 30, 30}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box.Intersects(c.other), c.intersects) << c.label;
    EXPECT_EQ(c.other.Intersects(box), c.intersects) << c.label;
  }
}

TEST(CRect, UnionSkipsEmptyRectangles) {
  const CRect a{0, 0, 10, 10};
  const CRect b{20, -5, 30, 5};
  EXPECT_EQ(a.United(b), (CRect{0, -5, 30, 10}));
  // An empty rectangle adds nothing to a union, wherever it lies, so the other rectangle comes
  // back unchanged.
  EXPECT_EQ(a.United(CRect{100, 100, 100, 100}), a);
  EXPECT_EQ((CRect{-50, -50, -50, 0}).United(b), b);
}

TEST(CRect, OffsetAndInflate) {
  EXPECT_EQ(kPage.Offset(-3, -3), (CRect{0, 0, 794, 1123}));
  EXPECT_EQ(kPage.Inflated(3, 3), (CRect{0, 0, 800, 1129}));
  // Shrinking by 3 and growing by 3 again must give back the exact page rectangle.
  EXPECT_EQ(kPage.Inflated(-3, -3).Inflated(3, 3), kPage);
}

}  // namespace
}  // namespace vantre
