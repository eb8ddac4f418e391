// The insertion tools and grouping driven through the scripted view: what they make, where, what
// the history records, and how undo and redo restore it.
#include "engine/tools/shape_tools.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_frame.h"
#include "engine/tools/grouping.h"
#include "engine/tools/select_tool.h"
#include "tests/tools/fake_tool_view.h"

namespace vantre {
namespace {

using testing::FakeToolView;

class ShapeToolTest : public ::testing::Test {
 protected:
  // Sends a left-button press with the page-0 point converted by view_.Device into the device
  // coordinates the tools receive.
  void Press(CDrawTool& tool, CPoint p) {
    tool.OnLButtonDown(view_, kMouseLeftButton, view_.Device(0, p));
  }
  void Move(CDrawTool& tool, CPoint p) {
    tool.OnMouseMove(view_, kMouseLeftButton, view_.Device(0, p));
  }
  // A release passes no button flags, since the button is already up.
  void Release(CDrawTool& tool, CPoint p) { tool.OnLButtonUp(view_, 0, view_.Device(0, p)); }
  // Makes one move straight to the end point, then releases there, so tools that size from the
  // last move see the full drag.
  void Drag(CDrawTool& tool, CPoint from, CPoint to) {
    Press(tool, from);
    Move(tool, to);
    Release(tool, to);
  }
  // Has no move between press and release, so the tool sees both at the same point.
  void Click(CDrawTool& tool, CPoint p) {
    Press(tool, p);
    Release(tool, p);
  }
  // Page 0's objects in list order; the index checks below depend on this order.
  const std::vector<std::unique_ptr<CBasicObj>>& objects() { return view_.Page(0).objects(); }
  // Records a failure unless the page holds exactly one object, but still returns the front object
  // when there are more, and nullptr only when there are none.
  CBasicObj* Only() {
    EXPECT_EQ(objects().size(), 1u);
    return objects().empty() ? nullptr : objects().front().get();
  }

  // Shared by the helpers; the tests that loop over kinds build their own view per case, so counts
  // and history start empty each time.
  FakeToolView view_;
};

// For each kind the test presses at 100,200, moves to 300,500 and releases there. It expects
// capture during the drag, a single feedback item, a rectangle spanning both points, the new
// object alone selected, one return to the select tool, and one undo record that undo and redo
// remove and restore.
TEST_F(ShapeToolTest, EachKindMakesItsObjectSizedByTheDrag) {
  struct Case {
    ToolKind kind;
    const char* cls;
    int32_t shape;  // CDrawRect shape type, -1 for other classes
  };
  for (const Case& c :
       {Case{ToolKind::Line, "CArrowLine", -1}, Case{ToolKind::Rectangle, "CRectangle", -1},
        Case{ToolKind::RoundedRectangle, "CDrawRect", kShapeRoundRect},
        Case{ToolKind::Ellipse, "CDrawRect", kShapeEllipse},
        Case{ToolKind::CrossPolygon, "CDrawRect", kShapeCross},
        Case{ToolKind::FivePointedStar, "CDrawRect", kShapeFivePointedStar},
        Case{ToolKind::FourPointedStar, "CDrawRect", kShapeFourPointedStar},
        Case{ToolKind::Cylinder, "CDrawRect", kShapeCylinder},
        Case{ToolKind::Cube, "CDrawRect", kShapeCube},
        Case{ToolKind::Cone, "CDrawRect", kShapeCone},
        Case{ToolKind::Pyramid, "CDrawRect", kShapePyramid},
        Case{ToolKind::TextBox, "CTextFrame", -1}, Case{ToolKind::TextCircle, "CTextFrame", -1}}) {
    // A fresh view per case keeps returns_to_select and undo_count at one for each kind.
    FakeToolView view;
    CRectTool tool(c.kind);
    tool.OnLButtonDown(view, kMouseLeftButton, view.Device(0, {100, 200}));
    EXPECT_TRUE(view.captured);
    tool.OnMouseMove(view, kMouseLeftButton, view.Device(0, {300, 500}));
    ASSERT_EQ(view.feedback.size(), 1u);
    tool.OnLButtonUp(view, 0, view.Device(0, {300, 500}));
    ASSERT_EQ(view.Page(0).objects().size(), 1u) << c.cls;
    CBasicObj* made = view.Page(0).objects().front().get();
    EXPECT_STREQ(made->GetClassInfo().name, c.cls);
    // The -1 entries skip this check for classes that carry no CDrawRect shape type.
    if (c.shape >= 0) {
      EXPECT_EQ(static_cast<CDrawRect*>(made)->shape(), c.shape);
    }
    // CRect is left, top, right, bottom here: the press gives 100,200 and the release gives
    // 300,500.
    EXPECT_EQ(made->GetRect(), (CRect{100, 200, 300, 500})) << c.cls;
    EXPECT_EQ(view.Selection(), std::vector<CBasicObj*>{made});
    EXPECT_FALSE(view.captured);
    EXPECT_TRUE(view.feedback.empty());
    EXPECT_EQ(view.returns_to_select, 1);
    EXPECT_EQ(view.Undo().undo_count(), 1u);
    view.Undo().Undo();
    EXPECT_TRUE(view.Page(0).objects().empty());
    view.Undo().Redo();
    EXPECT_EQ(view.Page(0).objects().size(), 1u);
  }
}

// A text box is a plain frame of the class defaults, empty; a numbered box a round outlined frame
// holding "1".
TEST_F(ShapeToolTest, TextBoxesAreEmptyAndNumberedBoxesHoldOne) {
  for (ToolKind kind : {ToolKind::TextBox, ToolKind::TextCircle}) {
    FakeToolView view;
    CRectTool tool(kind);
    tool.OnLButtonDown(view, kMouseLeftButton, view.Device(0, {100, 200}));
    tool.OnMouseMove(view, kMouseLeftButton, view.Device(0, {300, 500}));
    tool.OnLButtonUp(view, 0, view.Device(0, {300, 500}));
    ASSERT_EQ(view.Page(0).objects().size(), 1u);
    const auto* frame = DynamicCast<CTextFrame>(view.Page(0).objects().front().get());
    ASSERT_NE(frame, nullptr);
    if (kind == ToolKind::TextBox) {
      EXPECT_EQ(frame->GetText(), "");
      EXPECT_EQ(frame->frame_kind(), kFrameRectangle);
      EXPECT_EQ(frame->border_style(), kNoLineStyle);
    } else {
      EXPECT_EQ(frame->GetText(), "1");
      EXPECT_EQ(frame->frame_kind(), kFrameEllipse);
      EXPECT_EQ(frame->border_style(), 0);
    }
  }
}

// Dragging from 300,500 back to 100,200 gives the rectangle 100,200,300,500 after normalising,
// while the line keeps the press as its first corner: 300,500,100,200.
TEST_F(ShapeToolTest, ADragUpAndLeftIsNormalisedButALineKeepsItsDirection) {
  CRectTool rect(ToolKind::Rectangle);
  Drag(rect, {300, 500}, {100, 200});
  EXPECT_EQ(Only()->GetRect(), (CRect{100, 200, 300, 500}));
  // Removes the rectangle so that Only sees the line alone.
  view_.Undo().Undo();
  CRectTool line(ToolKind::Line);
  Drag(line, {300, 500}, {100, 200});
  EXPECT_EQ(Only()->GetRect(), (CRect{300, 500, 100, 200}));
}

// A press and a release at one point make no object and no undo record, yet the view still returns
// to the select tool once.
TEST_F(ShapeToolTest, AClickWithoutADragMakesNothing) {
  CRectTool tool(ToolKind::Ellipse);
  Click(tool, {400, 400});
  EXPECT_TRUE(objects().empty());
  EXPECT_TRUE(view_.Selection().empty());
  EXPECT_FALSE(view_.Undo().CanUndo());
  EXPECT_EQ(view_.returns_to_select, 1);
}

// Cancelling mid-drag removes the object, releases capture and clears feedback, and leaves no
// history.
TEST_F(ShapeToolTest, EscWhileDraggingRemovesTheNewObject) {
  CRectTool tool(ToolKind::Rectangle);
  Press(tool, {100, 100});
  Move(tool, {200, 200});
  tool.OnCancel(view_);
  EXPECT_TRUE(objects().empty());
  EXPECT_FALSE(view_.captured);
  EXPECT_TRUE(view_.feedback.empty());
  EXPECT_FALSE(view_.Undo().CanUndo());
}

// The press is the centre. Releasing at 30,40 away gives radius 50 (a 3-4-5 triangle), and
// releasing 100 straight along y gives the polygon radius 100.
TEST_F(ShapeToolTest, CirclesAndRegularPolygonsGrowAroundThePress) {
  CRectTool circleTool(ToolKind::Circle);
  Drag(circleTool, {1000, 1000}, {1030, 1040});
  auto* circle = DynamicCast<CCircle>(Only());
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->centre(), (CPoint{1000, 1000}));
  EXPECT_EQ(circle->radius(), 50);
  view_.Undo().Undo();

  // The second argument sets the side count that sides() reports.
  CRectTool polygonTool(ToolKind::RegularPolygon, 6);
  Drag(polygonTool, {1000, 1000}, {1000, 900});
  auto* polygon = DynamicCast<COutCirPoly>(Only());
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->sides(), 6);
  EXPECT_EQ(polygon->radius(), 100);
  EXPECT_EQ(polygon->GetAngle(), 900);  // the first corner points at the release
}

// The first click creates the object and captures the mouse, moves drag its last point, and
// clicking the last point again ends the drawing without a duplicate point, leaving three points
// in one undo record.
TEST_F(ShapeToolTest, APolylineTakesAPointPerClickUntilTheLastOneIsClickedAgain) {
  struct Case {
    ToolKind kind;
    int32_t polyKind;
  };
  for (const Case& c :
       {Case{ToolKind::Polyline, kOpenPolyline}, Case{ToolKind::Polygon, kClosedPolygon},
        Case{ToolKind::Curve, kOpenCurve}}) {
    FakeToolView view;
    CPolyLineTool tool(c.kind);
    auto click = [&](CPoint p) {
      tool.OnLButtonDown(view, kMouseLeftButton, view.Device(0, p));
      tool.OnLButtonUp(view, 0, view.Device(0, p));
    };
    click({100, 100});
    EXPECT_TRUE(view.captured);
    // A move with no button flags is the hover between clicks, and it updates the trailing moving
    // point.
    tool.OnMouseMove(view, 0, view.Device(0, {300, 120}));
    auto* line = DynamicCast<CPolyLine>(view.Page(0).objects().front().get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points().back(), (CPoint{300, 120}));  // the moving point
    click({300, 120});
    click({300, 400});
    // This second click on 300,400 finishes the line.
    click({300, 400});
    EXPECT_EQ(line->kind(), c.polyKind);
    EXPECT_EQ(line->points(), (std::vector<CPoint>{{100, 100}, {300, 120}, {300, 400}}));
    EXPECT_FALSE(view.captured);
    EXPECT_EQ(view.returns_to_select, 1);
    EXPECT_EQ(view.Undo().undo_count(), 1u);
    view.Undo().Undo();
    EXPECT_TRUE(view.Page(0).objects().empty());
  }
}

// Clicking the same point twice ends a one-point line, which is dropped with no record.
TEST_F(ShapeToolTest, APolylineOfOnePointIsDroppedAndEscKeepsTheFixedPoints) {
  CPolyLineTool tool(ToolKind::Polyline);
  Click(tool, {100, 100});
  Click(tool, {100, 100});
  EXPECT_TRUE(objects().empty());
  EXPECT_FALSE(view_.Undo().CanUndo());

  // The same tool is reused after it finished; Esc then keeps the two fixed points and drops the
  // moving point at 500,500.
  Click(tool, {100, 100});
  Click(tool, {200, 100});
  tool.OnMouseMove(view_, 0, view_.Device(0, {500, 500}));
  tool.OnCancel(view_);
  auto* line = DynamicCast<CPolyLine>(Only());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->points(), (std::vector<CPoint>{{100, 100}, {200, 100}}));
  // A double click ends a drawing like a second click on the last point.
  CPolyLineTool other(ToolKind::Polygon);
  Click(other, {600, 600});
  Click(other, {800, 600});
  other.OnLButtonDblClk(view_, kMouseLeftButton, view_.Device(0, {800, 600}));
  // Two objects: the line kept by Esc plus the finished polygon.
  EXPECT_EQ(objects().size(), 2u);
  EXPECT_FALSE(other.IsDragging());
}

// At 20 by 8 mm per cell, the size 800 by 240 fits four columns of 200 and three rows of 80 in
// tenths of a millimetre, placed with its top-left at the click.
TEST_F(ShapeToolTest, TheTablePlacementToolPlacesATableOfCellsTwentyByEightMillimetres) {
  CLocateTool tool(3, 4);
  Click(tool, {200, 300});
  auto* table = DynamicCast<CTableFrame>(Only());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetRect(), (CRect{200, 300, 1000, 540}));
  EXPECT_EQ(table->ActiveCell(), table->cells().front().get());
  EXPECT_EQ(view_.Undo().undo_count(), 1u);
}

// With read_only set, neither the drag nor the polyline click adds an object.
TEST_F(ShapeToolTest, ReadOnlyProtectionMakesNothing) {
  view_.read_only = true;
  CRectTool rect(ToolKind::Rectangle);
  Drag(rect, {100, 100}, {200, 200});
  CPolyLineTool poly(ToolKind::Polyline);
  Click(poly, {100, 100});
  EXPECT_TRUE(objects().empty());
}

// The rectangle below stays unselected at index 0. The selection is the circle, then the line,
// while in the page list the line lies before the circle.
TEST_F(ShapeToolTest, GroupingKeepsEveryChildsGeometryAndUndoRestoresThePage) {
  auto* below = view_.Place(0, std::make_unique<CRectangle>(CRect{50, 50, 80, 80}));
  auto* line = view_.Place(0, std::make_unique<CLine>(CRect{300, 200, 100, 400}));
  auto circleOwned = std::make_unique<CCircle>();
  circleOwned->SetCentre({600, 600}, 100);
  auto* circle = view_.Place(0, std::move(circleOwned));
  // The lock is set so the test can see grouping clear it and undo restore it.
  circle->SetLock(1);
  view_.Select(circle, false);
  view_.Select(line, true);
  ASSERT_TRUE(CanGroupSelection(view_));
  ASSERT_TRUE(GroupSelection(view_));
  ASSERT_EQ(objects().size(), 2u);
  // The group takes index 1, after the unselected rectangle.
  auto* group = DynamicCast<CGroupObj>(objects()[1].get());
  ASSERT_TRUE(group);
  // The group's rectangle is the union of the line's 100..300 by 200..400 and the circle's
  // 500..700 by 500..700.
  EXPECT_EQ(group->GetRect(), (CRect{100, 200, 700, 700}));
  ASSERT_EQ(group->ChildCount(), 2);
  EXPECT_EQ(group->ChildAt(0), circle);
  // Children are stored relative to the group's top-left 100,200: the circle's 500,500 becomes
  // 400,300, and the line becomes 200,0,0,200 with its direction kept.
  EXPECT_EQ(circle->GetRect(), (CRect{400, 300, 600, 500}));
  EXPECT_EQ(circle->GetLock(), 0);  // grouping unlocks
  EXPECT_EQ(line->GetRect(), (CRect{200, 0, 0, 200}));
  EXPECT_EQ(view_.Selection(), std::vector<CBasicObj*>{group});

  // Undo restores the page order line before circle, the absolute rectangles, the lock, and a null
  // parent.
  view_.Undo().Undo();
  ASSERT_EQ(objects().size(), 3u);
  EXPECT_EQ(objects()[0].get(), below);
  EXPECT_EQ(objects()[1].get(), line);
  EXPECT_EQ(objects()[2].get(), circle);
  EXPECT_EQ(line->GetRect(), (CRect{300, 200, 100, 400}));
  EXPECT_EQ(circle->GetRect(), (CRect{500, 500, 700, 700}));
  EXPECT_EQ(circle->GetLock(), 1);
  EXPECT_EQ(line->GetParent(), nullptr);

  view_.Undo().Redo();
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(objects()[1].get(), group);
  EXPECT_EQ(line->GetRect(), (CRect{200, 0, 0, 200}));

  // Ungrouping puts the children back in child order (circle, then line) at the group's index, in
  // absolute coordinates, and selects them.
  ASSERT_TRUE(CanUngroupSelection(view_));
  ASSERT_TRUE(UngroupSelection(view_));
  ASSERT_EQ(objects().size(), 3u);
  EXPECT_EQ(objects()[1].get(), circle);
  EXPECT_EQ(objects()[2].get(), line);
  EXPECT_EQ(circle->GetRect(), (CRect{500, 500, 700, 700}));
  EXPECT_EQ(line->GetRect(), (CRect{300, 200, 100, 400}));
  EXPECT_EQ(view_.Selection(), (std::vector<CBasicObj*>{circle, line}));

  // Undoing the ungroup brings back the same group object with both children.
  view_.Undo().Undo();  // the ungrouping
  ASSERT_EQ(objects().size(), 2u);
  EXPECT_EQ(objects()[1].get(), group);
  EXPECT_EQ(group->ChildCount(), 2);
}

// Pressing on the selected polyline's second point enters Resize. The drag to 500,50 moves only
// that point, and undo restores both the points and the bounding rectangle.
TEST_F(ShapeToolTest, DraggingAPolylinePointIsUndoneExactly) {
  auto polyOwned = std::make_unique<CPolyLine>(kOpenPolyline);
  for (CPoint p : {CPoint{100, 100}, CPoint{300, 100}, CPoint{300, 300}}) polyOwned->AddPoint(p);
  // Place returns CBasicObj*, so the pointer is cast back to CPolyLine for points().
  auto* poly = static_cast<CPolyLine*>(view_.Place(0, std::move(polyOwned)));
  view_.Select(poly, false);
  CSelectTool tool;
  // Handle 2 is the second point.
  Press(tool, {300, 100});
  EXPECT_EQ(tool.state(), CSelectTool::State::Resize);
  Move(tool, {500, 50});
  Release(tool, {500, 50});
  EXPECT_EQ(poly->points(), (std::vector<CPoint>{{100, 100}, {500, 50}, {300, 300}}));
  view_.Undo().Undo();
  EXPECT_EQ(poly->points(), (std::vector<CPoint>{{100, 100}, {300, 100}, {300, 300}}));
  // The rectangle follows the restored points: their bounds are 100,100 to 300,300.
  EXPECT_EQ(poly->GetRect(), (CRect{100, 100, 300, 300}));
  view_.Undo().Redo();
  EXPECT_EQ(poly->points()[1], (CPoint{500, 50}));
}

}  // namespace
}  // namespace vantre
