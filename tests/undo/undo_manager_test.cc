// The history's own rules: bounded stacks, push modes, failures, and the modified flag taken from
// the save point.
#include "engine/undo/undo_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/tools/fake_tool_view.h"

namespace vantre {
namespace {

using testing::FakeToolView;

// A document value of its own: each action adds to it, and its record subtracts again.
struct Tally {
  int value = 0;
  bool fail_next = false;
};

class AddRecord : public UndoRecord {
 public:
  AddRecord(Tally& tally, int amount) : tally_(tally), amount_(amount) {}
  bool Execute(UndoManager& manager, UndoView&, int mode) override {
    if (tally_.fail_next) return false;
    tally_.value -= amount_;
    manager.Push(mode, std::make_unique<AddRecord>(tally_, -amount_));
    return true;
  }
  bool IsEmpty() const override { return amount_ == 0; }

 private:
  Tally& tally_;
  int amount_;
};

class UndoManagerTest : public ::testing::Test {
 protected:
  void Act(int amount) {
    tally_.value += amount;
    view_.Document().SetModified(true);
    view_.Undo().Push(UndoManager::kPushNewAction, std::make_unique<AddRecord>(tally_, amount));
  }
  UndoManager& history() { return view_.Undo(); }
  bool modified() { return view_.Document().modified(); }

  FakeToolView view_;
  Tally tally_;
};

struct DepthCase {
  int depth;
  int actions;
  size_t kept;
};

class UndoDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(UndoDepthTest, KeepsTheNewestActionsOnly) {
  const DepthCase c = GetParam();
  FakeToolView view(1, c.depth);
  Tally tally;
  for (int i = 1; i <= c.actions; ++i) {
    tally.value += i;
    view.Undo().Push(UndoManager::kPushNewAction, std::make_unique<AddRecord>(tally, i));
  }
  EXPECT_EQ(view.Undo().undo_count(), c.kept);
  while (view.Undo().Undo()) {
  }
  // What remains is exactly the actions that fell off the bottom of the stack.
  int dropped = static_cast<int>(c.actions - c.kept);
  EXPECT_EQ(tally.value, dropped * (dropped + 1) / 2);
  EXPECT_EQ(view.Undo().redo_count(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Depths, UndoDepthTest,
                         ::testing::Values(DepthCase{30, 31, 30},  // the default "MaxUndoTimes"
                                           DepthCase{5, 31, 5},    // "MaxUndoTimes" set to 5
                                           DepthCase{30, 3, 3},
                                           DepthCase{0, 4, 0},     // no history at all
                                           DepthCase{-3, 4, 0}));  // a nonsense setting keeps none

TEST_F(UndoManagerTest, UndoAndRedoMoveOneRecordBetweenTheStacks) {
  Act(1);
  Act(10);
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(tally_.value, 1);
  EXPECT_EQ(history().undo_count(), 1u);
  EXPECT_EQ(history().redo_count(), 1u);
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(tally_.value, 11);
  EXPECT_TRUE(history().CanUndo());
  EXPECT_FALSE(history().CanRedo());
  // Redo pushed its opposite onto the undo stack: undo still works after a redo.
  ASSERT_TRUE(history().Undo());
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(tally_.value, 0);
  EXPECT_FALSE(history().Undo());
  EXPECT_EQ(tally_.value, 0);
}

TEST_F(UndoManagerTest, ANewActionEmptiesTheRedoStack) {
  Act(1);
  Act(2);
  history().Undo();
  ASSERT_TRUE(history().CanRedo());
  Act(5);
  EXPECT_FALSE(history().CanRedo());
  EXPECT_FALSE(history().Redo());
  EXPECT_EQ(tally_.value, 6);
}

TEST_F(UndoManagerTest, ARecordWithNothingToRestoreIsDropped) {
  Act(0);
  EXPECT_FALSE(history().CanUndo());
  history().Push(UndoManager::kPushNewAction, nullptr);
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(UndoManagerTest, AFailedRecordClearsBothStacks) {
  Act(1);
  Act(2);
  Act(3);
  history().Undo();
  ASSERT_TRUE(history().CanRedo());
  tally_.fail_next = true;
  EXPECT_FALSE(history().Undo());
  EXPECT_FALSE(history().CanUndo());
  EXPECT_FALSE(history().CanRedo());
  EXPECT_TRUE(modified());
}

TEST_F(UndoManagerTest, SetDepthDropsTheOldestRecords) {
  for (int i = 1; i <= 6; ++i) Act(i);
  history().SetDepth(2);
  EXPECT_EQ(history().undo_count(), 2u);
  while (history().Undo()) {
  }
  EXPECT_EQ(tally_.value, 1 + 2 + 3 + 4);
}

// The modified flag after a step: each script is run from a freshly loaded document (save point
// at the start). 'a' is an action, 'u' undo, 'r' redo, 's' a save.
struct SavePointCase {
  const char* script;
  bool modified;
};

class SavePointTest : public UndoManagerTest,
                      public ::testing::WithParamInterface<SavePointCase> {};

TEST_P(SavePointTest, ModifiedUnlessBackAtTheSavedState) {
  history().MarkSavePoint();
  for (const char* p = GetParam().script; *p; ++p) {
    switch (*p) {
      case 'a': Act(1); break;
      case 'u': history().Undo(); break;
      case 'r': history().Redo(); break;
      case 's':
        view_.Document().SetModified(false);
        history().MarkSavePoint();
        break;
    }
  }
  EXPECT_EQ(modified(), GetParam().modified) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(Scripts, SavePointTest,
                         ::testing::Values(SavePointCase{"asu", true},    // edit, save, undo
                                           SavePointCase{"asau", false},  // undo back to the save
                                           SavePointCase{"au", false},  // back to the loaded state
                                           SavePointCase{"aur", true},
                                           SavePointCase{"asur", false},  // redo back to the save
                                           SavePointCase{"aasuu", true},
                                           SavePointCase{"auau",
                                                         false},  // a different edit, undone
                                           SavePointCase{"auar", true}));  // redo had nothing left

TEST_F(UndoManagerTest, ASaveOnTheOtherBranchIsNeverReachedAgain) {
  Act(1);
  history().MarkSavePoint();
  history().Undo();
  Act(2);  // the saved state's redo record is gone with this action
  EXPECT_FALSE(history().Redo());
  history().Undo();
  EXPECT_TRUE(modified());
}

}  // namespace
}  // namespace vantre
