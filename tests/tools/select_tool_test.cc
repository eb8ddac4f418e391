// The select tool driven by mouse events through the scripted view: what ends up selected, where
// the objects end up, what the history records, and what the view was asked to show meanwhile.
#include "engine/tools/select_tool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/filled_obj.h"
#include "engine/seals/seal.h"
#include "tests/model/scripted_ui.h"
#include "tests/tools/fake_tool_view.h"
#include "tests/tools/test_objects.h"

namespace vantre {
namespace {

using testing::ClickableBox;
using testing::FakeToolView;
using testing::RotatableBox;

// Two pages, with a_ and b_ side by side on page 0 and apart from each other. The history starts
// empty because Place bypasses it.
class SelectToolTest : public ::testing::Test {
 protected:
  SelectToolTest() : view_(2) {
    a_ = Box(0, {100, 100, 300, 300});
    b_ = Box(0, {400, 100, 600, 300});
  }

  CBasicObj* Box(int page, CRect r) { return view_.Place(page, std::make_unique<CFilledObj>(r)); }
  // Each event goes through Device, which halves page units into pixels, so the tool must convert
  // back. Press and move carry the left button flag; the release does not.
  void Press(int page, CPoint p, unsigned flags = 0) {
    tool_.OnLButtonDown(view_, flags | kMouseLeftButton, view_.Device(page, p));
  }
  void Drag(int page, CPoint p, unsigned flags = 0) {
    tool_.OnMouseMove(view_, flags | kMouseLeftButton, view_.Device(page, p));
  }
  void Release(int page, CPoint p, unsigned flags = 0) {
    tool_.OnLButtonUp(view_, flags, view_.Device(page, p));
  }
  void Click(int page, CPoint p, unsigned flags = 0) {
    Press(page, p, flags);
    Release(page, p, flags);
  }
  // Press, move halfway, move to the end and release there.
  void DragFromTo(int fromPage, CPoint from, int toPage, CPoint to, unsigned flags = 0) {
    Press(fromPage, from, flags);
    // The halfway move lies on the starting page, even when the drag ends on another.
    Drag(fromPage, {(from.x + to.x) / 2, (from.y + to.y) / 2}, flags);
    Drag(toPage, to, flags);
    Release(toPage, to, flags);
  }
  const std::vector<CBasicObj*>& selection() { return view_.Selection(); }
  UndoManager& history() { return view_.Undo(); }

  FakeToolView view_;
  CSelectTool tool_;
  CBasicObj* a_ = nullptr;
  CBasicObj* b_ = nullptr;
};

// A plain click replaces the selection and Shift toggles, so the second Shift-click on a_ removes
// it and leaves b_.
TEST_F(SelectToolTest, ClicksSelectAndShiftClicksAddOrRemove) {
  Click(0, {150, 150});
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{a_});
  Click(0, {450, 150}, kMouseShift);
  EXPECT_EQ(selection(), (std::vector<CBasicObj*>{a_, b_}));
  Click(0, {150, 150}, kMouseShift);
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{b_});
  Click(0, {150, 150});
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{a_});
  EXPECT_FALSE(history().CanUndo());  // clicks change nothing
  EXPECT_TRUE(view_.text_clicks.empty());
}

TEST_F(SelectToolTest, AClickOnNothingClearsTheSelectionAndPlacesTheCaret) {
  Click(0, {150, 150});
  // The press alone clears the selection, and the same device point goes on to the text tool.
  Press(0, {1000, 1000});
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(view_.text_clicks, std::vector<CPoint>{view_.Device(0, {1000, 1000})});
  EXPECT_FALSE(view_.captured);  // the text tool takes the drag from here
  EXPECT_FALSE(tool_.IsDragging());
}

TEST_F(SelectToolTest, InSelectionModeAClickOnNothingDrawsARubberBand) {
  view_.selection_mode = true;
  CBasicObj* far = Box(0, {1000, 1000, 1100, 1100});
  Press(0, {50, 50});
  EXPECT_EQ(tool_.state(), CSelectTool::State::RubberBand);
  EXPECT_TRUE(view_.captured);
  // The band's outline is given in page units, with corners clockwise from the press point.
  Drag(0, {450, 350});
  ASSERT_EQ(view_.feedback.size(), 1u);
  EXPECT_EQ(view_.feedback[0].page, &view_.Page(0));
  EXPECT_EQ(view_.feedback[0].points,
            (std::vector<CPoint>{{50, 50}, {450, 50}, {450, 350}, {50, 350}}));
  // The release selects what the band touches. a_ lies wholly inside; b_ spans x 400 to 600 and
  // the band reaches only 450; far is untouched.
  Release(0, {450, 350});
  EXPECT_EQ(selection(), (std::vector<CBasicObj*>{a_, b_}));  // b only grazed by the band
  EXPECT_FALSE(view_.IsSelected(far));
  EXPECT_TRUE(view_.feedback.empty());
  EXPECT_FALSE(view_.captured);
  EXPECT_TRUE(view_.text_clicks.empty());
}

TEST_F(SelectToolTest, DraggingMovesTheObjectWithOneUndoStep) {
  // With no click before, the press itself selects a_ and starts the move, capturing the mouse and
  // starting the drag timer.
  Press(0, {150, 150});
  EXPECT_TRUE(view_.captured);
  EXPECT_TRUE(view_.timer_running);
  Drag(0, {250, 190});
  ASSERT_EQ(view_.feedback.size(), 1u);
  // The pointer moved by (100, 40), so the outline is a_'s rectangle shifted by that much.
  EXPECT_EQ(view_.feedback[0].points,
            (std::vector<CPoint>{{200, 140}, {400, 140}, {400, 340}, {200, 340}}));
  EXPECT_EQ(view_.cursor, CursorShape::MoveObject);
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));  // nothing moves before the release
  Release(0, {250, 190});
  EXPECT_EQ(a_->GetRect(), (CRect{200, 140, 400, 340}));
  EXPECT_FALSE(view_.captured);
  EXPECT_FALSE(view_.timer_running);
  EXPECT_TRUE(view_.feedback.empty());
  // Only the release changes the model: it moves a_, marks the document modified and records one
  // step.
  EXPECT_TRUE(view_.Document().modified());
  EXPECT_EQ(history().undo_count(), 1u);

  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(a_->GetRect(), (CRect{200, 140, 400, 340}));
}

TEST_F(SelectToolTest, ASelectionMovesTogetherButLockedObjectsStay) {
  // With a lock level of 1, b_ stays put while a_ moves by (10, 20), and the move still takes a
  // single step.
  b_->SetLock(1);
  Click(0, {150, 150});
  Click(0, {450, 150}, kMouseShift);
  DragFromTo(0, {150, 150}, 0, {160, 170});
  EXPECT_EQ(a_->GetRect(), (CRect{110, 120, 310, 320}));
  EXPECT_EQ(b_->GetRect(), (CRect{400, 100, 600, 300}));
  ASSERT_EQ(history().undo_count(), 1u);
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_EQ(b_->GetRect(), (CRect{400, 100, 600, 300}));
}

TEST_F(SelectToolTest, ALockedObjectIsNeitherMovedNorResized) {
  a_->SetLock(1);
  Click(0, {150, 150});
  DragFromTo(0, {150, 150}, 0, {250, 250});
  DragFromTo(0, {300, 300}, 0, {500, 500});  // its bottom-right handle
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(SelectToolTest, AReadOnlyDocumentTakesNeitherMovesNorCopies) {
  view_.read_only = true;
  Click(0, {150, 150});
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{a_});  // selecting is still allowed
  DragFromTo(0, {150, 150}, 0, {250, 250});
  // The Ctrl drag would copy and the last drag starts at handle 5; none of the three gets through.
  DragFromTo(0, {150, 150}, 0, {250, 250}, kMouseCtrl);
  DragFromTo(0, {300, 300}, 0, {500, 500});
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_EQ(view_.Page(0).objects().size(), 2u);
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(SelectToolTest, AClickWithoutMovementChangesNothing) {
  Click(0, {150, 150});
  // The second click lands on an already selected object with no movement between press and
  // release.
  Click(0, {150, 150});
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_FALSE(history().CanUndo());
}

// A resize: where the press lands, where the release lands, the cursor shown on the press, and
// a_'s rectangle afterwards.
struct ResizeCase {
  CPoint handle_point;
  CPoint to;
  CursorShape cursor;
  CRect result;
};

class SelectToolResizeTest : public SelectToolTest,
                             public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(SelectToolResizeTest, DraggingAHandleResizesWithOneUndoStep) {
  const ResizeCase& c = GetParam();
  // a_ must be selected first, or its handles cannot be hit.
  Click(0, {150, 150});
  Press(0, c.handle_point);
  EXPECT_EQ(tool_.state(), CSelectTool::State::Resize);
  EXPECT_EQ(view_.cursor, c.cursor);
  Drag(0, c.to);
  ASSERT_EQ(view_.feedback.size(), 1u);
  EXPECT_EQ(view_.feedback[0].points.size(), 4u);
  Release(0, c.to);
  EXPECT_EQ(a_->GetRect(), c.result);
  ASSERT_EQ(history().undo_count(), 1u);
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(a_->GetRect(), c.result);
}

// Worked: (104, 98) is within 6 units of handle 1, so the top-left corner follows the pointer to
// (60, 40). Edge handles take only one coordinate, so handle 2 dragged to (150, 0) moves just the
// left edge, to 150.
INSTANTIATE_TEST_SUITE_P(
    Handles, SelectToolResizeTest,
    ::testing::Values(
        ResizeCase{{300, 300}, {400, 360}, CursorShape::SizeNwSe, {100, 100, 400, 360}},
        ResizeCase{{104, 98}, {60, 40}, CursorShape::SizeNwSe, {60, 40, 300, 300}},  // near 1
        ResizeCase{{100, 200}, {150, 0}, CursorShape::SizeWe, {150, 100, 300, 300}},
        ResizeCase{{200, 100}, {0, 20}, CursorShape::SizeNs, {100, 20, 300, 300}},
        ResizeCase{{300, 100}, {350, 150}, CursorShape::SizeNeSw, {100, 150, 350, 300}},
        // past the opposite corner: the rectangle is normalised
        ResizeCase{{300, 300}, {50, 40}, CursorShape::SizeNwSe, {50, 40, 100, 100}}));

TEST_F(SelectToolTest, TheRotationHandleTurnsWithOneUndoStep) {
  // On page 1 the box's centre is (100, 50) and its rotation handle is at (175, 50); the press at
  // (174, 50) is within the tolerance.
  CBasicObj* box = view_.Place(1, std::make_unique<RotatableBox>(CRect{0, 0, 200, 100}));
  Click(1, {100, 50});
  Press(1, {174, 50});  // handle 10 lies at 3/4 of the half width right of the centre
  ASSERT_EQ(tool_.state(), CSelectTool::State::Resize);
  EXPECT_EQ(view_.cursor, CursorShape::Rotate);
  // Ending straight above the centre is a quarter turn, 900 tenths of a degree, and the rectangle
  // stays as it was.
  DragFromTo(1, {174, 50}, 1, {100, -50});
  EXPECT_EQ(box->GetAngle(), 900);
  EXPECT_EQ(box->GetRect(), (CRect{0, 0, 200, 100}));
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(box->GetAngle(), 0);
}

TEST_F(SelectToolTest, CtrlDragPlacesCopiesThatUndoTakesAway) {
  Click(0, {150, 150});
  // Ctrl on the press over a selected object chooses copying over moving.
  Press(0, {150, 150}, kMouseCtrl);
  EXPECT_TRUE(tool_.copying());
  Drag(0, {250, 150}, kMouseCtrl);
  EXPECT_EQ(view_.cursor, CursorShape::CopyObject);
  Release(0, {250, 150}, kMouseCtrl);
  ASSERT_EQ(view_.Page(0).objects().size(), 3u);
  // The copy is appended after b_, offset by the drag's (100, 0), and takes over the selection.
  CBasicObj* copy = view_.Page(0).objects()[2].get();
  EXPECT_EQ(copy->GetRect(), (CRect{200, 100, 400, 300}));
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{copy});

  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(view_.Page(0).objects().size(), 2u);
  EXPECT_TRUE(selection().empty());
  // Redo puts back the same object, so the undo step must hold the copy while it is off the page.
  ASSERT_TRUE(history().Redo());
  ASSERT_EQ(view_.Page(0).objects().size(), 3u);
  EXPECT_EQ(view_.Page(0).objects()[2].get(), copy);  // the very same copy, kept meanwhile
  ASSERT_TRUE(history().Undo());
}

TEST_F(SelectToolTest, CtrlDragCopiesASealOnlyWithItsPassword) {
  testing::ScriptedUi ui;
  auto made = std::make_unique<CSeal>(CRect{500, 500, 890, 890});
  made->SetPassword("use");
  CBasicObj* seal = view_.Place(0, std::move(made));
  // Each entry is tried as the scripted answer when the seal's password is asked for; for the
  // empty entry no answer is queued.
  for (const char* entry : {"", "wrong", "use"}) {
    SCOPED_TRACE(entry);
    const size_t before = view_.Page(0).objects().size();
    ui.password_entries.clear();
    if (*entry) ui.password_entries.push_back(entry);
    // Clicking the seal again each round makes it the only selection once more, after a copy took
    // the selection over.
    Click(0, {600, 600});
    ASSERT_EQ(selection(), std::vector<CBasicObj*>{seal});
    DragFromTo(0, {600, 600}, 0, {700, 600}, kMouseCtrl);
    const bool copied = std::string(entry) == "use";
    EXPECT_EQ(view_.Page(0).objects().size(), before + (copied ? 1 : 0));
  }
}

TEST_F(SelectToolTest, ReleasedOverAnotherPageTheObjectsMoveThere) {
  Click(0, {150, 150});
  // The offset in page units is (20, 30), from page 0's (150, 150) to page 1's (170, 180), and it
  // is applied on the new page.
  DragFromTo(0, {150, 150}, 1, {170, 180});
  ASSERT_EQ(view_.Page(1).objects().size(), 1u);
  EXPECT_EQ(view_.Page(1).objects()[0].get(), a_);
  EXPECT_EQ(a_->page(), &view_.Page(1));
  EXPECT_EQ(a_->page_index(), 1);
  EXPECT_EQ(a_->GetRect(), (CRect{120, 130, 320, 330}));
  // The object's page pointer and index follow the move, and the view switches to the page the
  // object landed on.
  EXPECT_EQ(view_.CurrentPage(), &view_.Page(1));
  ASSERT_EQ(view_.Page(0).objects().size(), 1u);

  ASSERT_TRUE(history().Undo());
  ASSERT_EQ(view_.Page(0).objects().size(), 2u);
  EXPECT_EQ(view_.Page(0).objects()[0].get(), a_);  // back in its place under b
  EXPECT_EQ(a_->page(), &view_.Page(0));
  EXPECT_EQ(a_->page_index(), 0);
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_TRUE(view_.Page(1).objects().empty());

  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(a_->page(), &view_.Page(1));
  EXPECT_EQ(a_->GetRect(), (CRect{120, 130, 320, 330}));
}

TEST_F(SelectToolTest, TheFeedbackFollowsThePointerOntoAnotherPage) {
  Press(0, {150, 150});
  // The same page coordinates on page 1 mean a zero offset, so the outline starts at a_'s own
  // top-left there.
  Drag(1, {150, 150});
  ASSERT_EQ(view_.feedback.size(), 1u);
  EXPECT_EQ(view_.feedback[0].page, &view_.Page(1));
  EXPECT_EQ(view_.feedback[0].points.front(), (CPoint{100, 100}));
}

TEST_F(SelectToolTest, CancelEndsTheDragWithoutApplyingIt) {
  Press(0, {150, 150});
  Drag(0, {400, 400});
  // Cancel drops the capture, the timer and the outline. The release that follows finds no drag
  // and changes nothing.
  tool_.OnCancel(view_);
  EXPECT_FALSE(tool_.IsDragging());
  EXPECT_FALSE(view_.captured);
  EXPECT_FALSE(view_.timer_running);
  EXPECT_TRUE(view_.feedback.empty());
  Release(0, {400, 400});
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 300, 300}));
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(SelectToolTest, ObjectsBehindTheTextNeedAltUnlessTheSettingIsOff) {
  CBasicObj* behind = Box(0, {1000, 1000, 1200, 1200});
  behind->SetBelowText();
  // Without Alt the click passes through to the text tool; with Alt, or with the setting off, it
  // selects.
  Click(0, {1100, 1100});
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(view_.text_clicks.size(), 1u);
  Click(0, {1100, 1100}, kMouseAlt);
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{behind});
  view_.ClearSelection();
  view_.alt_sel = false;
  Click(0, {1100, 1100});
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{behind});
}

TEST_F(SelectToolTest, HoveringOverAHandleShowsItsCursor) {
  Click(0, {150, 150});
  // Flags 0 is a move with no button down, so only the cursor changes, according to the handle
  // under the pointer.
  tool_.OnMouseMove(view_, 0, view_.Device(0, {100, 200}));
  EXPECT_EQ(view_.cursor, CursorShape::SizeWe);
  tool_.OnMouseMove(view_, 0, view_.Device(0, {150, 150}));
  EXPECT_EQ(view_.cursor, CursorShape::Arrow);
  tool_.OnMouseMove(view_, 0, view_.Device(0, {300, 300}));
  EXPECT_EQ(view_.cursor, CursorShape::SizeNwSe);
  view_.ClearSelection();
  tool_.OnMouseMove(view_, 0, view_.Device(0, {300, 300}));
  EXPECT_EQ(view_.cursor, CursorShape::Arrow);  // no handles without a selection
}

TEST_F(SelectToolTest, ClicksReachTheObjectThatHandlesThem) {
  // A box built with true records the presses and double clicks it receives, in page units.
  auto* editable = static_cast<ClickableBox*>(
      view_.Place(1, std::make_unique<ClickableBox>(CRect{0, 0, 100, 100}, true)));
  Press(1, {50, 60});
  EXPECT_EQ(selection(), std::vector<CBasicObj*>{editable});
  EXPECT_EQ(editable->presses, (std::vector<CPoint>{CPoint{50, 60}}));
  EXPECT_FALSE(tool_.IsDragging());  // the object took the press: no move
  tool_.OnLButtonDblClk(view_, kMouseLeftButton, view_.Device(1, {40, 40}));
  EXPECT_EQ(editable->double_clicks, (std::vector<CPoint>{CPoint{40, 40}}));
}

}  // namespace
}  // namespace vantre
