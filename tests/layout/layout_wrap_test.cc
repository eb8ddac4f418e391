// Rows around page objects that text wraps around.
#include <gtest/gtest.h>

#include "engine/model/page_layout.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/layout/text_measure.h"
#include "tests/layout/layout_fixture.h"

namespace vantre::layout_test {
namespace {

RowFormat Left() {
  RowFormat f;
  f.Alignment = kAlignLeft;
  return f;
}

class WrapTest : public LayoutTest {
 protected:
  // An object on page 1 in page coordinates, wrapped in `mode`, with no wrap distances unless set.
  CBasicObj& Obstacle(const CRect& rect, int32_t mode, const CRect& margins = {}) {
    auto object = std::make_unique<CBasicObj>(rect);
    object->set_round_type(mode);
    object->set_round_margins(margins);
    return *Page().AddObject(nullptr, std::move(object));
  }
  // Page x of a position inside the body frame's rows (frame at 200, left margin 15).
  static int32_t BodyX(int32_t x) { return 215 + x; }
};

TEST_F(WrapTest, BothSidesSplitsTheRowAndTextGoesOnAfterTheObject) {
  // Covers 460..710 of the row (default distances of 2.5 mm on both sides) for the first 10 mm.
  Obstacle({BodyX(485), 200, BodyX(685), 300}, 1, {25, 0, 25, 0});
  CTextObj& body = Body();
  SetParagraphs(body, {Repeat("中", 100)}, Left());
  body.ReflowFrom(host, 0, false);
  const CTextRow& row = *body.RowAt(0);
  EXPECT_TRUE(row.cut_by_object());
  ASSERT_EQ(row.RunCount(), 2);
  EXPECT_EQ(row.RunAt(0)->GetText().size(), 12u * 2);  // 460 holds twelve characters
  EXPECT_EQ(row.RunAt(1)->GetRect().left, 710);
  EXPECT_EQ(row.RunAt(1)->GetText().size(), 25u * 2);
  // The second row still meets the object, the third is below it.
  EXPECT_TRUE(body.RowAt(1)->cut_by_object());
  EXPECT_FALSE(body.RowAt(2)->cut_by_object());
  EXPECT_EQ(body.RowAt(2)->RunCount(), 1);
  EXPECT_EQ(AllText(body), Repeat("中", 100));
}

struct ModeCase {
  int32_t mode;
  CRect object;              // page coordinates
  std::vector<CRect> slots;  // run rectangles' x extents of the first row (left, right)
};

TEST_F(WrapTest, WrapModesKeepTheirSides) {
  const CRect middle{BodyX(460), 200, BodyX(710), 300};
  const CRect nearLeft{BodyX(100), 200, BodyX(200), 300};
  const std::vector<ModeCase> cases = {
      {1, middle, {{0, 0, 460, 0}, {710, 0, 1670, 0}}},
      {4, middle, {{0, 0, 460, 0}}},
      {5, middle, {{710, 0, 1670, 0}}},
      {3, middle, {{710, 0, 1670, 0}}},
      {3, {BodyX(1000), 200, BodyX(1100), 300}, {{0, 0, 1000, 0}}},
      {3, nearLeft, {{200, 0, 1670, 0}}},
  };
  for (const ModeCase& c : cases) {
    CVexaData own;
    HeadlessTextHost ownHost(own, metrics);
    CTablePage& page = *own.SheetAt(0)->PageAt(0);
    auto object = std::make_unique<CBasicObj>(c.object);
    object->set_round_type(c.mode);
    object->set_round_margins({});
    page.AddObject(nullptr, std::move(object));
    CTextObj& body = *page.text_flow().front();
    SetParagraphs(body, {Repeat("中", 200)}, Left());
    body.ReflowFrom(ownHost, 0, false);
    const CTextRow& row = *body.RowAt(0);
    ASSERT_EQ(static_cast<size_t>(row.RunCount()), c.slots.size()) << c.mode;
    for (size_t i = 0; i < c.slots.size(); ++i) {
      const CRect r = row.RunAt(static_cast<int>(i))->GetRect();
      // Cut rows are not measured: each run still spans its slot.
      EXPECT_EQ(r.left, c.slots[i].left) << c.mode << " slot " << i;
      EXPECT_EQ(r.right, c.slots[i].right) << c.mode << " slot " << i;
    }
  }
}

TEST_F(WrapTest, TopAndBottomAndFullWidthObjectsPushRowsBelow) {
  for (const CRect& rect : {CRect{BodyX(460), 200, BodyX(710), 300}, CRect{100, 200, 2000, 300}}) {
    CVexaData own;
    HeadlessTextHost ownHost(own, metrics);
    CTablePage& page = *own.SheetAt(0)->PageAt(0);
    auto object = std::make_unique<CBasicObj>(rect);
    object->set_round_type(rect.left == 100 ? 1 : 2);
    object->set_round_margins({0, 0, 0, 10});
    page.AddObject(nullptr, std::move(object));
    CTextObj& body = *page.text_flow().front();
    SetParagraphs(body, {Repeat("中", 60)}, Left());
    body.ReflowFrom(ownHost, 0, false);
    const CTextRow& first = *body.RowAt(0);
    EXPECT_EQ(first.GetRect().top, 110);
    EXPECT_FALSE(first.cut_by_object());
    // Below the top margin the first row has its line space again.
    EXPECT_EQ(first.GetRect().Height(), 20 + kHan);
  }
}

TEST_F(WrapTest, NarrowGapsMoveAFreeBoxsRowsDownInSlotSteps) {
  CTextObj& box = FreeBox(400, 1000);
  // Leaves 10 units at each side of the inner area for the first 20 mm: too little for a character.
  Obstacle({100 + 15 + 10, 0, 100 + 15 + 390, 100 + 200}, 1);
  SetParagraphs(box, {Repeat("中", 12)}, Left());
  box.ReflowFrom(host, 0, false);
  ASSERT_GE(box.RowCount(), 1);
  // Tried at 15, 78 and 141; 204 is the first below the object.
  EXPECT_EQ(box.RowAt(0)->GetRect().top, 15 + 3 * kSlotHeight);
  EXPECT_EQ(AllText(box), Repeat("中", 12));
}

TEST_F(WrapTest, CoveredBodyFrameHandsItsTextOn) {
  Obstacle({0, 0, 2100, 2970}, 1);
  CTextObj& body = Body();
  SetParagraphs(body, {Repeat("中", 30)}, Left());
  body.ReflowFrom(host, 0, true);
  ASSERT_EQ(Sheet().PageCount(), 2);
  EXPECT_TRUE(body.IsEmpty());
  EXPECT_EQ(AllText(Body(1)), Repeat("中", 30));
}

TEST_F(WrapTest, HugeObjectsEndQuickly) {
  Obstacle({-2000000000, -2000000000, 2000000000, 2000000000}, 1,
           {2000000000, 2000000000, 2000000000, 2000000000});
  Obstacle({BodyX(10), -2000000000, BodyX(1660), 2000000000}, 1);
  CTextObj& box = FreeBox(400);
  SetParagraphs(box, {Repeat("中", 30)}, Left());
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(AllText(box), Repeat("中", 30));
  CTextObj& body = Body();
  SetParagraphs(body, {Repeat("中", 30)}, Left());
  LayoutDocument(host, doc);
  std::string all;
  for (const auto& page : Sheet().pages()) all += AllText(*page->text_flow().front());
  EXPECT_EQ(all, Repeat("中", 30));
}

TEST_F(WrapTest, TallObjectsLeavingNoRoomEndQuickly) {
  // Gaps too narrow for a character beside an object two thousand kilometres tall.
  CTextObj& box = FreeBox(400, 1000);
  Obstacle({100 + 15 + 10, 0, 100 + 15 + 390, 2000000000}, 1);
  Obstacle({BodyX(10), 0, BodyX(1660), 2000000000}, 1);
  SetParagraphs(box, {Repeat("中", 12)}, Left());
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(AllText(box), Repeat("中", 12));
  SetParagraphs(Body(), {Repeat("中", 12)}, Left());
  LayoutDocument(host, doc);
  EXPECT_TRUE(Body().IsEmpty());
  EXPECT_EQ(AllText(Body(1)), Repeat("中", 12));
}

TEST_F(WrapTest, TextInsideAnotherObjectDoesNotWrap) {
  Obstacle({BodyX(460), 200, BodyX(710), 300}, 1);
  CTextObj& box = FreeBox(400);
  CBasicObj holder;
  box.SetParent(&holder);
  EXPECT_TRUE(host.WrapObjects(box).empty());
  box.SetParent(nullptr);
}

}  // namespace
}  // namespace vantre::layout_test
