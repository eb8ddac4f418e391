// Seals through the view's commands over scripted answers: inserting them, their password command,
// and the passwords asked before a seal is copied or grouped.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/model/seal_release.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/shapes/group_obj.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_core/context_menu.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Fixture for the seal tests; each helper adds its seal to the current page through the
// controller, so the seals stay on the page across the passes of one test.
class SealCommandsTest : public SheetControllerTest {
 protected:
  // Send goes through the host's router, as a menu pick would, while Enabled asks the controller
  // directly for the item's state.
  void Send(int id) { host_.SendCommand(id); }
  bool Enabled(int id) { return controller_->UpdateCommand(id).enabled; }
  // Builds a 390 by 390 round seal with its top-left at `at`, the look "AB" and the given
  // password; the cast relies on AddObject handing back the object it was given.
  CSeal* AddRoundSeal(CPoint at, const std::string& usePassword) {
    auto seal = std::make_unique<CSeal>(CRect{at.x, at.y, at.x + 390, at.y + 390});
    seal->BuildDefaultLook("AB");
    seal->SetPassword(usePassword);
    return static_cast<CSeal*>(Page().AddObject(controller_.get(), std::move(seal)));
  }
  // The square seal is 200 by 230, the same size the insertion command is expected to give it
  // below.
  CRectSeal* AddSquareSeal(CPoint at, const std::string& password) {
    auto seal = std::make_unique<CRectSeal>(CRect{at.x, at.y, at.x + 200, at.y + 230});
    seal->ApplyStampLook("AB");
    seal->SetPassword(password);
    return static_cast<CRectSeal*>(Page().AddObject(controller_.get(), std::move(seal)));
  }
  // Clears first, then adds each object with the extend flag set, so the selection keeps the
  // vector's order; an empty vector leaves nothing selected.
  void SelectOnly(const std::vector<CBasicObj*>& objects) {
    controller_->ClearSelection();
    for (CBasicObj* o : objects) controller_->Select(o, true);
  }
};

// Scripted answers for the new-password dialog; Cleared carries empty text, so the "right, then
// cleared" case ends with an empty password.
NewPassword Set(const std::string& text) { return {NewPassword::Choice::Set, text}; }
NewPassword Cleared() { return {NewPassword::Choice::Cleared, {}}; }

// A current-password prompt appears only when the seal already has one, and the setting dialog
// opens only after a right answer; with "olD" against "old", one prompt is counted, no dialog
// opens and "old" stays.
TEST_F(SealCommandsTest, ChangingASealPasswordAsksForTheCurrentOneAndNeverShowsIt) {
  struct Case {
    const char* what;
    std::string current;
    std::vector<std::string> entries;   // typed at the current-password prompt
    std::optional<NewPassword> answer;  // of the setting dialog
    std::string after;
    // Expected counts of the prompt titles and of the setting-dialog presets that the scripted UI
    // records.
    size_t prompts, settings;
  };
  const Case cases[] = {
      {"none yet: set", "", {}, Set("abc"), "abc", 0, 1},
      {"right, then set", "old", {"old"}, Set("new"), "new", 1, 1},
      {"wrong: nothing changes", "old", {"olD"}, Set("new"), "old", 1, 0},
      {"prompt cancelled", "old", {}, Set("new"), "old", 1, 0},
      {"right, then cleared", "old", {"old"}, Cleared(), "", 1, 1},
      {"right, then setting cancelled", "old", {"old"}, std::nullopt, "old", 1, 1},
      {"unprintable first character refused", "", {}, Set("\x01x"), "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs on a round and a square seal; the queues are reset each pass because every
    // pass adds a new seal and the answers are consumed.
    for (bool round : {true, false}) {
      ui_.password_titles.clear();
      ui_.new_password_presets.clear();
      // Entries are consumed one per prompt, and an empty queue answers as Cancel; that is why
      // "prompt cancelled" counts one prompt yet keeps "old".
      ui_.password_entries = {c.entries.begin(), c.entries.end()};
      ui_.new_passwords.clear();
      // Leaving the queue empty makes the setting dialog count as cancelled: it opens once and the
      // password is unchanged.
      if (c.answer) ui_.new_passwords.push_back(*c.answer);
      CBasicObj* seal = round ? static_cast<CBasicObj*>(AddRoundSeal({0, 0}, c.current))
                              : AddSquareSeal({0, 0}, c.current);
      SelectOnly({seal});
      ASSERT_TRUE(Enabled(cmd::kSealPassword));
      Send(cmd::kSealPassword);
      EXPECT_EQ(seal->GetPassword(), c.after);
      EXPECT_EQ(ui_.password_titles.size(), c.prompts);
      EXPECT_EQ(ui_.new_password_presets.size(), c.settings);
      // The setting dialog opens empty: the stored password is never put on screen.
      for (const std::string& preset : ui_.new_password_presets) EXPECT_EQ(preset, "");
    }
  }
  // A plain object alone does not enable the seal-password command.
  SelectOnly({AddObject({0, 0, 50, 50})});
  EXPECT_FALSE(Enabled(cmd::kSealPassword)) << "not a seal";
}

// Of the four selected objects, the free seal and the plain object go without a prompt, so two are
// always copied; each right password adds one, so "Use" against "use" gives 3 and two cancels give
// 2.
TEST_F(SealCommandsTest, CopyingLeavesBehindTheSealsWhosePasswordIsNotGiven) {
  struct Case {
    const char* what;
    // Entries are consumed in selection order, which is why the round seal's answer comes first.
    std::vector<std::string> entries;  // for the round seal, then the square one
    size_t copied;
  };
  const Case cases[] = {
      {"both given", {"use", "sq"}, 4},
      {"round one wrong", {"Use", "sq"}, 3},
      {"both cancelled", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSeal* round = AddRoundSeal({0, 0}, "use");
    CRectSeal* square = AddSquareSeal({500, 0}, "sq");
    // Without a password, this seal is copied without a prompt; that is why each case lists at
    // most two entries.
    CBasicObj* free = AddRoundSeal({0, 500}, "");
    CBasicObj* plain = AddObject({900, 900, 950, 950});
    SelectOnly({round, square, free, plain});
    window_.copied_objects.clear();
    ui_.password_entries = {c.entries.begin(), c.entries.end()};
    Send(cmd::kEditCopy);
    EXPECT_EQ(window_.copied_objects.size(), c.copied);
    // The selection is narrowed to exactly what was copied, so the seals left behind are no longer
    // selected.
    EXPECT_EQ(controller_->Selection(), window_.copied_objects);
  }
  // A seal inside a group leaves only with its password too.
  auto group = std::make_unique<CGroupObj>();
  // With no entries the inner seal's prompt is cancelled, and the whole group stays behind,
  // leaving the copy empty.
  auto inner = std::make_unique<CSeal>(CRect{0, 0, 390, 390});
  inner->SetPassword("in");
  group->AddChild(std::move(inner));
  CBasicObj* grouped = Page().AddObject(controller_.get(), std::move(group));
  SelectOnly({grouped});
  window_.copied_objects.clear();
  ui_.password_entries.clear();
  Send(cmd::kEditCopy);
  EXPECT_TRUE(window_.copied_objects.empty());
}

// Only the seals whose prompts are answered join the group: a and the plain object make two
// children, and b stays where it was.
TEST_F(SealCommandsTest, ASealWhosePromptIsCancelledStaysOutOfTheGroup) {
  CSeal* a = AddRoundSeal({0, 0}, "a");
  CSeal* b = AddRoundSeal({500, 0}, "b");
  CBasicObj* plain = AddObject({900, 900, 950, 950});
  SelectOnly({a, b, plain});
  ui_.password_entries = {"a"};  // b's prompt is cancelled
  Send(cmd::kGroup);
  // The new group becomes the only selected object.
  ASSERT_EQ(controller_->Selection().size(), 1u);
  auto* group = DynamicCast<CGroupObj>(controller_->Selection().front());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->ChildCount(), 2);
  EXPECT_EQ(b->page(), &Page()) << "left on the page";
  // Two seals whose prompts are both cancelled make no group.
  CSeal* c = AddRoundSeal({0, 1000}, "c");
  // The second round uses fresh seals, so the answers given for a and b play no part.
  CSeal* d = AddRoundSeal({500, 1000}, "d");
  SelectOnly({c, d});
  // Counted after c and d are added, so an unchanged count means no group was made and neither
  // seal was removed.
  const size_t before = Page().objects().size();
  ui_.password_entries.clear();
  Send(cmd::kGroup);
  EXPECT_EQ(Page().objects().size(), before);
  // The refused seals are dropped from the selection as well.
  EXPECT_TRUE(controller_->Selection().empty());
}

// The prompts stop at the first wrong or cancelled answer: "bad" for the first seal gives one
// prompt, not two. The seal without a password is never asked about, so two right answers let the
// sheet go.
TEST_F(SealCommandsTest, ASheetOrPageIsCopiedOnlyWhenEverySealLetsItGo) {
  AddRoundSeal({0, 0}, "one");
  AddSquareSeal({500, 0}, "two");
  AddRoundSeal({0, 500}, "");
  struct Case {
    std::vector<std::string> entries;
    bool copied;
    size_t asked;
  };
  for (const Case& c : {Case{{"one", "two"}, true, 2}, Case{{"one", "bad"}, false, 2},
                        Case{{"bad", "two"}, false, 1}, Case{{}, false, 1}}) {
    ui_.password_titles.clear();
    ui_.password_entries = {c.entries.begin(), c.entries.end()};
    // Only the sheet check's prompts are counted, since the titles are cleared before it.
    EXPECT_EQ(SealsLetSheetGo(*doc_.SheetAt(0)), c.copied);
    EXPECT_EQ(ui_.password_titles.size(), c.asked);
    // The queue is refilled because the sheet check consumed it; the page check must get the same
    // answers.
    ui_.password_entries = {c.entries.begin(), c.entries.end()};
    EXPECT_EQ(SealsLetPageGo(Page()), c.copied);
  }
}

// Each insertion command makes one seal of its class at the page origin, with that class's default
// size, selects it and leaves the select tool current.
TEST_F(SealCommandsTest, InsertingSealsPlacesThemSelectedAsOneUndoStep) {
  struct Case {
    int command;
    CSize size;
    const char* cls;
  };
  for (const Case& c : {Case{cmd::kInsertCircularSeal, {390, 390}, "CSeal"},
                        Case{cmd::kInsertSquareSeal, {200, 230}, "CRectSeal"}}) {
    SCOPED_TRACE(c.cls);
    controller_->ClearSelection();
    // The undo history is cleared first, so the count of 1 belongs to this insertion alone.
    controller_->Undo().Clear();
    ASSERT_TRUE(Enabled(c.command));
    Send(c.command);
    ASSERT_EQ(controller_->Selection().size(), 1u);
    CBasicObj* seal = controller_->Selection().front();
    EXPECT_STREQ(seal->GetClassInfo().name, c.cls);
    EXPECT_EQ(seal->GetRect(), (CRect{0, 0, c.size.cx, c.size.cy}));
    EXPECT_EQ(controller_->Undo().undo_count(), 1u);
    EXPECT_TRUE(controller_->select_tool_current());
    // A second seal goes where the current object is.
    seal->OffsetBy(100, 200);
    Send(c.command);
    EXPECT_EQ(controller_->Selection().front()->GetRect().TopLeft(), (CPoint{100, 200}));
  }
  // In read-only mode both insertion items are disabled.
  doc_.ProtectMode = 1;
  EXPECT_FALSE(Enabled(cmd::kInsertCircularSeal));
  EXPECT_FALSE(Enabled(cmd::kInsertSquareSeal));
}

// While the square seal is closed, typing leaves its text "AB"; once Open succeeds and the seal is
// selected again, the same keystroke changes the text.
TEST_F(SealCommandsTest, TypingDoesNotEditAClosedSquareSeal) {
  CRectSeal* seal = AddSquareSeal({0, 0}, "");
  SelectOnly({seal});
  Type("x");
  EXPECT_EQ(seal->GetText(), "AB");
  ASSERT_TRUE(seal->Open());
  SelectOnly({seal});
  Type("x");
  EXPECT_NE(seal->GetText(), "AB");
}

TEST_F(SealCommandsTest, SealsAddTheirOwnItemsToTheContextMenu) {
  // Keeps only the entries of the Item kind, so the positions checked below count commands alone.
  const auto itemsOf = [](CBasicObj* object) {
    std::vector<int> ids;
    for (const MenuEntry& e : BuildContextMenu(ContextMenuSelection::Of({object}))) {
      if (e.kind == MenuEntry::Kind::Item) ids.push_back(e.id);
    }
    return ids;
  };
  const std::vector<int> round = itemsOf(AddRoundSeal({0, 0}, ""));
  // Guards the index size() - 2 used on the next line.
  ASSERT_GE(round.size(), 2u);
  EXPECT_EQ(round[round.size() - 2], cmd::kEditSeal);
  EXPECT_EQ(round.back(), cmd::kObjectProperties);
  CRectSeal* square = AddSquareSeal({500, 0}, "");
  const std::vector<int> closed = itemsOf(square);
  // A closed square seal offers its password command second to last.
  EXPECT_EQ(closed[closed.size() - 2], cmd::kSealPassword);
  ASSERT_TRUE(square->Open());
  // While the seal is being edited, its password command is not offered anywhere in the menu.
  square->SetEditActive(nullptr, true);
  const std::vector<int> open = itemsOf(square);
  EXPECT_EQ(std::count(open.begin(), open.end(), cmd::kSealPassword), 0) << "while edited";
}

// A double-click at (295,295), inside the seal's 100 to 490 square, first asks for its edit
// password under a fixed title. After the right answer, the seal is selected and the edit-seal
// command is the last one sent through the host.
TEST_F(SealCommandsTest, ADoubleClickOnARoundSealAsksItsEditPasswordBeforeTheDialog) {
  CSeal* seal = AddRoundSeal({100, 100}, "");
  seal->SetEditPassword("edit");
  ui_.password_entries = {"edit"};
  controller_->OnLButtonDblClk(kMouseLeftButton, At({295, 295}));
  ASSERT_EQ(ui_.password_titles.size(), 1u);
  EXPECT_EQ(ui_.password_titles[0], Utf8ToGbk("印章密码"));
  EXPECT_EQ(controller_->Selection(), std::vector<CBasicObj*>{seal});
  EXPECT_TRUE(host_.sent.back() == cmd::kEditSeal);
}

}  // namespace
}  // namespace vantre
