// The round and square seals: what a new one holds, the arc and bottom formats, the star, copies,
// marks, handles and drawing.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/gbk.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_mark.h"
#include "engine/shapes/draw_rect.h"
#include "engine/text/font_size.h"
#include "engine/text/rotate_char.h"
#include "engine/text/row_format.h"
#include "engine/text/text_frame.h"

namespace vantre {
namespace {

std::unique_ptr<CSeal> NewRoundSeal() {
  auto seal = std::make_unique<CSeal>(CRect{100, 100, 100 + kRoundSealSide, 100 + kRoundSealSide});
  seal->BuildDefaultLook(Utf8ToGbk("你的公司名称"));
  return seal;
}

TEST(Seal, ANewRoundSealHasItsRedRingStarAndText) {
  auto seal = NewRoundSeal();
  const CDrawRect* ring = seal->outer_circle();
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->shape(), kShapeEllipse);
  EXPECT_EQ(ring->GetRect(), (CRect{0, 0, 390, 390}));
  EXPECT_EQ(ring->GetLineColor(), 255u);
  EXPECT_EQ(ring->GetLineStyle(), 101);
  const CDrawRect* star = seal->star();
  ASSERT_TRUE(star);
  EXPECT_EQ(star->shape(), kShapeFivePointedStar);
  // The star is 195 units wide and centred in the 390-unit ring.
  EXPECT_EQ(star->GetRect(), (CRect{97, 97, 292, 292}));
  EXPECT_EQ(star->GetFillColor(), 255u);
  EXPECT_EQ(star->GetNoFill(), 0);
  EXPECT_EQ(star->GetLineStyle(), 5);
  EXPECT_EQ(star->GetParent(), seal.get());
  for (const auto& c : seal->upper_chars()) {
    EXPECT_EQ(c->GetFontColor(), 255u);
    EXPECT_EQ(c->GetFontNum(), 16);
    EXPECT_EQ(c->GetWeight(), 400);
    EXPECT_EQ(c->GetParent(), seal.get());
  }
  EXPECT_TRUE(seal->lower_chars().empty());
  EXPECT_EQ(seal->upper_radius(), 150);
  EXPECT_EQ(seal->upper_step(), 200);
  EXPECT_EQ(seal->lower_radius(), 150);
  EXPECT_EQ(seal->lower_step(), 200);
  EXPECT_FALSE(seal->bottom_text(1));
  EXPECT_FALSE(seal->bottom_text(2));
  EXPECT_LT(seal->seal_mark(), kSealMarkLimit);
}

TEST(Seal, AnEmptyArcAnswersTheDefaults) {
  auto seal = NewRoundSeal();
  seal->SetArcText(SealArc::Upper, "");
  for (SealArc arc : {SealArc::Upper, SealArc::Lower}) {
    EXPECT_EQ(seal->GetArcWeight(arc), 400);
    EXPECT_EQ(seal->GetArcItalic(arc), 0);
    // Even though the seal's characters were red, an empty arc answers colour 0.
    EXPECT_EQ(seal->GetArcColor(arc), 0u);
    EXPECT_EQ(seal->GetArcUnderline(arc), -1);
    EXPECT_EQ(seal->GetArcStrikeOut(arc), 0);
    EXPECT_EQ(seal->GetArcWidthScale(arc), 100);
    EXPECT_EQ(seal->GetArcSizeCode(arc), -9);
    EXPECT_EQ(seal->GetArcFaceName(arc), Utf8ToGbk("宋体"));
    EXPECT_EQ(seal->GetArcFontHeight(arc), FontNumToHeight(-9));
  }
  for (int which : {1, 2}) {
    EXPECT_EQ(seal->GetBottomWeight(which), 400);
    EXPECT_EQ(seal->GetBottomItalic(which), 0);
    EXPECT_EQ(seal->GetBottomWidthScale(which), 100);
    EXPECT_EQ(seal->GetBottomSizeCode(which), -9);
  }
}

TEST(Seal, ArcSettersReachEveryCharacterAndReMeasureIt) {
  auto seal = NewRoundSeal();
  seal->SetArcSizeCode(SealArc::Upper, 20);
  seal->SetArcWeight(SealArc::Upper, 700);
  seal->SetArcWidthScale(SealArc::Upper, 80);
  // Every character on the arc takes the new size, weight and width scale, not just the first.
  // Each is measured again, so its box width follows the size.
  for (const auto& c : seal->upper_chars()) {
    EXPECT_EQ(c->GetFontNum(), 20);
    EXPECT_EQ(c->GetWeight(), 700);
    EXPECT_EQ(c->GetCharScale(), 80);
    // 20 points are 7.06 mm: re-measured to 7.1 mm.
    EXPECT_EQ(c->GetRect().Width(), 71);
  }
  EXPECT_EQ(seal->GetArcSizeCode(SealArc::Upper), 20);
  EXPECT_EQ(seal->GetArcFontHeight(SealArc::Upper), FontNumToHeight(20));
}

TEST(Seal, BottomTextsStartAtTheirPlacesAndFollowTheirSize) {
  struct Case {
    int which;
    CRect start;
  };
  // Bottom text 1 starts at top 260 and text 2 at top 290. Both span the full ring width and reach
  // its bottom at 390.
  for (const Case& c : {Case{1, {0, 260, 390, 390}}, Case{2, {0, 290, 390, 390}}}) {
    SCOPED_TRACE(c.which);
    auto seal = NewRoundSeal();
    seal->SetBottomText(c.which, "123");
    CTextFrame* box = seal->bottom_text(c.which);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetRect(), c.start);
    EXPECT_EQ(box->GetFontColor(), 255u);
    EXPECT_EQ(box->GetAlignment(), kAlignCenter);
    EXPECT_EQ(box->GetParent(), seal.get());
    // 12 points: 4.23 mm of font plus 5 mm.
    seal->SetBottomSizeCode(c.which, 12);
    EXPECT_EQ(box->GetRect().bottom, c.start.top + 42 + 50);
    seal->SetBottomTop(c.which, 200);
    // Moving the top keeps the 92-unit height set by the size code, so 200 + 92 = 292.
    EXPECT_EQ(box->GetRect(), (CRect{0, 200, 390, 292}));
    seal->SetBottomText(c.which, "");
    EXPECT_FALSE(seal->bottom_text(c.which));
    seal->SetBottomText(c.which, "4");
    EXPECT_EQ(seal->bottom_text(c.which)->GetRect(), c.start);
  }
}

TEST(Seal, AStarShownAgainIsRedWhateverTheSealColour) {
  auto seal = NewRoundSeal();
  // The seal colour reaches both the ring line and the arc characters.
  seal->SetSealColor(0xFF0000);
  EXPECT_EQ(seal->outer_circle()->GetLineColor(), 0xFF0000u);
  EXPECT_EQ(seal->GetArcColor(SealArc::Upper), 0xFF0000u);
  seal->ShowStar(false);
  EXPECT_FALSE(seal->star());
  // Showing the star again builds a new one with the default fill 255 and the default centred box,
  // whatever colour was set earlier.
  seal->ShowStar(true);
  ASSERT_TRUE(seal->star());
  EXPECT_EQ(seal->star()->GetFillColor(), 255u);
  EXPECT_EQ(seal->star()->GetRect(), (CRect{97, 97, 292, 292}));
}

TEST(Seal, RadiusChangesResizeTheSealAndItsParts) {
  auto seal = NewRoundSeal();
  seal->SetOuterRadius(250);
  EXPECT_EQ(seal->GetRect(), (CRect{100, 100, 600, 600}));
  EXPECT_EQ(seal->outer_circle()->GetRect(), (CRect{0, 0, 500, 500}));
  // The star keeps its size and is centred again.
  EXPECT_EQ(seal->star()->GetRect(), (CRect{153, 153, 348, 348}));
  seal->SetStarRadius(50);
  // A star radius of 50 gives a 100-unit box centred at 250, so 200..300.
  EXPECT_EQ(seal->star()->GetRect(), (CRect{200, 200, 300, 300}));
}

TEST(Seal, MarksAreDrawnPerSecondAndTravelWithCopies) {
  // The mark depends only on the second it is drawn for, and stays under the limit for zero and
  // negative times too.
  EXPECT_EQ(SealMarkAt(1700000000), SealMarkAt(1700000000));
  for (int64_t s : {int64_t{0}, int64_t{1}, int64_t{1700000000}, int64_t{-5}})
    EXPECT_LT(SealMarkAt(s), kSealMarkLimit);
  auto seal = NewRoundSeal();
  seal->set_seal_mark(4242);
  seal->SetEditPassword("e");
  seal->SetPassword("u");
  seal->SetArcNumbers(SealArc::Upper, 140, 180);
  seal->SetBottomText(2, "x");
  // The clone copies deeply. Each character, the bottom text and the ring are new objects, and
  // every copied part's parent is the twin, not the original.
  std::unique_ptr<CBasicObj> copy = seal->Clone();
  auto* twin = DynamicCast<CSeal>(copy.get());
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->seal_mark(), 4242u);
  EXPECT_EQ(twin->GetEditPassword(), "e");
  EXPECT_EQ(twin->GetPassword(), "u");
  EXPECT_EQ(twin->upper_radius(), 140);
  EXPECT_EQ(twin->upper_step(), 180);
  EXPECT_EQ(twin->GetRect(), seal->GetRect());
  ASSERT_EQ(twin->upper_chars().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NE(twin->upper_chars()[i].get(), seal->upper_chars()[i].get());
    EXPECT_EQ(twin->upper_chars()[i]->GetRect(), seal->upper_chars()[i]->GetRect());
    EXPECT_EQ(twin->upper_chars()[i]->GetParent(), twin);
  }
  ASSERT_TRUE(twin->bottom_text(2));
  EXPECT_EQ(twin->bottom_text(2)->GetParent(), twin);
  EXPECT_NE(twin->outer_circle(), seal->outer_circle());
}

TEST(Seal, NoHandleOfARoundSealResponds) {
  auto seal = NewRoundSeal();
  const CRect before = seal->GetRect();
  for (int handle = kHandleTopLeft; handle <= kHandleRotate; ++handle) {
    CPoint at;
    // Handles the seal does not offer are skipped. Each offered handle must miss the hit test, and
    // dragging it must leave the box unchanged.
    if (!seal->GetHandle(handle, at)) continue;
    EXPECT_EQ(seal->HitTest(at, 5, true), kHandleNone);
    seal->MoveHandleTo(handle, {at.x + 50, at.y + 50}, nullptr);
  }
  EXPECT_EQ(seal->GetRect(), before);
  // Only MoveBy shifts the whole seal; the box moves by (10, 20).
  seal->MoveBy(nullptr, 10, 20);
  EXPECT_EQ(seal->GetRect(), before.Offset(10, 20));
}

TEST(Seal, DrawsRingStarAndEveryCharacterInsideItsBox) {
  auto seal = NewRoundSeal();
  seal->SetArcText(SealArc::Lower, "AB");
  RecordingCanvas canvas;
  PaintContext pc(canvas);
  pc.zoom = 100;
  seal->Draw(pc);
  const auto texts = canvas.CallsOf(CanvasCallKind::Text);
  // The six upper characters and the two lower ones give eight text calls. Upper characters come
  // first, so index 0 is the first upper character and index 7 the last lower one.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].text, Utf8ToGbk("你"));
  EXPECT_EQ(texts[7].text, "B");
  for (const auto& t : texts) {
    EXPECT_EQ(t.text_color, 255u);
    // Every character is drawn from the device position of the seal's corner, so its place on the
    // arc is not carried in the origin. The first character's escapement is checked as 500.
    EXPECT_EQ(t.origin, pc.ToDevice(CPoint{100, 100}));
  }
  EXPECT_EQ(texts[0].font.escapement, 500);
  EXPECT_FALSE(canvas.CallsOf(CanvasCallKind::Polygon).empty());  // the star
  // Not printed when marked so.
  seal->SetNoPrint(1);
  RecordingCanvas paper;
  PaintContext print(paper);
  // A no-print seal still draws on screen; only a printing pass leaves out its text.
  print.printing = true;
  seal->Draw(print);
  EXPECT_TRUE(paper.CallsOf(CanvasCallKind::Text).empty());
}

TEST(RectSeal, ANewSquareSealHasTheStampLook) {
  CRectSeal seal(CRect{0, 0, kSquareSealWidth, kSquareSealHeight});
  seal.ApplyStampLook(Utf8ToGbk("方型印章"));
  EXPECT_EQ(seal.GetText(), Utf8ToGbk("方型印章"));
  EXPECT_EQ(seal.GetFontNum(), 24);
  EXPECT_EQ(seal.GetFontColor(), 255u);
  EXPECT_EQ(seal.GetAlignment(), kAlignCenter);
  EXPECT_EQ(seal.box_format().TopMargin, 0);
  // All four border sides are switched on, drawn in colour 255 with style 104.
  EXPECT_EQ(seal.side_flags(), (CRect{1, 1, 1, 1}));
  EXPECT_EQ(seal.border_color(), 255u);
  EXPECT_EQ(seal.border_style(), 104);
  EXPECT_LT(seal.seal_mark(), kSealMarkLimit);
}

TEST(RectSeal, ItOpensForEditingOnlyThroughOpen) {
  CRectSeal seal(CRect{0, 0, kSquareSealWidth, kSquareSealHeight});
  seal.ApplyStampLook("A");
  // Before Open, activation is refused and the bottom-right corner answers no handle.
  seal.SetEditActive(nullptr, true);
  EXPECT_FALSE(seal.IsEditActive());
  EXPECT_EQ(seal.HitTest({kSquareSealWidth, kSquareSealHeight}, 5, true), kHandleNone);
  ASSERT_TRUE(seal.Open());  // no password
  seal.SetEditActive(nullptr, true);
  EXPECT_TRUE(seal.IsEditActive());
  EXPECT_EQ(seal.HitTest({kSquareSealWidth, kSquareSealHeight}, 5, true), kHandleBottomRight);
  seal.SetEditActive(nullptr, false);
  seal.SetEditActive(nullptr, true);
  EXPECT_FALSE(seal.IsEditActive());  // closed again once left
}

TEST(RectSeal, CopiesKeepTextPasswordsAndMark) {
  CRectSeal seal(CRect{10, 20, 210, 250});
  seal.ApplyStampLook("AB");
  seal.SetPassword("pw");
  seal.set_seal_mark(99);
  // The clone keeps the text, password, mark, box and border style of the original.
  std::unique_ptr<CBasicObj> copy = seal.Clone();
  auto* twin = DynamicCast<CRectSeal>(copy.get());
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->GetText(), "AB");
  EXPECT_EQ(twin->GetPassword(), "pw");
  EXPECT_EQ(twin->seal_mark(), 99u);
  EXPECT_EQ(twin->GetRect(), seal.GetRect());
  EXPECT_EQ(twin->border_style(), 104);
}

}  // namespace
}  // namespace vantre
