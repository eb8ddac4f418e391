// The sheet controller without a window: a recording window and frame, a new document shown at
// 100 % in a window of 800 x 600 pixels.
#pragma once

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
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/sheet_window.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/view_host.h"
#include "tests/model/scripted_ui.h"

namespace vantre {

// A window that draws nothing. Repaints and caret moves are counted, the drag timer is a flag,
// clipboard contents live in plain members, and each menu shown is recorded and answered with
// menu_answer.
class FakeWindow : public SheetWindow {
 public:
  // The controller sizes its view from this, 800 x 600 unless a test changes size.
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
  // Only the plain part counts as text. Formatted bytes with an empty plain string read as an
  // empty clipboard.
  bool ClipboardHasText() override { return !clipboard_text.plain.empty(); }
  bool ClipboardHasObjects() override { return !clipboard_objects.empty(); }
  ClipboardText ReadClipboardText() override { return clipboard_text; }
  void PutTextOnClipboard(const std::vector<uint8_t>& formatted,
                          const std::string& plain) override {
    clipboard_text = {formatted, plain};
  }
  std::vector<uint8_t> ClipboardObjectBytes() override { return clipboard_objects; }
  // Copied objects are kept only as pointers in copied_objects. clipboard_objects, which
  // ClipboardObjectBytes returns, is left as the test set it.
  void PutObjectsOnClipboard(const std::vector<CBasicObj*>& objects) override {
    copied_objects = objects;
  }
  void PutPageOnClipboard(const std::vector<uint8_t>& bytes) override { clipboard_page = bytes; }
  std::vector<uint8_t> ClipboardPageBytes() override { return clipboard_page; }
  // The menu is recorded before answering, so a test can check its items even when the answer is
  // 0, which dismisses it.
  int ShowMenu(const Menu& menu, CPoint) override {
    menus.push_back(menu);
    return menu_answer;
  }

  CSize size{800, 600};
  int repaints = 0;
  int caret_moves = 0;
  bool timer = false;
  ClipboardText clipboard_text;
  std::vector<uint8_t> clipboard_objects;
  std::vector<CBasicObj*> copied_objects;
  std::vector<uint8_t> clipboard_page;
  std::vector<Menu> menus;
  int menu_answer = 0;  // the id a shown menu answers (0: dismissed)
};

// The frame: records what is sent through the router and carries it out on the controller.
class FakeHost : public ViewHost {
 public:
  void RefreshRulers() override {}
  void RefreshCommandStates() override {}
  // Only the code and key of each notification are kept. The button tests look for
  // kEventButtonPressed among the codes.
  void NotifyControl(int code, int key, unsigned, const std::string&) override {
    events.push_back({code, key});
  }
  int ContextMenuMode() const override { return 1; }
  std::string UserMenuFile() const override { return {}; }
  // Every id is recorded, even one that then does nothing. A disabled command is therefore still
  // seen as sent but has no effect, which the protection tests rely on.
  void SendCommand(int id) override {
    sent.push_back(id);
    if (target && target->HandlesCommand(id) && target->UpdateCommand(id).enabled)
      target->ExecuteCommand(id);
  }

  // Set by the fixture to the controller. While it is null, commands are only recorded.
  CommandTarget* target = nullptr;
  std::vector<int> sent;
  std::vector<std::pair<int, int>> events;
};

// Builds a new document, then a controller over its first sheet and the fake window, host and
// fixed font metrics, at 100 % zoom.
class SheetControllerTest : public ::testing::Test {
 protected:
  SheetControllerTest() {
    // The document must have its first sheet before the controller is built, because the
    // controller is given doc_.SheetAt(0).
    doc_.NewDocument();
    controller_ =
        std::make_unique<SheetController>(window_, host_, doc_, *doc_.SheetAt(0), metrics_);
    // The host is pointed at the controller before OnInitialUpdate, so commands sent from then on
    // reach it.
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
    // The UTF-8 text is converted to GBK and each byte is sent as its own one-byte string. A
    // double-byte character therefore arrives as two entries.
    for (const char c : Utf8ToGbk(utf8)) characters.emplace_back(1, c);
    controller_->OnCharacters(characters);
  }
  // Reads the first text-flow column of the first page, converted back to UTF-8.
  std::string BodyText() { return GbkToUtf8(Page().text_flow().front()->GetText()); }

  testing::ScriptedUi ui_;
  CVexaData doc_;
  FixedFontMetrics metrics_;
  FakeWindow window_;
  FakeHost host_;
  // Declared last, so it is destroyed first, before the window, host, metrics and document it
  // refers to.
  std::unique_ptr<SheetController> controller_;
};

}  // namespace vantre
