// The arrow keys and Delete on the selected objects, each one step of the history.
#include "engine/tools/selection_commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/filled_obj.h"
#include "engine/text/sentence.h"
#include "tests/tools/fake_tool_view.h"

namespace vantre {
namespace {

using testing::FakeToolView;

// Three objects across two pages, a_ and b_ on page 0 and c_ on page 1, so the commands must act
// on a selection that spans pages.
class SelectionCommandsTest : public ::testing::Test {
 protected:
  SelectionCommandsTest() : view_(2) {
    a_ = Box(0, {100, 100, 200, 200});
    b_ = Box(0, {300, 100, 400, 200});
    c_ = Box(1, {500, 500, 600, 600});
  }
  CBasicObj* Box(int page, CRect r) { return view_.Place(page, std::make_unique<CFilledObj>(r)); }
  void SelectAll(std::initializer_list<CBasicObj*> objects) {
    // Adds each object in turn, so the selection keeps the listed order.
    for (CBasicObj* o : objects) view_.Select(o, true);
  }
  UndoManager& history() { return view_.Undo(); }

  FakeToolView view_;
  CBasicObj* a_ = nullptr;
  CBasicObj* b_ = nullptr;
  CBasicObj* c_ = nullptr;
};

struct ArrowCase {
  int32_t dx, dy;
};

class ArrowKeyTest : public SelectionCommandsTest,
                     public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, MovesEveryFreeSelectedObjectAsOneStep) {
  const ArrowCase step = GetParam();
  // A lock level of 2 also keeps an object from moving.
  b_->SetLock(2);
  SelectAll({a_, b_, c_});
  // a_ and c_ move on different pages, yet the history gains one step that undoes both.
  ASSERT_TRUE(MoveSelectionBy(view_, step.dx, step.dy));
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 200, 200}.Offset(step.dx, step.dy)));
  EXPECT_EQ(b_->GetRect(), (CRect{300, 100, 400, 200}));  // locked
  EXPECT_EQ(c_->GetRect(), (CRect{500, 500, 600, 600}.Offset(step.dx, step.dy)));
  ASSERT_EQ(history().undo_count(), 1u);
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 200, 200}));
  EXPECT_EQ(c_->GetRect(), (CRect{500, 500, 600, 600}));
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 200, 200}.Offset(step.dx, step.dy)));
}

// "MoveStep" 2 in each direction, and a larger step.
INSTANTIATE_TEST_SUITE_P(Directions, ArrowKeyTest,
                         ::testing::Values(ArrowCase{-2, 0}, ArrowCase{0, -2}, ArrowCase{2, 0},
                                           ArrowCase{0, 2}, ArrowCase{0, 25}));

TEST_F(SelectionCommandsTest, ArrowKeysDoNothingWithoutAFreeCurrentObject) {
  // Each refusal returns false and records nothing: an empty selection, a selection of one locked
  // object, and any selection in a read-only document.
  EXPECT_FALSE(MoveSelectionBy(view_, 2, 0));  // nothing selected
  a_->SetLock(1);
  view_.Select(a_, false);
  EXPECT_FALSE(MoveSelectionBy(view_, 2, 0));  // only a locked object
  view_.read_only = true;
  view_.Select(b_, false);
  EXPECT_FALSE(MoveSelectionBy(view_, 2, 0));
  EXPECT_EQ(b_->GetRect(), (CRect{300, 100, 400, 200}));
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(SelectionCommandsTest, AnObjectThatFollowsTheTextIsNotMovedByTheArrows) {
  // An inline object lives in a run of a text object.
  CBasicObj* run = view_.Place(1, std::make_unique<CSentence>(CRect{0, 0, 100, 20}, "a"));
  run->AddChild(std::make_unique<CFilledObj>(CRect{0, 0, 10, 10}));
  CBasicObj* inline_object = run->ChildAt(0);
  ASSERT_TRUE(FollowsText(*inline_object));
  SelectAll({inline_object, a_});
  // With the inline object selected first the whole command is refused, so the free a_ does not
  // move either.
  EXPECT_FALSE(MoveSelectionBy(view_, 2, 0));
  EXPECT_EQ(a_->GetRect(), (CRect{100, 100, 200, 200}));
  EXPECT_FALSE(CanMoveObject(view_, *inline_object));
}

TEST_F(SelectionCommandsTest, DeleteRemovesTheSelectionButNotTheHeader) {
  view_.Sheet().SetHeader(std::make_unique<CFilledObj>(CRect{0, 0, 2100, 100}));
  CBasicObj* header = view_.Sheet().Header.get();
  CBasicObj* last = Box(0, {0, 0, 10, 10});
  SelectAll({a_, header, c_});
  // The header is skipped while a_ and c_ go. The selection empties completely, and one step
  // records both removals.
  ASSERT_TRUE(DeleteSelection(view_));
  EXPECT_TRUE(view_.Selection().empty());
  EXPECT_EQ(view_.Sheet().Header.get(), header);
  ASSERT_EQ(view_.Page(0).objects().size(), 2u);
  EXPECT_TRUE(view_.Page(1).objects().empty());
  EXPECT_EQ(history().undo_count(), 1u);

  ASSERT_TRUE(history().Undo());
  ASSERT_EQ(view_.Page(0).objects().size(), 3u);
  // Undo puts each object back at its former index on its former page and reselects the removed
  // ones, but not the header.
  EXPECT_EQ(view_.Page(0).objects()[0].get(), a_);
  EXPECT_EQ(view_.Page(0).objects()[1].get(), b_);
  EXPECT_EQ(view_.Page(0).objects()[2].get(), last);
  ASSERT_EQ(view_.Page(1).objects().size(), 1u);
  EXPECT_EQ(view_.Page(1).objects()[0].get(), c_);
  EXPECT_EQ(view_.Selection(), (std::vector<CBasicObj*>{a_, c_}));

  // Removed again; the record that keeps them dies with the view (checked by AddressSanitizer).
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(view_.Page(0).objects().size(), 2u);
}

TEST_F(SelectionCommandsTest, DeleteIsRefusedInAReadOnlyDocument) {
  view_.read_only = true;
  view_.Select(a_, false);
  // In a read-only document the selection is left as it was.
  EXPECT_FALSE(DeleteSelection(view_));
  EXPECT_EQ(view_.Page(0).objects().size(), 2u);
  EXPECT_EQ(view_.Selection(), std::vector<CBasicObj*>{a_});
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(SelectionCommandsTest, DeleteWithOnlyTheHeaderSelectedRecordsNothing) {
  view_.Sheet().SetHeader(std::make_unique<CFilledObj>(CRect{0, 0, 2100, 100}));
  view_.Select(view_.Sheet().Header.get(), false);
  // With nothing removable nothing is recorded, yet the selection is still cleared.
  EXPECT_FALSE(DeleteSelection(view_));
  EXPECT_TRUE(view_.Selection().empty());
  EXPECT_FALSE(history().CanUndo());
}

}  // namespace
}  // namespace vantre
