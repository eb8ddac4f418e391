// The sheet controller without a window (controller_fixture.h).
#include "engine/view_controller/sheet_controller.h"

#include <gtest/gtest.h>

#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {
// Typing while the select tool is current switches to the text tool and writes into the body;
// Select Objects switches back and checks its own item.
TEST_F(SheetControllerTest, TypingMakesTheTextToolCurrentAndSelectObjectsLeavesIt) {
  EXPECT_TRUE(controller_->select_tool_current());
  Type("ab");
  EXPECT_TRUE(controller_->text_tool_current());
  EXPECT_EQ(BodyText(), "ab");
  controller_->ExecuteCommand(cmd::kSelectObjects);
  EXPECT_TRUE(controller_->select_tool_current());
  EXPECT_TRUE(controller_->InSelectionMode());
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kSelectObjects).checked);
}

// Delete stays enabled in form-filling mode, but there it refuses with a message and keeps the
// object; read-only mode disables it.
TEST_F(SheetControllerTest, ProtectionRefusesEdits) {
  struct Case {
    const char* what;
    int mode;
    bool typed;
    bool cut_enabled;
    bool deleted;
    bool message;  // the form-filling refusal of Delete
  } cases[] = {
      {"unprotected", 0, true, true, true, false},
      {"read-only", 1, false, false, false, false},
      {"form filling", 2, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh document and controller, so text and objects from earlier cases don't
    // carry over; the controller is made the host's target so routed commands reach it.
    controller_.reset();
    doc_.NewDocument();
    controller_ =
        std::make_unique<SheetController>(window_, host_, doc_, *doc_.SheetAt(0), metrics_);
    host_.target = controller_.get();
    controller_->OnInitialUpdate();
    ui_.messages.clear();
    doc_.ProtectMode = c.mode;
    Type("x");
    EXPECT_EQ(BodyText() == "x", c.typed);
    controller_->ExecuteCommand(cmd::kSelectObjects);
    CBasicObj* object = AddObject({100, 100, 300, 300});
    controller_->Select(object, false);
    // Enabled in every mode except read-only.
    EXPECT_EQ(controller_->UpdateCommand(cmd::kEditDelete).enabled, c.mode != 1);
    EXPECT_EQ(controller_->UpdateCommand(cmd::kEditCut).enabled, c.cut_enabled);
    controller_->DoDelete();
    EXPECT_EQ(Page().objects().empty(), c.deleted);
    EXPECT_EQ(!ui_.messages.empty(), c.message);
  }
}

// After "abcd" the caret is at the end. Shift+Left selects "d", Shift+Home extends the selection
// to "abcd", Ctrl+End collapses it, and Ctrl+Shift+Home selects all again. None of these keys is
// sent through the router.
TEST_F(SheetControllerTest, CaretKeysWithModifiersActOnTheTextWithoutTheRouter) {
  Type("abcd");
  struct Case {
    int key;
    unsigned modifiers;
    std::string selected;
  } cases[] = {
      {kVkLeft, kKeyShift, "d"},
      {kVkHome, kKeyShift, "abcd"},
      {kVkEnd, kKeyCtrl, ""},
      {kVkHome, kKeyCtrl | kKeyShift, "abcd"},
  };
  for (const Case& c : cases) {
    controller_->OnKeyDown(c.key, 0, c.modifiers);
    EXPECT_EQ(GbkToUtf8(controller_->TextTool().CopySelection().plain), c.selected)
        << c.key << " " << c.modifiers;
  }
  EXPECT_TRUE(host_.sent.empty());
  // The editing keys are the editing commands, through the router.
  controller_->OnKeyDown('C', 0, kKeyCtrl);
  EXPECT_EQ(host_.sent, std::vector<int>{cmd::kEditCopy});
  EXPECT_EQ(GbkToUtf8(window_.clipboard_text.plain), "abcd");
}

TEST_F(SheetControllerTest, ArrowKeysMoveTheSelectedObjectsAndEscapeDropsThem) {
  CBasicObj* object = AddObject({100, 100, 300, 300});
  controller_->Select(object, false);
  // One Right press moves the object by 2 units: left goes from 100 to 102.
  controller_->OnKeyDown(kVkRight, 0, 0);
  EXPECT_EQ(object->GetRect().left, 102);
  // Esc clears the selection and is still passed on to the host as a key-down event.
  controller_->OnKeyDown(kVkEscape, 0, 0);
  EXPECT_TRUE(controller_->Selection().empty());
  EXPECT_EQ(host_.events.back(), (std::pair<int, int>{kEventKeyDown, kVkEscape}));
}

// Paste is enabled only while the clipboard holds objects. These three are refused with one
// message, and the page keeps its single object; form-filling mode disables Paste.
TEST_F(SheetControllerTest, ObjectClipboardCopiesTheSelectionAndRefusesUnreadableObjects) {
  CBasicObj* object = AddObject({100, 100, 300, 300});
  controller_->Select(object, false);
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kEditPaste).enabled);
  controller_->DoCopy();
  EXPECT_EQ(window_.copied_objects, std::vector<CBasicObj*>{object});
  window_.clipboard_objects = {1, 2, 3};
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kEditPaste).enabled);
  controller_->DoPaste();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(Page().objects().size(), 1u);
  doc_.ProtectMode = 2;
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kEditPaste).enabled);
}

// At 100% zoom, the point (500,700) on the second page is turned into device units; a click there
// makes that page current and records the point mapped back to that page.
TEST_F(SheetControllerTest, ClickMakesItsPageCurrentAndIsWherePastedObjectsGo) {
  doc_.SheetAt(0)->NewPage();
  controller_->SetZoomMode(kZoomPercent, 100);
  CTablePage* second = doc_.SheetAt(0)->PageAt(1);
  const CPoint device = controller_->PageToDevice(*second, {500, 700});
  controller_->OnLButtonDown(kMouseLeftButton, device);
  controller_->OnLButtonUp(0, device);
  EXPECT_EQ(controller_->CurrentPage(), second);
  EXPECT_EQ(controller_->last_click_point(), controller_->DeviceToPage(*second, device));
}

// Needs a nonzero scroll range. A pointer below the window scrolls down by one line step; a
// pointer inside scrolls no further.
TEST_F(SheetControllerTest, DragTimerScrollsTowardsThePointerOutsideTheWindow) {
  const int32_t y = controller_->arrangement().scroll_position().y;
  ASSERT_GT(controller_->arrangement().ScrollRange().cy, 0);
  controller_->OnDragTimer({400, 700}, 0);  // below the window
  EXPECT_EQ(controller_->arrangement().scroll_position().y,
            y + controller_->arrangement().LineStep());
  controller_->OnDragTimer({400, 300}, 0);  // inside: no scrolling
  EXPECT_EQ(controller_->arrangement().scroll_position().y,
            y + controller_->arrangement().LineStep());
}

// The menu opens on the right press itself, and its first entry is Undo.
TEST_F(SheetControllerTest, RightPressShowsTheContextMenuOfTheSelection) {
  controller_->OnRButtonDown(kMouseRightButton, At({500, 500}));
  ASSERT_EQ(window_.menus.size(), 1u);
  EXPECT_EQ(window_.menus.front().front().id, cmd::kEditUndo);
}

}  // namespace
}  // namespace vantre
