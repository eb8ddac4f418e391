// The rules that keep the toolbars and boxes in step, over a fake component: the box lookups, the
// buttons' states from command states and selection queries, and what the format buttons and boxes
// send.
#include "shell/control_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

class FakeSource : public FormatSource {
 public:
  CommandState State(int id) override {
    return {enabled.count(id) > 0 || all_enabled, checked.count(id) > 0};
  }
  CharFormatRecord GetCharFormat() override { return format; }
  void SetCharFormat(const CharFormatRecord& record) override { sent.push_back(record); }
  int GetShading() override { return shading; }
  void SetShading(int flag) override { shading = flag; }
  int GetAlignment() override { return alignment; }
  void SetAlignment(int a) override { alignment = a; }
  int GetFirstLineIndent() override { return indent; }
  void SetFirstLineIndent(int flag) override { indent = flag; }
  int GetScript() override { return script; }
  void SetScript(int s) override { script = s; }
  void ChooseTextColour() override { ++colour_dialogs; }
  void GrowFont() override { ++grown; }
  void ShrinkFont() override { ++shrunk; }
  void LockSelection() override { ++locked; }
  int GetZoom() override { return zoom; }
  void SetZoom(int percent) override { zoom = percent; }
  int CurrentObjectKind() override { return kind; }
  bool Ask(Query query) override { return answers.count(query) > 0; }

  bool all_enabled = true;
  std::set<int> enabled, checked;
  std::set<Query> answers;
  CharFormatRecord format{0, 0, 0, 0, 0, 11, Utf8ToGbk("宋体")};
  std::vector<CharFormatRecord> sent;
  int shading = 0, alignment = 0, indent = 0, script = 0, zoom = 100, kind = 0;
  int colour_dialogs = 0, grown = 0, shrunk = 0, locked = 0;
};

std::vector<std::string> Fonts() {
  return {Utf8ToGbk("宋体-繁"), Utf8ToGbk("宋体"), Utf8ToGbk("黑体"), "Liberation Serif"};
}

TEST(BoxListsTest, ZoomAndSizeBoxesFromTheBuiltInList) {
  const std::vector<BoxItem> zoom = ZoomBoxItems();
  ASSERT_EQ(zoom.size(), 8u);
  EXPECT_EQ(zoom[0].text, "400%");
  EXPECT_EQ(zoom[0].value, 400);
  EXPECT_EQ(zoom[7].value, 10);
  const std::vector<BoxItem> size = SizeBoxItems();
  ASSERT_EQ(size.size(), 33u);  // sixteen named sizes, "6" to "405"
  EXPECT_EQ(size.front().text, "初号");
  EXPECT_EQ(size.front().value, 42);
  EXPECT_EQ(size[15].text, "小七号");
  EXPECT_EQ(size[15].value, 5);
  EXPECT_EQ(size.back().text, "405");
}

// Exact matches only: the first item carrying the value wins, a value no item carries selects
// nothing (4 is not "10", 51 not "小二号", 10.5 points not "10").
TEST(BoxListsTest, LookupsSelectByExactMatch) {
  const std::vector<BoxItem> size = SizeBoxItems();
  struct Case {
    int value;
    const char* text;  // null: no item
  } cases[] = {{6, "七号"},    {5, "小七号"}, {12, "小四号"}, {42, "初号"},
               {13, "13"},     {405, "405"},  {4, nullptr},   {51, nullptr},
               {524, nullptr}, {0, nullptr},  {1, nullptr},   {-9, nullptr}};
  for (const Case& c : cases) {
    const int at = FindBoxValue(size, c.value);
    if (c.text) {
      ASSERT_GE(at, 0) << c.value;
      EXPECT_EQ(size[at].text, c.text) << c.value;
    } else {
      EXPECT_EQ(at, -1) << c.value;
    }
  }
  const std::vector<BoxItem> zoom = ZoomBoxItems();
  for (const auto& [percent, position] :
       std::map<int, int>{{100, 3}, {120, 3}, {75, 4}, {10, 7}, {400, 0}, {1, 3}, {0, 3}}) {
    EXPECT_EQ(ZoomBoxPosition(zoom, percent), position) << percent;
  }
  EXPECT_EQ(FindFaceName(Fonts(), Utf8ToGbk("宋体")), 1);
  EXPECT_EQ(FindFaceName(Fonts(), Utf8ToGbk("宋")), -1);
  EXPECT_EQ(FindFaceName(Fonts(), ""), -1);
}

TEST(ControlRulesTest, RecordStartsAsTheShellsAndFollowsTheCaret) {
  ControlRules rules(Fonts());
  EXPECT_EQ(rules.record().size, 9);
  EXPECT_EQ(rules.record().face, Utf8ToGbk("宋体"));
  FakeSource source;
  source.format = {0, 1, 0, 0, 1, 6, Utf8ToGbk("黑体")};
  source.alignment = 2;
  source.shading = 1;
  source.zoom = 120;
  const ControlStates s = rules.Refresh(source);
  EXPECT_EQ(s.font_name, 2);
  EXPECT_EQ(s.font_size, 14);  // "七号", not the plain "6"
  EXPECT_EQ(s.zoom, 3);        // 120% is not in the box: "100%"
  const std::vector<ButtonState>& format = s.buttons[1];
  EXPECT_TRUE(format[9].pressed);
  EXPECT_FALSE(format[10].pressed);
  EXPECT_TRUE(format[11].pressed);
  EXPECT_TRUE(format[12].pressed);
  for (int i = 15; i <= 19; ++i) EXPECT_EQ(format[i].pressed, i == 17) << i;
  source.alignment = 7;  // no button for it
  source.format.size = 10;
  source.format.face = Utf8ToGbk("楷体");  // not among the fonts
  const ControlStates t = rules.Refresh(source);
  for (int i = 15; i <= 19; ++i) EXPECT_FALSE(t.buttons[1][i].pressed) << i;
  EXPECT_EQ(t.font_size, FindBoxValue(rules.size_items(), 10));
  EXPECT_EQ(t.font_name, -1);
}

// A button is enabled only when its command is (a command nobody registered is disabled) and,
// on toolbars 3 and 4, when its selection query holds.
TEST(ControlRulesTest, ButtonsNeedTheirCommandAndTheirSelection) {
  ControlRules rules(Fonts());
  FakeSource source;
  source.all_enabled = false;
  source.enabled = {cmd::kEditCopy,  cmd::kObjectAlignLeft, cmd::kBringToTop,
                    cmd::kDrawTable, cmd::kMergeCells,      cmd::kEqualRowHeights};
  ControlStates s = rules.Refresh(source);
  EXPECT_TRUE(s.buttons[0][11].enabled);   // copy
  EXPECT_FALSE(s.buttons[0][12].enabled);  // paste: not registered
  EXPECT_FALSE(s.buttons[2][0].enabled);   // align left: fewer than two selected
  EXPECT_FALSE(s.buttons[2][15].enabled);  // to the top: cannot
  source.answers = {FormatSource::kHasTwoSelected, FormatSource::kCanBringToTop,
                    FormatSource::kHasSelection};
  s = rules.Refresh(source);
  EXPECT_TRUE(s.buttons[2][0].enabled);
  EXPECT_TRUE(s.buttons[2][15].enabled);
  EXPECT_FALSE(s.buttons[2][17].enabled);  // up one layer: its command is not registered
  EXPECT_FALSE(s.buttons[2][1].enabled);   // align right: not registered, though two are selected

  // Toolbar 4 stays disabled until a click tells table mode.
  source.answers = {FormatSource::kHasCellRange, FormatSource::kIsTableCurrent};
  s = rules.Refresh(source);
  for (const ButtonState& b : s.buttons[3]) EXPECT_FALSE(b.enabled);
  source.kind = 2;
  rules.OnClickReleased(source);
  s = rules.Refresh(source);
  EXPECT_TRUE(s.buttons[3][0].enabled);   // draw table: table mode
  EXPECT_TRUE(s.buttons[3][2].enabled);   // merge cells: a range
  EXPECT_TRUE(s.buttons[3][22].enabled);  // equal heights: a table is current
  EXPECT_FALSE(s.buttons[3][1].enabled);  // erase lines: not registered
  source.kind = 0;
  source.answers.clear();
  rules.OnClickReleased(source);
  s = rules.Refresh(source);
  EXPECT_FALSE(s.buttons[3][0].enabled);
  EXPECT_FALSE(s.buttons[3][2].enabled);
  rules.OnTableButton();
  EXPECT_TRUE(rules.Refresh(source).buttons[3][0].enabled);
}

// Bold, italic and underline flip the shell's record and send all of it; the other buttons call
// their setter with the value the toggle gives.
TEST(ControlRulesTest, FormatButtonsSendWhatTheirToggleGives) {
  ControlRules rules(Fonts());
  FakeSource source;
  source.format = {0, 0, 1, 0, 0, 12, Utf8ToGbk("黑体")};
  rules.Refresh(source);
  source.format.size = 30;  // changed in the document since: the record is what the shell sent
  rules.OnFormatButton(source, 9);
  ASSERT_EQ(source.sent.size(), 1u);
  EXPECT_EQ(source.sent[0].bold, 1);
  EXPECT_EQ(source.sent[0].italic, 1);
  EXPECT_EQ(source.sent[0].size, 12);
  EXPECT_EQ(source.sent[0].face, Utf8ToGbk("黑体"));
  rules.OnFormatButton(source, 9);
  EXPECT_EQ(source.sent[1].bold, 0);
  rules.OnFormatButton(source, 11);
  EXPECT_EQ(source.sent[2].underline, 1);

  struct Case {
    int button;
    int before;
    int after;
    int FakeSource::*field;
  } cases[] = {
      {12, 0, 1, &FakeSource::shading},   {12, 1, 0, &FakeSource::shading},
      {16, 0, 1, &FakeSource::alignment}, {19, 2, 4, &FakeSource::alignment},
      {21, 0, 1, &FakeSource::indent},    {21, 1, 0, &FakeSource::indent},
      {24, 0, 1, &FakeSource::script},    {24, 1, 0, &FakeSource::script},
      {24, 2, 1, &FakeSource::script},    {25, 0, 2, &FakeSource::script},
      {25, 2, 0, &FakeSource::script},    {25, 1, 2, &FakeSource::script},
  };
  for (const Case& c : cases) {
    source.*c.field = c.before;
    rules.OnFormatButton(source, c.button);
    EXPECT_EQ(source.*c.field, c.after) << c.button << " from " << c.before;
  }
  rules.OnFormatButton(source, 13);
  rules.OnFormatButton(source, 22);
  rules.OnFormatButton(source, 23);
  rules.OnFormatButton(source, 27);
  EXPECT_EQ(source.colour_dialogs, 1);
  EXPECT_EQ(source.grown, 1);
  EXPECT_EQ(source.shrunk, 1);
  EXPECT_EQ(source.locked, 1);
}

// Choosing a face sends the size the size box shows, not the size of the selection; choosing a
// size sends the face the name box shows.
TEST(ControlRulesTest, BoxesSendWhatTheyShow) {
  ControlRules rules(Fonts());
  FakeSource source;
  source.format = {0, 0, 0, 0, 0, 30, Utf8ToGbk("宋体")};
  rules.Refresh(source);
  const int xiaosi = FindBoxValue(rules.size_items(), 12);
  rules.OnFontNameChosen(source, 2, xiaosi);
  ASSERT_EQ(source.sent.size(), 1u);
  EXPECT_EQ(source.sent[0].face, Utf8ToGbk("黑体"));
  EXPECT_EQ(source.sent[0].size, 12);
  rules.OnFontSizeChosen(source, 0, 3);
  EXPECT_EQ(source.sent[1].size, 42);
  EXPECT_EQ(source.sent[1].face, "Liberation Serif");
  // A box without a selection keeps the record's value.
  rules.OnFontSizeChosen(source, 1, -1);
  EXPECT_EQ(source.sent[2].face, "Liberation Serif");
  rules.OnZoomChosen(source, 5);
  EXPECT_EQ(source.zoom, 50);
  rules.OnZoomChosen(source, 99);
  EXPECT_EQ(source.zoom, 50);
}

// A typed size is what the list calls it, whole points, or nothing: 10.5 points cannot be stored.
TEST(ControlRulesTest, TypedSizes) {
  const std::vector<BoxItem> items = SizeBoxItems();
  const struct {
    const char* typed;
    std::optional<int> points;
  } cases[] = {
      {"小四号", 12},
      {"小四", 12},
      {"小三", 15},
      {" 初号 ", 42},
      {"12", 12},
      {"30", 30},
      {"12.0", 12},
      {"10.5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"12pt", std::nullopt},
      {"-3", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedBoxSize(items, c.typed), c.points) << c.typed;

  ControlRules rules(Fonts());
  FakeSource source;
  source.format = {0, 1, 0, 0, 0, 30, Utf8ToGbk("宋体")};
  rules.Refresh(source);
  EXPECT_FALSE(rules.OnFontSizeTyped(source, "10.5", 2));
  EXPECT_TRUE(source.sent.empty());
  ASSERT_TRUE(rules.OnFontSizeTyped(source, "25", 2));
  ASSERT_EQ(source.sent.size(), 1u);
  EXPECT_EQ(source.sent[0].size, 25);
  EXPECT_EQ(source.sent[0].bold, 1);
  EXPECT_EQ(source.sent[0].face, Utf8ToGbk("黑体"));
}

}  // namespace
}  // namespace vantre
