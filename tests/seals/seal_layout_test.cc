// Where the characters of a round seal go: the worked arcs, single characters, the oval walk and
// seals too small to hold an ellipse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

// The oval's upper text stands centred over the top and reads from left to right, as on a round
// seal, instead of piling up from the right end of the ellipse.
TEST(SealLayout, AnOvalSealCentresItsUpperTextOverTheTop) {
  struct Case {
    CPoint centre;
    int32_t turn;
  };
  // Semi-axes 150 and 105 about (250, 175), at 240, 260, 280 and 300 degrees; each turned by its
  // direction from the centre, in whole degrees.
  const Case cases[] = {{{176, 85}, 390}, {{224, 72}, 140}, {{276, 72}, -150}, {{325, 85}, -400}};
  CSeal seal(CRect{0, 0, 500, 350});
  seal.BuildDefaultLook(Utf8ToGbk("椭圆印章"));
  seal.RelayoutSeal();
  const auto& chars = seal.upper_chars();
  ASSERT_EQ(chars.size(), 4u);
  for (size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CentreOf(*chars[i]), cases[i].centre);
    EXPECT_EQ(chars[i]->GetAngle(), cases[i].turn);
    // Evenly spread, each about as far from the next as a character is wide: none piles on another.
    if (i > 0) {
      const CPoint p = CentreOf(*chars[i]), q = CentreOf(*chars[i - 1]);
      EXPECT_GT(p.x, q.x);
      EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), 52.0, 4.0);
    }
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

TEST(SealLayout, OvalPointsStayOnTheEllipseForAnyStepAndTurn) {
  struct Case {
    int32_t step, turn;
    CPoint middle;
  };
  const Case cases[] = {
      {0, 0, {0, -50}},            // no step: every character straight above the centre
      {900, 90, {100, 0}},         // a quarter turn each, the whole text turned right by 90 degrees
      {INT32_MAX, INT32_MAX, {}},  // a damaged file's numbers: no overflow, still on the ellipse
      {INT32_MIN, INT32_MIN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const std::vector<CPoint> points = EllipsePoints(100, 50, c.step, c.turn, 3);
    ASSERT_EQ(points.size(), 3u);
    for (const CPoint& p : points) {
      EXPECT_LE(std::abs(p.x), 100);
      EXPECT_LE(std::abs(p.y), 50);
    }
    if (c.step == 0) {
      EXPECT_EQ(points[2], c.middle);
    }
    if (c.step < INT32_MAX && c.step > INT32_MIN) {
      EXPECT_EQ(points[1], c.middle);
    }
  }
}

}  // namespace
}  // namespace vantre
