// Switched-on buttons on a sheet: a press inside the outline holds the button down and tells the
// control; the release runs its instructions; a press beside the outline does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/buttons/button.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

class ButtonPressTest : public SheetControllerTest {
 protected:
  // A 200 x 100 button with its top-left at `at`.
  TButton* AddButton(int32_t shape, int32_t lock, const char* instruction, CPoint at = {100, 100}) {
    auto made = std::make_unique<TButton>(CRect{at.x, at.y, at.x + 200, at.y + 100});
    made->set_shape(shape);
    made->SetInstruction(nullptr, instruction);
    made->SetObjectName("OK");
    auto* button = static_cast<TButton*>(Page().AddObject(controller_.get(), std::move(made)));
    button->SetLock(lock);
    return button;
  }
  bool Sent(int id) const {
    return std::find(host_.sent.begin(), host_.sent.end(), id) != host_.sent.end();
  }
  bool PressEventRaised() const {
    return std::any_of(host_.events.begin(), host_.events.end(),
                       [](const auto& e) { return e.first == kEventButtonPressed; });
  }
  void Click(CPoint down, CPoint up) {
    controller_->OnLButtonDown(kMouseLeftButton, At(down));
    controller_->OnLButtonUp(0, At(up));
  }
};

TEST_F(ButtonPressTest, ReleaseRunsTheInstructionsOnlyAfterAPressInsideTheOutline) {
  // Points relative to the button's top-left corner.
  struct Case {
    int32_t shape;
    int32_t lock;
    CPoint down, up;
    bool runs;
  } cases[] = {
      {kButtonDiamond, 1, {100, 50}, {100, 50}, true},
      {kButtonDiamond, 1, {100, 50}, {900, 900}, true},  // the press decides, not the release
      {kButtonDiamond, 1, {5, 5}, {100, 50}, false},     // the diamond's corner area
      {kButtonEllipse, 1, {3, 97}, {3, 97}, false},
      {kButtonTriangleUp, 1, {10, 10}, {10, 10}, false},
      {kButtonRectangle, 1, {5, 5}, {5, 5}, true},
      {kButtonRectangle, 0, {100, 50}, {100, 50}, false},  // switched off: a text box
  };
  int32_t top = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " lock " << c.lock);
    host_.sent.clear();
    host_.events.clear();
    const CPoint at{100, top};
    top += 150;
    TButton* button = AddButton(c.shape, c.lock, "Save();;PageSetup();", at);
    Click({at.x + c.down.x, at.y + c.down.y}, {at.x + c.up.x, at.y + c.up.y});
    EXPECT_EQ(Sent(cmd::kFileSave), c.runs);
    EXPECT_EQ(Sent(cmd::kPageSetup), c.runs);
    EXPECT_EQ(PressEventRaised(), c.runs);
    EXPECT_FALSE(button->pressed());
    EXPECT_FALSE(controller_->mouse_captured());
    // After running, the closing ";" has left the stored list.
    EXPECT_EQ(button->GetInstruction(), c.runs ? "Save();;PageSetup()" : "Save();;PageSetup();");
  }
}

TEST_F(ButtonPressTest, TheButtonIsDownWhileHeldAndWorksWhenTheTextToolIsCurrent) {
  TButton* button = AddButton(kButtonRectangle, 1, "GotoPage(9)");
  controller_->ActivateTextTool();
  controller_->OnLButtonDown(kMouseLeftButton, At({200, 150}));
  EXPECT_TRUE(button->pressed());
  EXPECT_TRUE(controller_->mouse_captured());
  EXPECT_TRUE(PressEventRaised());
  controller_->OnLButtonUp(0, At({200, 150}));
  EXPECT_FALSE(button->pressed());
  // The sheet has one page: the instruction says so instead of going anywhere.
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(GbkToUtf8(ui_.messages.back()), "指定页不存在!");
}

TEST_F(ButtonPressTest, FormFillingProtectionStillLetsButtonsWork) {
  AddButton(kButtonRectangle, 1, "Print()");
  doc_.ProtectMode = 2;
  Click({200, 150}, {200, 150});
  EXPECT_TRUE(Sent(cmd::kPrint));
}

}  // namespace
}  // namespace vantre
