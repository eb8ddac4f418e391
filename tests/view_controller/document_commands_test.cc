// The document-information, protection and symbol dialogs through the view's command routing, over
// scripted answers.
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/symbol_sets.h"
#include "engine/undo/undo_manager.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

// Send goes through the host's routing, where a disabled command is recorded but not run. Enabled
// asks the controller directly.
class DocumentCommandsTest : public SheetControllerTest {
 protected:
  void Send(int id) { host_.SendCommand(id); }
  bool Enabled(int id) { return controller_->UpdateCommand(id).enabled; }
};

TEST_F(DocumentCommandsTest, DocumentInformationIsOpenUnderEveryProtectionAndWritesOnOk) {
  // The information dialog stays enabled under each of the three protection modes.
  for (const int mode : {0, 1, 2}) {
    doc_.ProtectMode = mode;
    EXPECT_TRUE(Enabled(cmd::kFileInfo)) << mode;
  }
  doc_.ProtectMode = 0;
  doc_.DocumentInfo().Author = "me";
  DocumentInfoChoice answer;
  answer.title = "T";
  answer.author = "me";
  answer.version = 2.0;
  // The first showing is cancelled and changes nothing. The second answers OK with a title and a
  // version.
  ui_.infos = {std::nullopt, answer};
  Send(cmd::kFileInfo);
  EXPECT_EQ(doc_.DocumentInfo().Title, "");
  EXPECT_FALSE(doc_.modified());
  Send(cmd::kFileInfo);
  ASSERT_EQ(ui_.info_presets.size(), 2u);
  // The second showing is offered the document's current author.
  EXPECT_EQ(ui_.info_presets[1].author, "me");
  EXPECT_EQ(doc_.DocumentInfo().Title, "T");
  EXPECT_FLOAT_EQ(doc_.DocumentInfo().Version, 2.0f);
  EXPECT_TRUE(doc_.modified());
  EXPECT_EQ(controller_->Undo().undo_count(), 0u) << "the information is not an edit to undo";
}

// Read-only protection with a password disables editing commands but not the protection command
// itself.
TEST_F(DocumentCommandsTest, ProtectionTakesEffectOnTheCommandsAndOnlyItsPasswordLiftsIt) {
  EXPECT_TRUE(Enabled(cmd::kBold));
  ui_.protections = {ProtectionChoice{kReadOnlyProtection, "pw"}};
  Send(cmd::kProtectDocument);
  EXPECT_EQ(doc_.ProtectMode, kReadOnlyProtection);
  EXPECT_TRUE(doc_.modified());
  EXPECT_FALSE(Enabled(cmd::kBold));
  EXPECT_TRUE(Enabled(cmd::kProtectDocument)) << "the way out of protection stays open";
  Type("x");
  EXPECT_EQ(BodyText(), "") << "read-only protection refuses typing";

  // A wrong password stops before the protection dialog. The scripted kNoProtection answer is
  // still waiting when the right password comes.
  ui_.password_entries = {"wrong"};
  ui_.protections = {ProtectionChoice{kNoProtection, ""}};
  Send(cmd::kProtectDocument);
  EXPECT_EQ(doc_.ProtectMode, kReadOnlyProtection);
  EXPECT_EQ(ui_.protection_presets.size(), 1u) << "a wrong password never reaches the dialog";

  // With the right password the dialog opens, takes the waiting kNoProtection answer, and clears
  // both the mode and the stored password.
  ui_.password_entries = {"pw"};
  Send(cmd::kProtectDocument);
  EXPECT_EQ(doc_.ProtectMode, kNoProtection);
  EXPECT_EQ(doc_.ProtectPassword, "");
  EXPECT_TRUE(Enabled(cmd::kBold));
}

TEST_F(DocumentCommandsTest, TheChosenSymbolIsTypedAtTheCaretAsOneUndoableCharacter) {
  Type("ab");
  // Moving left puts the caret between "a" and "b". Clearing the undo history leaves the symbol as
  // the only step to count.
  controller_->OnKeyDown(kVkLeft, 0, 0);
  controller_->Undo().Clear();
  const std::string plusMinus = *SymbolAt(0, 26);
  ASSERT_EQ(GbkToUtf8(plusMinus), "±");
  // The first showing is cancelled and the second picks the plus-minus symbol.
  ui_.symbols = {std::nullopt, plusMinus};
  Send(cmd::kInsertSymbol);
  EXPECT_EQ(BodyText(), "ab") << "Cancel";
  Send(cmd::kInsertSymbol);
  EXPECT_EQ(BodyText(), "a±b");
  EXPECT_EQ(controller_->Undo().undo_count(), 1u);
  controller_->DoUndo(false);
  EXPECT_EQ(BodyText(), "ab");
}

TEST_F(DocumentCommandsTest, OnlyADoubleByteAnswerIsTyped) {
  // Each answer is refused: a carriage return, one byte, two control bytes, and three bytes. A
  // length of two alone is therefore not enough.
  for (const char* answer : {"\r", "a", "\x01\x02", "\xB1\xC0\xB1"}) {
    ui_.symbols = {std::string(answer)};
    Send(cmd::kInsertSymbol);
    EXPECT_EQ(BodyText(), "") << answer;
  }
}

// Under both protection modes the command is disabled. Sending it anyway, with an answer scripted,
// types nothing.
TEST_F(DocumentCommandsTest, ProtectionDisablesTheSymbolDialog) {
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
