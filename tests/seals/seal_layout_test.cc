// Where the characters of a round seal go: the worked arcs, single characters, the oval walk and
// seals too small to hold an ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_layout.h"
#include "engine/text/rotate_char.h"

namespace vantre {
namespace {

CPoint CentreOf(const CBasicObj& o) {
  const CRect r = o.GetRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(SealLayout, SixUpperCharactersSpreadAcrossTheTopTurnedTowardsTheRim) {
  struct Case {
    int32_t angle, turn;
    CPoint centre;
  };
  // Centre (195, 195), radius 150, step 20 degrees.
  const Case cases[] = {
      {2200, 500, {81, 99}},   {2400, 300, {121, 66}},  {2600, 100, {169, 48}},
      {2800, -100, {221, 48}}, {3000, -300, {270, 66}}, {3200, -500, {309, 99}},
  };
  CSeal seal(CRect{0, 0, kRoundSealSide, kRoundSealSide});
  seal.BuildDefaultLook(Utf8ToGbk("你的公司名称"));
  ASSERT_EQ(seal.upper_chars().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const CRotateChar& c = *seal.upper_chars()[i];
    EXPECT_EQ(ArcCharAngle(SealArc::Upper, kSealArcStep, 6, i), cases[i].angle);
    EXPECT_EQ(c.GetAngle(), cases[i].turn);
    EXPECT_EQ(CentreOf(c), cases[i].centre);
    // 16 points high, 5.6 mm square.
    EXPECT_EQ(c.GetRect().Width(), 56);
    EXPECT_EQ(c.GetRect().Height(), 56);
  }
  EXPECT_EQ(seal.GetArcText(SealArc::Upper), Utf8ToGbk("你的公司名称"));
}

TEST(SealLayout, OneCharacterStandsStraightAboveOrBelowTheCentre) {
  struct Case {
    SealArc arc;
    CPoint centre;
  };
  for (const Case& c : {Case{SealArc::Upper, {195, 45}}, Case{SealArc::Lower, {195, 345}}}) {
    CSeal seal(CRect{0, 0, kRoundSealSide, kRoundSealSide});
    seal.BuildDefaultLook("");
    seal.SetArcText(c.arc, Utf8ToGbk("章"));
    const auto& chars = c.arc == SealArc::Upper ? seal.upper_chars() : seal.lower_chars();
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(CentreOf(*chars[0]), c.centre);
    EXPECT_EQ(chars[0]->GetAngle(), 0);
  }
}

TEST(SealLayout, TheLowerArcReadsLeftToRightBelowTheCentre) {
  CSeal seal(CRect{0, 0, kRoundSealSide, kRoundSealSide});
  seal.BuildDefaultLook("");
  seal.SetArcText(SealArc::Lower, "ABC");
  const auto& chars = seal.lower_chars();
  ASSERT_EQ(chars.size(), 3u);
  // 1100, 900, 700: turned by 900 - angle.
  EXPECT_EQ(chars[0]->GetAngle(), -200);
  EXPECT_EQ(chars[1]->GetAngle(), 0);
  EXPECT_EQ(chars[2]->GetAngle(), 200);
  EXPECT_LT(CentreOf(*chars[0]).x, CentreOf(*chars[2]).x);
  EXPECT_EQ(CentreOf(*chars[1]), (CPoint{195, 345}));
}

TEST(SealLayout, AnOvalSealSetsItsUpperTextAlongTheEllipse) {
  CSeal seal(CRect{0, 0, 500, 350});
  seal.BuildDefaultLook(Utf8ToGbk("椭圆印章"));
  seal.RelayoutSeal();
  const auto& chars = seal.upper_chars();
  ASSERT_EQ(chars.size(), 4u);
  // Semi-axes 150 and 105 from start angle 0: the first character on the right end.
  EXPECT_EQ(CentreOf(*chars[0]), (CPoint{400, 175}));
  EXPECT_EQ(chars[0]->GetAngle(), 2700);
  // Each next one about 20 units further along the upper half, leftwards.
  for (size_t i = 1; i < chars.size(); ++i) {
    const CPoint p = CentreOf(*chars[i]), q = CentreOf(*chars[i - 1]);
    EXPECT_LT(p.x, q.x);
    EXPECT_LE(p.y, 175);
    const double d = std::hypot(p.x - q.x, p.y - q.y);
    EXPECT_NEAR(d, 20.0, 3.0);
  }
}

TEST(SealLayout, DegenerateOvalsNeitherDivideByZeroNorWander) {
  struct Case {
    CSize size;
    int32_t radius, step;
  };
  const Case cases[] = {{{0, 300}, 150, 200},
                        {{300, 0}, 150, 200},
                        {{400, 300}, 0, 200},
                        {{400, 300}, 150, 0},
                        {{400, 300}, -40, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.cx * 1000 + c.radius);
    std::vector<std::unique_ptr<CRotateChar>> chars;
    for (int i = 0; i < 3; ++i) chars.push_back(std::make_unique<CRotateChar>(CPoint{0, 0}));
    EllipseLayout(chars, c.size, c.radius, c.step, 0);
    for (const auto& ch : chars) {
      const CPoint p = CentreOf(*ch);
      EXPECT_LE(std::abs(p.x - c.size.cx / 2), std::abs(c.radius));
      EXPECT_LE(std::abs(p.y - c.size.cy / 2), std::abs(c.radius) * 2);
    }
  }
}

TEST(SealLayout, TheWalkTurnsAtTheEndsOfTheEllipse) {
  // Spacing larger than the ellipse: every point is found within the step bound, on the ellipse.
  const std::vector<CPoint> points = EllipsePoints(30, 20, 50, 90, 6);
  ASSERT_EQ(points.size(), 6u);
  for (const CPoint& p : points) {
    EXPECT_LE(std::abs(p.x), 30);
    EXPECT_LE(std::abs(p.y), 20);
  }
  // Below three units the point stays where it was.
  const std::vector<CPoint> still = EllipsePoints(100, 50, 2, 0, 3);
  EXPECT_EQ(still[1], still[0]);
  EXPECT_EQ(still[2], still[0]);
}

}  // namespace
}  // namespace vantre
