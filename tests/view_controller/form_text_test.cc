// Form text in the body: a click turns a check box over, a MENU run offers its items and the one
// chosen replaces it, Ctrl+O turns a MENU stretch into "{a,b}" and back — each one undo step that
// marks the document modified.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/attribute_codes.h"
#include "engine/text/editing/caret_motion.h"
#include "engine/text/sentence.h"
#include "engine/tools/form_text.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

class FormTextTest : public SheetControllerTest {
 protected:
  TextEditor& Body() { return controller_->TextTool().body_editor(); }
  void Write(const char* utf8) { controller_->OnImeResult(Utf8ToGbk(utf8)); }
  // Gives the characters [start, end) (linear offsets) the instruction.
  void SetInstruction(int64_t start, int64_t end, const char* instruction) {
    Body().Select(start, end);
    controller_->TextTool().ApplyCharAttribute(*controller_,
                                               CharAttribute{kAttrSenMacro, 0, instruction});
    Body().MoveCaret(0, false);
  }
  // A click on the left part of the character at `offset`.
  void ClickCharacter(int64_t offset) {
    const CaretBox box = CaretGeometry(Body(), offset);
    const CPoint point{box.rect.left + 5, (box.rect.top + box.rect.bottom) / 2};
    controller_->OnLButtonDown(kMouseLeftButton, At(point));
    controller_->OnLButtonUp(0, At(point));
  }
  const CSentence& RunAt(int64_t offset) { return *RunOfCharacter(Body(), offset)->run; }
  std::string Face(int64_t offset) { return RunAt(offset).format().FontName; }
  void Undo() { host_.SendCommand(cmd::kEditUndo); }
  void MarkSaved() { doc_.SetModified(false); }
};

TEST_F(FormTextTest, ClickingACheckBoxTurnsItOverAndUndoTurnsItBack) {
  Write("x□");
  SetInstruction(2, 4, "CHECKBOX()");
  MarkSaved();
  ClickCharacter(2);
  EXPECT_EQ(BodyText(), "xR");
  EXPECT_EQ(Face(2), kCheckedBoxFace);
  EXPECT_EQ(RunAt(2).format().SenMacro, "CHECKBOX()");
  EXPECT_TRUE(doc_.modified());
  ClickCharacter(2);
  EXPECT_EQ(BodyText(), "x□");
  EXPECT_EQ(Face(2), kCheckBoxFace);
  Undo();
  EXPECT_EQ(BodyText(), "xR");
  Undo();
  EXPECT_EQ(BodyText(), "x□");
  // Read-only protection: the click changes nothing.
  doc_.ProtectMode = 1;
  ClickCharacter(2);
  EXPECT_EQ(BodyText(), "x□");
}

TEST_F(FormTextTest, AMenuRunOffersItsItemsAndTheChosenOneReplacesIt) {
  Write("ab.");
  SetInstruction(0, 4, "MENU(x|yy|z)");
  MarkSaved();
  window_.menu_answer = cmd::kFieldNameFirst + 1;
  ClickCharacter(0);
  ASSERT_EQ(window_.menus.size(), 1u);
  const Menu& menu = window_.menus.back();
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].id, cmd::kFieldNameFirst);
  EXPECT_EQ(menu[2].text, "z");
  EXPECT_EQ(BodyText(), "yy.");
  EXPECT_EQ(RunAt(0).format().SenMacro, "MENU(x|yy|z)");
  EXPECT_TRUE(doc_.modified());
  // Dismissing the menu keeps the text.
  window_.menu_answer = 0;
  ClickCharacter(0);
  EXPECT_EQ(BodyText(), "yy.");
  Undo();
  EXPECT_EQ(BodyText(), "ab.");
}

TEST_F(FormTextTest, CtrlOTurnsBracesIntoAMenuStretchAndBack) {
  Write("<{x，y}>");
  Body().MoveCaret(4, false);
  MarkSaved();
  host_.SendCommand(cmd::kTextObjectCommand2);
  EXPECT_EQ(RunAt(2).format().SenMacro, "MENU(x|y)");
  EXPECT_EQ(RunAt(0).format().SenMacro, "");
  EXPECT_EQ(RunAt(12).format().SenMacro, "");
  EXPECT_TRUE(doc_.modified());
  Body().MoveCaret(4, false);
  host_.SendCommand(cmd::kTextObjectCommand2);
  EXPECT_EQ(BodyText(), "<{x,y}>");
  EXPECT_EQ(RunAt(2).format().SenMacro, "");
  Undo();
  EXPECT_EQ(BodyText(), "<{x，y}>");
  EXPECT_EQ(RunAt(2).format().SenMacro, "MENU(x|y)");
  // Without braces around the caret nothing happens; protection disables the command.
  Body().MoveCaret(0, false);
  host_.SendCommand(cmd::kTextObjectCommand2);
  EXPECT_EQ(BodyText(), "<{x，y}>");
  doc_.ProtectMode = 2;
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kTextObjectCommand2).enabled);
}

}  // namespace
}  // namespace vantre
