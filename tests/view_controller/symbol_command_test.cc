// The symbol dialog through the view's command routing, over scripted answers.
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/symbol_sets.h"
#include "engine/undo/undo_manager.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Fixture for the symbol tests: commands go through the host's router, and states come from the
// controller.
class SymbolCommandTest : public SheetControllerTest {
 protected:
  void Send(int id) { host_.SendCommand(id); }
  bool Enabled(int id) { return controller_->UpdateCommand(id).enabled; }
};

// The Left key puts the caret between "a" and "b". The first answer cancels and leaves "ab"; the
// second puts "±" at the caret as one undo step, and undo restores "ab".
TEST_F(SymbolCommandTest, TheChosenSymbolIsTypedAtTheCaretAsOneUndoableCharacter) {
  Type("ab");
  controller_->OnKeyDown(kVkLeft, 0, 0);
  controller_->Undo().Clear();
  const std::string plusMinus = *SymbolAt(0, 26);
  ASSERT_EQ(GbkToUtf8(plusMinus), "±");
  ui_.symbols = {std::nullopt, plusMinus};
  Send(cmd::kInsertSymbol);
  EXPECT_EQ(BodyText(), "ab") << "Cancel";
  Send(cmd::kInsertSymbol);
  EXPECT_EQ(BodyText(), "a±b");
  EXPECT_EQ(controller_->Undo().undo_count(), 1u);
  controller_->DoUndo(false);
  EXPECT_EQ(BodyText(), "ab");
}

// Single-byte answers are refused, and so are these two- and three-byte ones; the body stays
// empty.
TEST_F(SymbolCommandTest, OnlyADoubleByteAnswerIsTyped) {
  for (const char* answer : {"\r", "a", "\x01\x02", "\xB1\xC0\xB1"}) {
    ui_.symbols = {std::string(answer)};
    Send(cmd::kInsertSymbol);
    EXPECT_EQ(BodyText(), "") << answer;
  }
}

// In both protected modes the item is disabled, and sending it anyway types nothing; lifting
// protection enables it again.
TEST_F(SymbolCommandTest, ProtectionDisablesTheSymbolDialog) {
  for (const int mode : {1, 2}) {
    doc_.ProtectMode = mode;
    EXPECT_FALSE(Enabled(cmd::kInsertSymbol)) << mode;
    ui_.symbols = {*SymbolAt(0, 0)};
    Send(cmd::kInsertSymbol);
    EXPECT_EQ(BodyText(), "");
  }
  doc_.ProtectMode = 0;
  EXPECT_TRUE(Enabled(cmd::kInsertSymbol));
}

}  // namespace
}  // namespace vantre
