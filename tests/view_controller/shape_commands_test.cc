// The insertion and grouping commands of the view: their states, the tools they choose, and the
// objects a drag through the controller makes.
#include <gtest/gtest.h>

#include "engine/base/virtual_key.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/text/text_frame.h"
#include "engine/view_core/command_ids.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Fixture for the shape tests; pointer events go straight to the controller as device points made
// from page points.
class ShapeCommandsTest : public SheetControllerTest {
 protected:
  // A press with the left-button flag, one move to the end point, then a release with no button
  // flags at that same point.
  void DragOnPage(CPoint from, CPoint to) {
    controller_->OnLButtonDown(kMouseLeftButton, At(from));
    controller_->OnMouseMove(kMouseLeftButton, At(to));
    controller_->OnLButtonUp(0, At(to));
  }
  // A press and a release at the same point, with no move between them.
  void ClickOnPage(CPoint p) {
    controller_->OnLButtonDown(kMouseLeftButton, At(p));
    controller_->OnLButtonUp(0, At(p));
  }
  CommandState State(int id) { return controller_->UpdateCommand(id); }
};

// Each insertion tool starts enabled and unchecked. Executing it checks the item and leaves the
// select tool, and that holds for the next id in the loop as well.
TEST_F(ShapeCommandsTest, EveryInsertionCommandChoosesItsToolUnlessTheDocumentIsProtected) {
  for (int id :
       {cmd::kInsertLine, cmd::kInsertRectangle, cmd::kInsertRoundedRectangle, cmd::kInsertEllipse,
        cmd::kInsertCircle, cmd::kInsertPolyline, cmd::kInsertPolygon, cmd::kInsertCurve,
        cmd::kInsertRegularPolygon, cmd::kInsertCrossPolygon, cmd::kInsertFivePointedStar,
        cmd::kInsertFourPointedStar, cmd::kInsertCylinder, cmd::kInsertCube, cmd::kInsertCone,
        cmd::kInsertPyramid, cmd::kInsertTextBox, cmd::kInsertTextCircle}) {
    ASSERT_TRUE(controller_->HandlesCommand(id)) << id;
    EXPECT_TRUE(State(id).enabled) << id;
    EXPECT_FALSE(State(id).checked) << id;
    controller_->ExecuteCommand(id);
    EXPECT_TRUE(State(id).checked) << id;
    EXPECT_FALSE(controller_->select_tool_current());
  }
  // The select tool is chosen again first, so the protected runs can show that the command changed
  // nothing.
  controller_->ExecuteCommand(cmd::kSelectObjects);
  for (int mode : {1, 2}) {
    doc_.ProtectMode = mode;
    EXPECT_FALSE(State(cmd::kInsertRectangle).enabled) << mode;
    controller_->ExecuteCommand(cmd::kInsertRectangle);
    EXPECT_TRUE(controller_->select_tool_current()) << mode;
  }
}

// A drag from (300,300) to (700,500) asks for a 400 by 200 rectangle; afterwards the tool returns
// to select, the new shape is selected, and a single undo removes it.
TEST_F(ShapeCommandsTest, ADragMakesTheShapeAndTheViewReturnsToTheSelectTool) {
  controller_->ExecuteCommand(cmd::kInsertRectangle);
  DragOnPage({300, 300}, {700, 500});
  ASSERT_EQ(Page().objects().size(), 1u);
  auto* rect = DynamicCast<CRectangle>(Page().objects().front().get());
  ASSERT_TRUE(rect);
  // Whole pixels at 96 dpi: within a pixel (2.6 units) of the drag.
  EXPECT_NEAR(rect->GetRect().Width(), 400, 3);
  EXPECT_NEAR(rect->GetRect().Height(), 200, 3);
  EXPECT_TRUE(controller_->select_tool_current());
  EXPECT_EQ(controller_->Selection(), std::vector<CBasicObj*>{rect});
  EXPECT_TRUE(doc_.modified());
  controller_->ExecuteCommand(cmd::kEditUndo);
  EXPECT_TRUE(Page().objects().empty());
}

// A new text box is edited at once: what is typed next goes into it, not into the body text. The
// numbered box starts with its "1".
TEST_F(ShapeCommandsTest, ANewTextBoxTakesWhatIsTypedNext) {
  // Saved first, so the test can show that the typing reached the box and not the body.
  const std::string body = BodyText();
  controller_->ExecuteCommand(cmd::kInsertTextBox);
  DragOnPage({300, 300}, {900, 600});
  ASSERT_EQ(Page().objects().size(), 1u);
  auto* box = DynamicCast<CTextFrame>(Page().objects().front().get());
  ASSERT_TRUE(box);
  EXPECT_TRUE(controller_->text_tool_current());
  Type("abc");
  EXPECT_EQ(box->GetText(), "abc");
  EXPECT_EQ(BodyText(), body);

  // The numbered box is added second and becomes the text tool's edited object, while the first
  // box keeps "abc".
  controller_->ExecuteCommand(cmd::kInsertTextCircle);
  DragOnPage({300, 1000}, {500, 1200});
  ASSERT_EQ(Page().objects().size(), 2u);
  auto* numbered = DynamicCast<CTextFrame>(Page().objects().back().get());
  ASSERT_TRUE(numbered);
  EXPECT_EQ(numbered->GetText(), "1");
  EXPECT_EQ(controller_->TextTool().edited_object(), numbered);
  EXPECT_EQ(box->GetText(), "abc");
}

// The drag runs upward from (1000,1000) to (1000,800) and still makes the polygon; with no dialog
// answer it has 5 sides.
TEST_F(ShapeCommandsTest, RegularPolygonsKeepTheirSidesWhenTheDialogIsCancelled) {
  controller_->ExecuteCommand(cmd::kInsertRegularPolygon);  // nobody answers: cancelled
  DragOnPage({1000, 1000}, {1000, 800});
  auto* polygon = DynamicCast<COutCirPoly>(Page().objects().front().get());
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->sides(), 5);
}

// The two clicks fix two points, and the move to (900,900) is not a fixed point; Esc ends the line
// with 2 points and returns to the select tool.
TEST_F(ShapeCommandsTest, EscEndsAPolylineKeepingItsFixedPoints) {
  controller_->ExecuteCommand(cmd::kInsertPolyline);
  ClickOnPage({300, 300});
  ClickOnPage({600, 300});
  controller_->OnMouseMove(0, At({900, 900}));
  controller_->OnKeyDown(kVkEscape, 0, 0);
  ASSERT_EQ(Page().objects().size(), 1u);
  auto* line = DynamicCast<CPolyLine>(Page().objects().front().get());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->points().size(), 2u);
  EXPECT_TRUE(controller_->select_tool_current());
}

// Grouping needs a selection (here two objects). The group's rect is the union of
// (100,100,300,300) and (400,100,600,300), and in read-only mode Ungroup does nothing until the
// protection is lifted.
TEST_F(ShapeCommandsTest, GroupAndUngroupFollowTheSelection) {
  CBasicObj* a = AddObject({100, 100, 300, 300});
  CBasicObj* b = AddObject({400, 100, 600, 300});
  EXPECT_FALSE(State(cmd::kGroup).enabled);
  controller_->Select(a, false);
  controller_->Select(b, true);
  EXPECT_TRUE(State(cmd::kGroup).enabled);
  EXPECT_FALSE(State(cmd::kUngroup).enabled);
  controller_->ExecuteCommand(cmd::kGroup);
  ASSERT_EQ(Page().objects().size(), 1u);
  auto* group = DynamicCast<CGroupObj>(Page().objects().front().get());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetRect(), (CRect{100, 100, 600, 300}));
  EXPECT_TRUE(State(cmd::kUngroup).enabled);
  doc_.ProtectMode = 1;
  controller_->ExecuteCommand(cmd::kUngroup);
  EXPECT_EQ(Page().objects().size(), 1u);  // protected: nothing
  doc_.ProtectMode = 0;
  controller_->ExecuteCommand(cmd::kUngroup);
  EXPECT_EQ(Page().objects().size(), 2u);
  EXPECT_EQ(a->GetRect(), (CRect{100, 100, 300, 300}));
}

}  // namespace
}  // namespace vantre
