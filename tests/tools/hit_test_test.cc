// Finding things under the pointer: the handles of a selected object and their cursors, the drag
// outlines, and the object a click on a page reaches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/filled_obj.h"
#include "tests/tools/fake_tool_view.h"
#include "tests/tools/test_objects.h"

namespace vantre {
namespace {

using testing::FakeToolView;
using testing::RotatableBox;

// 3 pixels at the fake view's scale.
constexpr int32_t kTolerance = 6;

// One handle probe: a point in document units near the box, and the handle number it must hit, 0
// meaning none.
struct HandleCase {
  CPoint point;
  int handle;
};

class HandleHitTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(HandleHitTest, FindsTheHandleWithinTheTolerance) {
  // Handles of this box: 1 top-left, 2 left middle, 3 bottom-left, 4 bottom middle, 5
  // bottom-right, 6 right middle, 7 top-right, 8 top middle, and 10 the rotation handle at (275,
  // 150).
  RotatableBox box({100, 100, 300, 200});
  EXPECT_EQ(box.HitTest(GetParam().point, kTolerance, true), GetParam().handle)
      << GetParam().point.x << "," << GetParam().point.y;
}

// The tolerance is a square, not a circle: (94, 94) lies 6 units off handle 1 on both axes and
// still hits, while (107, 100) is 7 off on one axis and misses. Points inside the box away from
// any handle give 0.
INSTANTIATE_TEST_SUITE_P(
    AroundABox, HandleHitTest,
    ::testing::Values(HandleCase{{100, 100}, 1}, HandleCase{{106, 106}, 1}, HandleCase{{94, 94}, 1},
                      HandleCase{{107, 100}, 0},  // one unit beyond the square
                      HandleCase{{94, 150}, 2}, HandleCase{{100, 200}, 3},
                      HandleCase{{200, 203}, 4}, HandleCase{{300, 200}, 5},
                      HandleCase{{306, 150}, 6}, HandleCase{{300, 94}, 7},
                      HandleCase{{200, 100}, 8},
                      HandleCase{{275, 150}, 10},  // 3/4 of the half width right of the centre
                      HandleCase{{200, 150}, 0}, HandleCase{{150, 120}, 0}));

TEST(HandleHitTest, OverlappingHandlesAnswerTheLowestNumber) {
  CFilledObj tiny({0, 0, 4, 4});
  // On a 4 by 4 box every handle lies within 6 units of both probes, so (4, 4), the spot of handle
  // 5, still answers 1.
  EXPECT_EQ(tiny.HitTest({2, 2}, kTolerance, true), 1);
  EXPECT_EQ(tiny.HitTest({4, 4}, kTolerance, true), 1);
}

TEST(HandleHitTest, UnselectedOrPlainObjectsOfferNoExtraHandles) {
  CFilledObj plain({100, 100, 300, 200});
  // With the last argument false the corner is no handle at all. On a plain CFilledObj the
  // rotation point of RotatableBox gives 0 even when the argument is true.
  EXPECT_EQ(plain.HitTest({100, 100}, kTolerance, false), 0);
  EXPECT_EQ(plain.HitTest({275, 150}, kTolerance, true), 0);  // not rotatable: no handle 10
}

struct CursorCase {
  int handle;
  CursorShape cursor;
};

class HandleCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(HandleCursorTest, NamesTheCursorOfEachHandle) {
  CFilledObj box({0, 0, 10, 10});
  EXPECT_EQ(box.GetHandleCursor(GetParam().handle), GetParam().cursor) << GetParam().handle;
}

// Opposite handles share a cursor: 1 and 5 are diagonal down, 3 and 7 diagonal up, 2 and 6
// horizontal, 4 and 8 vertical. Handle 10 rotates, 11 and 2000 both move, and 0 and 9 keep the
// arrow.
INSTANTIATE_TEST_SUITE_P(
    AllHandles, HandleCursorTest,
    ::testing::Values(CursorCase{1, CursorShape::SizeNwSe}, CursorCase{5, CursorShape::SizeNwSe},
                      CursorCase{2, CursorShape::SizeWe}, CursorCase{6, CursorShape::SizeWe},
                      CursorCase{3, CursorShape::SizeNeSw}, CursorCase{7, CursorShape::SizeNeSw},
                      CursorCase{4, CursorShape::SizeNs}, CursorCase{8, CursorShape::SizeNs},
                      CursorCase{10, CursorShape::Rotate}, CursorCase{11, CursorShape::MoveObject},
                      CursorCase{2000, CursorShape::MoveObject}, CursorCase{0, CursorShape::Arrow},
                      CursorCase{9, CursorShape::Arrow}));

TEST(DragFeedback, OutlinesTheMovedAndTheResizedRectangle) {
  CFilledObj box({100, 100, 300, 200});
  // Outlines list the corners clockwise from top-left. A move offsets all four by (10, -20); a
  // resize on handle 5 puts the bottom-right corner on the point; a resize on handle 2 moves only
  // the left edge and ignores the point's y.
  EXPECT_EQ(box.MoveFeedback(10, -20),
            (std::vector<CPoint>{{110, 80}, {310, 80}, {310, 180}, {110, 180}}));
  EXPECT_EQ(box.ResizeFeedback(5, {400, 300}),
            (std::vector<CPoint>{{100, 100}, {400, 100}, {400, 300}, {100, 300}}));
  EXPECT_EQ(box.ResizeFeedback(2, {50, 0}),
            (std::vector<CPoint>{{50, 100}, {300, 100}, {300, 200}, {50, 200}}));
  EXPECT_EQ(box.GetRect(), (CRect{100, 100, 300, 200}));  // outlines leave the object alone
}

TEST(DragFeedback, TheRotationOutlineSnapsToFiveDegrees) {
  RotatableBox box({0, 0, 200, 100});
  // The pointer at 47 degrees from the centre (100, 50): the outline turns by 45.
  std::vector<CPoint> outline = box.ResizeFeedback(kHandleRotate, {168, -23});
  ASSERT_EQ(outline.size(), 4u);
  // Worked: from the centre the pointer lies 68 right and 73 up, and atan(73/68) is about 47
  // degrees, snapped to 45. The top-left corner, (-100, -50) from the centre, turns to about
  // (-106, 35), which is (-6, 85) on the page.
  EXPECT_EQ(outline[0], (CPoint{-6, 85}));   // the top-left corner, turned counter-clockwise
  EXPECT_EQ(outline[2], (CPoint{206, 15}));  // the bottom-right corner, opposite it
  EXPECT_EQ(box.GetAngle(), 0);
  // The drag itself sets whole degrees, unsnapped.
  box.MoveHandleTo(kHandleRotate, {168, -23}, nullptr);
  // The angle is kept in tenths of a degree, so 470 is the unsnapped 47 degrees.
  EXPECT_EQ(box.GetAngle(), 470);
}

// The page's hit test: above-text objects from head to tail, below-text ones only with Alt or
// "AltSel" 0, then the header, then the footer.
struct PageHitCase {
  const char* name;
  CPoint point;
  bool alt_held;
  int alt_sel;
  const char* expected;  // the name of the object found, or "" for none
};

class PageHitTest : public ::testing::TestWithParam<PageHitCase> {
 protected:
  // Page 0 gets two overlapping above-text objects, one below-text object clear of the rest, one
  // below-text object inside the header area, and one above-text object inside the footer area.
  PageHitTest() {
    Add("first", {100, 100, 300, 300}, true);
    Add("later", {200, 200, 400, 400}, true);
    Add("behind", {500, 500, 700, 700}, false);
    Add("behind-header", {0, 0, 50, 50}, false);
    Add("over-footer", {0, 2850, 50, 2900}, true);
    view_.Sheet().SetHeader(Named("header", {0, 0, 2100, 100}));
    view_.Sheet().SetFooter(Named("footer", {0, 2800, 2100, 2970}));
  }
  // The name is what the test compares, since the page's hit test returns a pointer.
  static std::unique_ptr<CBasicObj> Named(const char* name, CRect r) {
    auto o = std::make_unique<CFilledObj>(r);
    o->SetObjectName(name);
    return o;
  }
  void Add(const char* name, CRect r, bool above) {
    CBasicObj* o = view_.Place(0, Named(name, r));
    if (!above) o->SetBelowText();
  }
  FakeToolView view_;
};

TEST_P(PageHitTest, FindsTheObjectByLayerAndOrder) {
  const PageHitCase& c = GetParam();
  CBasicObj* hit = view_.Page(0).HitTest(c.point, c.alt_held, c.alt_sel);
  EXPECT_EQ(hit ? hit->GetObjectName() : std::string(), c.expected) << c.name;
}

// "first" and "later" overlap at (250, 250), where the earlier one wins. The last case shows that
// a rectangle excludes its right edge, since x 300 is the right side of "first".
INSTANTIATE_TEST_SUITE_P(
    Layers, PageHitTest,
    ::testing::Values(
        PageHitCase{"the first above-text object wins", {250, 250}, false, 1, "first"},
        PageHitCase{"a later one where alone", {350, 350}, false, 1, "later"},
        PageHitCase{"below the text without Alt", {600, 600}, false, 1, ""},
        PageHitCase{"below the text with Alt", {600, 600}, true, 1, "behind"},
        PageHitCase{"below the text with AltSel 0", {600, 600}, false, 0, "behind"},
        PageHitCase{"the header over what lies behind the text", {20, 20}, false, 1, "header"},
        PageHitCase{
            "an object behind the text before the header", {20, 20}, true, 1, "behind-header"},
        PageHitCase{"an object over the footer", {20, 2870}, false, 1, "over-footer"},
        PageHitCase{"the footer", {1000, 2900}, false, 1, "footer"},
        PageHitCase{"nothing", {1000, 1000}, true, 0, ""},
        PageHitCase{"the right edge is outside", {300, 150}, false, 1, ""}));

}  // namespace
}  // namespace vantre
