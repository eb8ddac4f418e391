// The object records restore exactly what an action changed, hand their objects between pages and
// records without losing or leaking one, and refuse to touch objects that are gone.
#include <gtest/gtest.h>

#include <memory>

#include "engine/objects/filled_obj.h"
#include "engine/undo/object_insert_record.h"
#include "engine/undo/object_move_record.h"
#include "tests/tools/fake_tool_view.h"

namespace vantre {
namespace {

using testing::FakeToolView;

class ObjectRecordsTest : public ::testing::Test {
 protected:
  ObjectRecordsTest() : view_(2) {}

  CBasicObj* Box(int page, CRect r) { return view_.Place(page, std::make_unique<CFilledObj>(r)); }
  UndoManager& history() { return view_.Undo(); }
  void Push(std::unique_ptr<UndoRecord> r) {
    history().Push(UndoManager::kPushNewAction, std::move(r));
  }

  FakeToolView view_;
};

TEST_F(ObjectRecordsTest, MoveAndResizeComeBackExactly) {
  CBasicObj* box = Box(0, {100, 100, 300, 200});
  // A resize past the opposite corner, normalised afterwards: the rectangle is now 50,40 - 100,100.
  box->SetRect({50, 40, 100, 100});
  ObjectMoveRecord::Change change;
  change.offset = {-50, -60};
  change.growth = {-150, -40};
  Push(std::make_unique<ObjectMoveRecord>(std::vector<CBasicObj*>{box}, change));

  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(box->GetRect(), (CRect{100, 100, 300, 200}));
  EXPECT_EQ(view_.Selection(),
            std::vector<CBasicObj*>{box});  // the undone object is shown selected
  ASSERT_TRUE(history().Redo());
  EXPECT_EQ(box->GetRect(), (CRect{50, 40, 100, 100}));
  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(box->GetRect(), (CRect{100, 100, 300, 200}));
}

TEST_F(ObjectRecordsTest, AMoveToAnotherPageReturnsToTheFormerPlaceInTheList) {
  CBasicObj* a = Box(0, {0, 0, 10, 10});
  CBasicObj* b = Box(0, {20, 0, 30, 10});
  CBasicObj* c = Box(0, {40, 0, 50, 10});
  CBasicObj* other = Box(1, {0, 0, 5, 5});
  ObjectMoveRecord::Change change;
  change.offset = {7, 9};
  change.from = &view_.Page(0);
  change.to = &view_.Page(1);
  change.from_indexes = TransferObjects(&view_, {a, c}, view_.Page(0), view_.Page(1), {});
  for (CBasicObj* o : {a, c}) o->Offset(7, 9);
  Push(std::make_unique<ObjectMoveRecord>(std::vector<CBasicObj*>{a, c}, change));
  ASSERT_EQ(view_.Page(1).objects().size(), 3u);

  ASSERT_TRUE(history().Undo());
  ASSERT_EQ(view_.Page(0).objects().size(), 3u);
  EXPECT_EQ(view_.Page(0).objects()[0].get(), a);
  EXPECT_EQ(view_.Page(0).objects()[1].get(), b);
  EXPECT_EQ(view_.Page(0).objects()[2].get(), c);
  EXPECT_EQ(a->page(), &view_.Page(0));
  EXPECT_EQ(a->GetRect(), (CRect{0, 0, 10, 10}));
  EXPECT_EQ(c->GetRect(), (CRect{40, 0, 50, 10}));
  ASSERT_EQ(view_.Page(1).objects().size(), 1u);

  ASSERT_TRUE(history().Redo());
  ASSERT_EQ(view_.Page(1).objects().size(), 3u);
  EXPECT_EQ(view_.Page(1).objects()[0].get(), other);
  EXPECT_EQ(view_.Page(1).objects()[1].get(), a);
  EXPECT_EQ(view_.Page(1).objects()[2].get(), c);
  EXPECT_EQ(c->page(), &view_.Page(1));
  EXPECT_EQ(c->page_index(), 1);
  EXPECT_EQ(c->GetRect(), (CRect{47, 9, 57, 19}));
}

TEST_F(ObjectRecordsTest, UndoingAnInsertKeepsTheObjectsUntilRedoOrTheRecordDies) {
  CBasicObj* first = Box(0, {0, 0, 10, 10});
  CBasicObj* added = Box(1, {5, 5, 10, 10});
  view_.Select(added, false);
  Push(ObjectInsertRecord::ForAdded(view_.Sheet(), {added}));

  ASSERT_TRUE(history().Undo());
  EXPECT_TRUE(view_.Page(1).objects().empty());
  EXPECT_TRUE(view_.Selection().empty());  // an object off its page is no longer selected
  EXPECT_EQ(view_.Page(0).objects().front().get(), first);

  ASSERT_TRUE(history().Redo());
  ASSERT_EQ(view_.Page(1).objects().size(), 1u);
  EXPECT_EQ(view_.Page(1).objects().front().get(), added);

  // Undo once more, then let a new action discard the redo record: it deletes the object it
  // keeps (AddressSanitizer reports a leak or a double delete here).
  ASSERT_TRUE(history().Undo());
  Push(ObjectInsertRecord::ForAdded(view_.Sheet(), {first}));
  EXPECT_FALSE(history().CanRedo());
}

TEST_F(ObjectRecordsTest, UndoingADeleteReturnsEveryObjectToItsPlace) {
  CBasicObj* a = Box(0, {0, 0, 10, 10});
  CBasicObj* b = Box(0, {0, 0, 20, 20});
  CBasicObj* c = Box(0, {0, 0, 30, 30});
  CBasicObj* d = Box(1, {0, 0, 40, 40});
  // Taken in an order that is neither the list's nor its reverse.
  Push(ObjectInsertRecord::ForRemoved(TakeOffPages(&view_, view_.Sheet(), {a, c, b, d})));
  ASSERT_TRUE(view_.Page(0).objects().empty());
  ASSERT_TRUE(view_.Page(1).objects().empty());

  ASSERT_TRUE(history().Undo());
  ASSERT_EQ(view_.Page(0).objects().size(), 3u);
  EXPECT_EQ(view_.Page(0).objects()[0].get(), a);
  EXPECT_EQ(view_.Page(0).objects()[1].get(), b);
  EXPECT_EQ(view_.Page(0).objects()[2].get(), c);
  ASSERT_EQ(view_.Page(1).objects().size(), 1u);
  EXPECT_EQ(view_.Page(1).objects()[0].get(), d);
  EXPECT_EQ(view_.Selection().size(), 4u);

  ASSERT_TRUE(history().Redo());
  EXPECT_TRUE(view_.Page(0).objects().empty());
}

TEST_F(ObjectRecordsTest, HeadersAndFootersAreNeverRecorded) {
  view_.Sheet().SetHeader(std::make_unique<CFilledObj>(CRect{0, 0, 100, 10}));
  auto record = ObjectInsertRecord::ForAdded(view_.Sheet(), {view_.Sheet().Header.get()});
  EXPECT_TRUE(record->IsEmpty());
  EXPECT_TRUE(TakeOffPages(&view_, view_.Sheet(), {view_.Sheet().Header.get()}).empty());
  Push(std::move(record));
  EXPECT_FALSE(history().CanUndo());
}

TEST_F(ObjectRecordsTest, ARecordWhoseObjectIsGoneFailsAndClearsTheHistory) {
  CBasicObj* box = Box(0, {0, 0, 10, 10});
  box->Offset(5, 0);
  ObjectMoveRecord::Change change;
  change.offset = {5, 0};
  Push(std::make_unique<ObjectMoveRecord>(std::vector<CBasicObj*>{box}, change));
  // Deleted behind the history's back (as a page command without its own record would).
  view_.Page(0).RemoveObject(&view_, box);
  EXPECT_FALSE(history().Undo());
  EXPECT_FALSE(history().CanUndo());
  EXPECT_FALSE(history().CanRedo());
}

TEST_F(ObjectRecordsTest, ARecordForAPageThatIsGoneFails) {
  CBasicObj* box = Box(1, {0, 0, 10, 10});
  Push(ObjectInsertRecord::ForRemoved(TakeOffPages(&view_, view_.Sheet(), {box})));
  view_.Sheet().RemovePage(&view_.Page(1));
  EXPECT_FALSE(history().Undo());  // the kept object is deleted with the record
  EXPECT_EQ(view_.Sheet().PageCount(), 1);
}

}  // namespace
}  // namespace vantre
