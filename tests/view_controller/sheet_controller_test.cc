// The sheet controller without a window: a recording window and frame, a new document shown at
// 100 % in a window of 800 x 600 pixels.
#include "engine/view_controller/sheet_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/virtual_key.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/filled_obj.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/text_obj.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/undo_manager.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/view_host.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

class FakeWindow : public SheetWindow {
 public:
  CSize ClientSize() const override { return size; }
  void Repaint() override { ++repaints; }
  void RepaintRect(const CRect&) override { ++repaints; }
  void ScrollBarsChanged() override {}
  void SetCursorShape(CursorShape) override {}
  void StartDragTimer() override { timer = true; }
  void StopDragTimer() override { timer = false; }
  void CaretMoved(bool) override { ++caret_moves; }
  void CaretHidden() override {}
  void CommitComposition() override {}
  void DropComposition() override {}
  bool ClipboardHasText() override { return !clipboard_text.plain.empty(); }
  bool ClipboardHasObjects() override { return !clipboard_objects.empty(); }
  ClipboardText ReadClipboardText() override { return clipboard_text; }
  void PutTextOnClipboard(const std::vector<uint8_t>& formatted,
                          const std::string& plain) override {
    clipboard_text = {formatted, plain};
  }
  std::vector<uint8_t> ClipboardObjectBytes() override { return clipboard_objects; }
  void PutObjectsOnClipboard(const std::vector<CBasicObj*>& objects) override {
    copied_objects = objects;
  }
  int ShowMenu(const Menu& menu, CPoint) override {
    menus.push_back(menu);
    return 0;
  }

  CSize size{800, 600};
  int repaints = 0;
  int caret_moves = 0;
  bool timer = false;
  ClipboardText clipboard_text;
  std::vector<uint8_t> clipboard_objects;
  std::vector<CBasicObj*> copied_objects;
  std::vector<Menu> menus;
};

// The frame: records what is sent through the router and carries it out on the controller.
class FakeHost : public ViewHost {
 public:
  void RefreshRulers() override {}
  void RefreshCommandStates() override {}
  void NotifyControl(int code, int key, unsigned, const std::string&) override {
    events.push_back({code, key});
  }
  int ContextMenuMode() const override { return 1; }
  std::string UserMenuFile() const override { return {}; }
  void SendCommand(int id) override {
    sent.push_back(id);
    if (target && target->HandlesCommand(id) && target->UpdateCommand(id).enabled)
      target->ExecuteCommand(id);
  }

  CommandTarget* target = nullptr;
  std::vector<int> sent;
  std::vector<std::pair<int, int>> events;
};

class SheetControllerTest : public ::testing::Test {
 protected:
  SheetControllerTest() {
    doc_.NewDocument();
    controller_ =
        std::make_unique<SheetController>(window_, host_, doc_, *doc_.SheetAt(0), metrics_);
    host_.target = controller_.get();
    controller_->OnInitialUpdate();
    controller_->SetZoomMode(kZoomPercent, 100);
  }

  CTablePage& Page() { return *doc_.SheetAt(0)->PageAt(0); }
  CBasicObj* AddObject(const CRect& r) {
    return Page().AddObject(controller_.get(), std::make_unique<CFilledObj>(r));
  }
  // The client pixel of a point of the first page.
  CPoint At(CPoint page) { return controller_->PageToDevice(Page(), page); }
  void Type(const char* utf8) {
    std::vector<std::string> characters;
    for (const char c : Utf8ToGbk(utf8)) characters.emplace_back(1, c);
    controller_->OnCharacters(characters);
  }
  std::string BodyText() { return GbkToUtf8(Page().text_flow().front()->GetText()); }

  testing::ScriptedUi ui_;
  CVexaData doc_;
  FixedFontMetrics metrics_;
  FakeWindow window_;
  FakeHost host_;
  std::unique_ptr<SheetController> controller_;
};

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
    EXPECT_EQ(controller_->UpdateCommand(cmd::kEditDelete).enabled, c.mode != 1);
    EXPECT_EQ(controller_->UpdateCommand(cmd::kEditCut).enabled, c.cut_enabled);
    controller_->DoDelete();
    EXPECT_EQ(Page().objects().empty(), c.deleted);
    EXPECT_EQ(!ui_.messages.empty(), c.message);
  }
}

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
  controller_->OnKeyDown(kVkRight, 0, 0);
  EXPECT_EQ(object->GetRect().left, 102);
  controller_->OnKeyDown(kVkEscape, 0, 0);
  EXPECT_TRUE(controller_->Selection().empty());
  EXPECT_EQ(host_.events.back(), (std::pair<int, int>{kEventKeyDown, kVkEscape}));
}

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

TEST_F(SheetControllerTest, RightPressShowsTheContextMenuOfTheSelection) {
  controller_->OnRButtonDown(kMouseRightButton, At({500, 500}));
  ASSERT_EQ(window_.menus.size(), 1u);
  EXPECT_EQ(window_.menus.front().front().id, cmd::kEditUndo);
}

}  // namespace
}  // namespace vantre
