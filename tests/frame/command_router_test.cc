/*
 * Tests CommandRouter, which offers each command id to the view first and then to the frame. The
 * target that claims an id supplies its state, and a disabled state stops the command without
 * falling through. The tests also check the frame's accelerator keys for duplicates and fixed
 * bindings, and check that the frame's command table holds exactly the listed ids and menu
 * captions. TableTarget stands in for both view and frame: it claims the ids in its map, answers
 * with their states, and records what it ran.
 */
#include "engine/frame/command_router.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// A target that handles the ids it was given, in the states it was given, and records what ran.
class TableTarget : public CommandTarget {
 public:
  explicit TableTarget(std::map<int, CommandState> table) : table_(std::move(table)) {}
  bool HandlesCommand(int id) const override { return table_.count(id) > 0; }
  // at throws for an id not in the map.
  CommandState UpdateCommand(int id) override { return table_.at(id); }
  void ExecuteCommand(int id) override { ran.push_back(id); }
  std::vector<int> ran;

 private:
  std::map<int, CommandState> table_;
};

constexpr int kBoth = 100, kViewOnly = 101, kFrameOnly = 102, kViewDisabled = 103, kNobody = 104;

struct RouterCase {
  const char* what;
  int id;
  bool sent;
  std::vector<int> view_ran;
  std::vector<int> frame_ran;
};

TEST(CommandRouter, OffersTheViewFirstThenTheFrameAndDropsDisabledCommands) {
  const RouterCase cases[] = {
      {"the view wins over the frame", kBoth, true, {kBoth}, {}},
      {"the view alone", kViewOnly, true, {kViewOnly}, {}},
      {"the frame when the view passes", kFrameOnly, true, {}, {kFrameOnly}},
      // The frame would carry it out, but the view claims it and says disabled: it is dropped.
      {"disabled in the view", kViewDisabled, false, {}, {}},
      {"nobody", kNobody, false, {}, {}},
  };
  for (const RouterCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The view marks kViewDisabled disabled, while the frame would run it. Both targets are
    // rebuilt for each case so ran starts empty.
    TableTarget view({{kBoth, {}}, {kViewOnly, {}}, {kViewDisabled, {.enabled = false}}});
    TableTarget frame({{kBoth, {}}, {kFrameOnly, {}}, {kViewDisabled, {}}});
    CommandRouter router;
    router.set_view(&view);
    router.set_frame(&frame);
    EXPECT_EQ(router.Send(c.id), c.sent);
    EXPECT_EQ(view.ran, c.view_ran);
    EXPECT_EQ(frame.ran, c.frame_ran);
  }
}

TEST(CommandRouter, UpdateStatesComeFromTheTargetThatWouldRunTheCommand) {
  TableTarget view({{kBoth, {.enabled = true, .checked = true}}});
  TableTarget frame({{kBoth, {.enabled = false}}, {kFrameOnly, {.enabled = false}}});
  CommandRouter router;
  router.set_frame(&frame);
  // With no view set, the frame alone answers, and here it reports disabled.
  EXPECT_FALSE(router.Update(kBoth).enabled);  // no view yet: the frame answers
  router.set_view(&view);
  EXPECT_TRUE(router.Update(kBoth).enabled);
  EXPECT_TRUE(router.Update(kBoth).checked);
  EXPECT_FALSE(router.Update(kFrameOnly).enabled);
  // Send checks the state first, so a disabled command never reaches ExecuteCommand.
  EXPECT_FALSE(router.Send(kFrameOnly));
  EXPECT_TRUE(frame.ran.empty());
  // An id no target claims comes back disabled.
  EXPECT_FALSE(router.Update(kNobody).enabled);
}

TEST(FrameAccelerators, KeysAreUniqueAndSendTheirCommands) {
  std::set<std::string> keys;
  std::map<std::string, int> byKey;
  for (const Accelerator& a : FrameAccelerators()) {
    // insert reports false for a key already seen, which flags a duplicate binding.
    EXPECT_TRUE(keys.insert(std::string(a.keys)).second) << a.keys << " appears twice";
    byKey[std::string(a.keys)] = a.id;
  }
  // Print is bound twice, to F9 and Ctrl+P, so ids need not be unique even though keys must be.
  const std::pair<const char*, int> expected[] = {
      {"F5", cmd::kPreviousSheet},
      {"F6", cmd::kNextSheet},
      {"F8", cmd::kPrintPreview},
      {"F9", cmd::kPrint},
      {"Ctrl+P", cmd::kPrint},
      {"Shift+Del", cmd::kEditCut},
      {"Ctrl+Ins", cmd::kEditCopy},
      {"Shift+Ins", cmd::kEditPaste},
      {"Alt+Backspace", cmd::kEditUndo},
      {"Ctrl+J", 2951},
      {"Alt+T", 2902},
      {"Alt+B", 2903},
      {"Ctrl+[", 41715},
      {"Ctrl+]", 41716},
      {"Ctrl+=", 2932},
      {"Ctrl+-", 2933},
      {"Alt+=", 2935},
      {"Alt+-", 2936},
      {"Shift+Tab", 2965},
      {"Alt+PgDown", 2969},
      {"Ctrl+Return", 2993},
      {"Ctrl+O", 33350},
      {"Ins", 59140},
  };
  for (const auto& [key, id] : expected) {
    ASSERT_TRUE(byKey.count(key)) << key;
    EXPECT_EQ(byKey[key], id) << key;
  }
}

TEST(FrameCommands, CarryTheirMenuTexts) {
  std::map<int, std::string> captions;
  for (const FrameCommand& c : FrameCommands()) {
    // Ids must be unique, so each maps to one caption.
    EXPECT_TRUE(captions.emplace(c.id, std::string(c.caption)).second) << c.id << " appears twice";
  }
  const std::pair<int, const char*> expected[] = {
      {2848, "水平标尺(&H)"},
      {2849, "垂直标尺(&V)"},
      {33282, "刻度尺(&A)"},
      {33283, "行列标识(&B)"},
      {33284, "显示表头(&C)"},
      {33357, "在最后插入工作表(&L)"},
      {33163, "在前插入工作表(&B)"},
      {33164, "在后插入工作表(&A)"},
      {33227, "复制工作表(&C)"},
      {33228, "在最后粘贴工作表(&L)"},
      {33229, "在前粘贴工作表(&B)"},
      {33230, "在后粘贴工作表(&A)"},
      {2945, "删除工作表(&D)"},
      {2946, "重命名(&R)"},
      {33345, ""},
      {33346, ""},
      {57600, "新建(&N)..."},
      {57601, "打开(&O)..."},
      {57603, "保存(&S)"},
      {57604, "另存为(&A)..."},
      {57606, "设置打印机(&R)..."},
      {57607, "打印(&P)..."},
      {57609, "打印预览(&V)"},
      {33131, "输出页面位图(&B)"},
      {33186, "设置文件密码(&W)..."},
      {41714, "文件信息(&I)..."},
      {33078, "保护文档(&M)..."},
  };
  for (const auto& [id, caption] : expected) {
    ASSERT_TRUE(captions.count(id)) << id;
    EXPECT_EQ(captions[id], caption) << id;
  }
  // The count check makes the table exactly these commands, with none extra.
  EXPECT_EQ(captions.size(), std::size(expected));
}

}  // namespace
}  // namespace vantre
