/*
 * Holds the toolbar rules: the zoom and size box items parsed from one built-in list, the shell's
 * character format record, and the table flags that gate toolbar 4. Refresh reads the record and
 * every command state from a FormatSource and returns them as one ControlStates, narrowed by the
 * caret's format and the selection queries. The event handlers change the record or call the
 * source's setters. The box handlers send the whole record, so face and size always travel
 * together.
 */
#include "shell/control_rules.h"

#include <algorithm>
#include <utility>

#include "engine/base/gbk.h"
#include "engine/text/font_size.h"
#include "shell/core/main_bars.h"

namespace vantre {

const char kBoxListText[] =
    "400%；300%；200%；100%；75%；50%；25%；10%；初号|42；小初号|36；一号|26；小一号|24；二号|22；"
    "小二号|18；三号|16；小三号|15；四号|14；小四号|12；五号|11；小五号|9；六号|8；小六号|7；七号|"
    "6；"
    "小七号|5；6；7；8；9；10；13；17；21；28；31；48；72；86；128；168；272；405；524；624；748";

namespace {

constexpr std::string_view kEntrySeparator = "；";
constexpr int kZoomEntries = 8;
constexpr int kSizeFirstEntry = 8;      // 0-based: "初号"
constexpr int kSizeEntriesLeftOut = 3;  // "524", "624" and "748" are not offered
constexpr int kZoomDefault = 100;

// "name|value" shows the name and carries the value; a plain number (or "75%") is both.
BoxItem ParseEntry(std::string_view entry) {
  BoxItem item;
  // Without a '|' the whole entry is both text and number. Digits are read up to the first
  // non-digit, so "75%" carries 75, "初号|42" shows "初号" and carries 42, and an entry with no
  // leading digit carries 0.
  const size_t bar = entry.find('|');
  item.text = std::string(entry.substr(0, bar));
  const std::string_view number = bar == std::string_view::npos ? entry : entry.substr(bar + 1);
  for (const char c : number) {
    if (c < '0' || c > '9') break;
    item.value = item.value * 10 + (c - '0');
  }
  return item;
}

std::vector<BoxItem> ListEntries() {
  std::vector<BoxItem> entries;
  std::string_view rest = kBoxListText;
  // Splits on the full-width separator. The last entry has none after it, so find gives npos and
  // the loop stops once the remainder is taken.
  while (!rest.empty()) {
    const size_t end = rest.find(kEntrySeparator);
    entries.push_back(ParseEntry(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + kEntrySeparator.size());
  }
  return entries;
}

using Q = FormatSource::Query;

// The queries that, besides the command's own state, enable the buttons of toolbars 3 and 4.
struct ButtonRule {
  int index;
  Q query;
};

constexpr ButtonRule kArrangementRules[] = {
    {11, Q::kHasTwoSelected}, {12, Q::kHasTwoSelected},  {2, Q::kHasTwoSelected},
    {3, Q::kHasTwoSelected},  {0, Q::kHasTwoSelected},   {1, Q::kHasTwoSelected},
    {13, Q::kHasTwoSelected}, {6, Q::kHasSelection},     {5, Q::kHasSelection},
    {15, Q::kCanBringToTop},  {17, Q::kCanBringToTop},   {16, Q::kCanSendToBottom},
    {18, Q::kCanMoveDown},    {8, Q::kHasThreeSelected}, {9, Q::kHasThreeSelected},
};

constexpr ButtonRule kTableRules[] = {
    {5, Q::kCanSplitTableHorizontally},
    {7, Q::kCanSplitTableVertically},
    {6, Q::kCanMergeTablesHorizontally},
    {8, Q::kCanMergeTablesVertically},
    {22, Q::kIsTableCurrent},
    {23, Q::kIsTableCurrent},
    {12, Q::kCanDeleteRow},
    {16, Q::kCanDeleteColumn},
    {10, Q::kHasSingleCell},
    {11, Q::kHasSingleCell},
    {14, Q::kHasSingleCell},
    {15, Q::kHasSingleCell},
    {3, Q::kHasSingleCell},
    {2, Q::kHasCellRange},
};

// Toolbar 4's buttons that only table mode enables.
constexpr int kTableModeButtons[] = {0, 1, 18, 19, 20, 25, 26};

constexpr int kAlignFirstButton = 15;
constexpr int kAlignButtons = 5;

}  // namespace

std::vector<BoxItem> ZoomBoxItems() {
  std::vector<BoxItem> entries = ListEntries();
  entries.resize(kZoomEntries);
  return entries;
}

std::vector<BoxItem> SizeBoxItems() {
  std::vector<BoxItem> entries = ListEntries();
  // Drops the eight zoom entries in front and the last three sizes. "初号" at full-list position 8
  // becomes position 0 here, and "小五号" at 19 becomes 11.
  return {entries.begin() + kSizeFirstEntry, entries.end() - kSizeEntriesLeftOut};
}

int FindBoxValue(const std::vector<BoxItem>& items, int value) {
  const auto it = std::find_if(items.begin(), items.end(),
                               [value](const BoxItem& i) { return i.value == value; });
  // The first match wins. Both "七号" and the plain "6" carry 6, and the named one comes first, so a
  // size of 6 selects "七号".
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

int FindFaceName(const std::vector<std::string>& names, std::string_view face) {
  const auto it = std::find(names.begin(), names.end(), face);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int ZoomBoxPosition(const std::vector<BoxItem>& items, int percent) {
  const int found = FindBoxValue(items, percent);
  // A zoom of 150 matches nothing and falls back to the item carrying 100, at position 3 of the
  // zoom items.
  return found >= 0 ? found : FindBoxValue(items, kZoomDefault);
}

std::optional<int> TypedBoxSize(const std::vector<BoxItem>& items, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // Lets a name typed without its suffix match, so "小四" finds "小四号" and answers 12.
  const std::string withHao = std::string(text) + "号";
  for (const BoxItem& item : items)
    if (item.text == text || item.text == withHao) return item.value;
  // Text that matches no item goes to ParseFontSize in GBK; its size code becomes points only when
  // it parses.
  const std::optional<int32_t> code = ParseFontSize(Utf8ToGbk(text));
  if (!code) return std::nullopt;
  return PointsOfSizeCode(*code);
}

ControlRules::ControlRules(std::vector<std::string> fontNames)
    : font_names_(std::move(fontNames)), zoom_items_(ZoomBoxItems()), size_items_(SizeBoxItems()) {
  record_.size = 9;
  record_.face = Utf8ToGbk("宋体");
}

ControlStates ControlRules::Refresh(FormatSource& source, bool readFormat) {
  // With readFormat false, the record kept from the last read or button press supplies the face,
  // the size and the toggle states below.
  if (readFormat) record_ = source.GetCharFormat();
  ControlStates states;
  const std::vector<Toolbar>& bars = Toolbars();
  for (size_t b = 0; b < bars.size(); ++b) {
    std::vector<ButtonState>& out = states.buttons[b];
    out.resize(bars[b].buttons.size());
    for (const ToolButton& button : bars[b].buttons) {
      // Separators, box places and id-0 buttons are skipped and keep the default state: disabled
      // and not pressed.
      if (button.slot != ToolSlot::Button || button.id == 0) continue;
      const CommandState state = source.State(button.id);
      out[button.index] = {state.enabled, state.checked};
    }
  }
  // Toolbar 2: pressed as the text at the caret is.
  std::vector<ButtonState>& format = states.buttons[1];
  format[9].pressed = record_.bold != 0;
  format[10].pressed = record_.italic != 0;
  format[11].pressed = record_.underline != 0;
  format[12].pressed = source.GetShading() != 0;
  format[21].pressed = source.GetFirstLineIndent() != 0;
  const int alignment = source.GetAlignment();
  // The five buttons from index 15 stand for alignments 0 to 4. Alignment 2 presses button 17
  // alone, and a value outside 0 to 4 presses none.
  for (int i = 0; i < kAlignButtons; ++i) format[kAlignFirstButton + i].pressed = i == alignment;
  const int script = source.GetScript();
  format[24].pressed = script == 1;
  format[25].pressed = script == 2;
  // Toolbar 3: the arrangement buttons want their selections.
  for (const ButtonRule& rule : kArrangementRules) {
    ButtonState& s = states.buttons[2][rule.index];
    // The query is asked only for a button whose command is enabled, and it can only disable that
    // button.
    s.enabled = s.enabled && source.Ask(rule.query);
  }
  // Toolbar 4: disabled until a click or a table button has said whether a table is current.
  std::vector<ButtonState>& table = states.buttons[3];
  // Only OnClickReleased sets table_refreshed_, so every toolbar 4 button stays disabled until a
  // click has been released in the document.
  if (!table_refreshed_) {
    for (ButtonState& s : table) s.enabled = false;
  } else {
    // The table-mode buttons also need table_mode_. After that, each rule's query narrows its
    // button as on toolbar 3.
    for (const int index : kTableModeButtons) table[index].enabled &= table_mode_;
    for (const ButtonRule& rule : kTableRules)
      table[rule.index].enabled = table[rule.index].enabled && source.Ask(rule.query);
  }
  states.fill_cells = source.Ask(Q::kCanFillCells);
  // A face or size the boxes do not hold gives -1, so the box selects nothing. A size of 9 selects
  // "小五号" at position 11.
  states.font_name = FindFaceName(font_names_, record_.face);
  states.font_size = FindBoxValue(size_items_, record_.size);
  states.zoom = ZoomBoxPosition(zoom_items_, source.GetZoom());
  return states;
}

void ControlRules::OnClickReleased(FormatSource& source) {
  table_mode_ = source.CurrentObjectKind() == 2;
  table_refreshed_ = true;
}

void ControlRules::OnFormatButton(FormatSource& source, int index) {
  switch (index) {
    case 9:
      // Bold, italic and underline toggle the record and send all of it, so the face and size it
      // holds go along too.
      record_.bold = record_.bold ? 0 : 1;
      source.SetCharFormat(record_);
      break;
    case 10:
      record_.italic = record_.italic ? 0 : 1;
      source.SetCharFormat(record_);
      break;
    case 11:
      record_.underline = record_.underline ? 0 : 1;
      source.SetCharFormat(record_);
      break;
    // Shading and first-line indent are read back from the source and inverted, not taken from the
    // record.
    case 12: source.SetShading(source.GetShading() ? 0 : 1); break;
    case 13: source.ChooseTextColour(); break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19: source.SetAlignment(index - kAlignFirstButton); break;
    case 21: source.SetFirstLineIndent(source.GetFirstLineIndent() ? 0 : 1); break;
    case 22: source.GrowFont(); break;
    case 23: source.ShrinkFont(); break;
    // The two script buttons share one value. Button 24 sets 1 or back to 0, and button 25 sets 2
    // or 0, so pressing 24 while 2 is set switches straight to 1.
    case 24: source.SetScript(source.GetScript() == 1 ? 0 : 1); break;
    case 25: source.SetScript(source.GetScript() == 2 ? 0 : 2); break;
    case 27: source.LockSelection(); break;
    default: break;
  }
}

void ControlRules::OnFontSizeChosen(FormatSource& source, int sizePosition, int facePosition) {
  // A position outside the items, such as -1 from an empty box, leaves that field of the record as
  // it was; the record is sent either way.
  if (sizePosition >= 0 && sizePosition < static_cast<int>(size_items_.size()))
    record_.size = size_items_[sizePosition].value;
  if (facePosition >= 0 && facePosition < static_cast<int>(font_names_.size()))
    record_.face = font_names_[facePosition];
  source.SetCharFormat(record_);
}

void ControlRules::OnFontNameChosen(FormatSource& source, int facePosition, int sizePosition) {
  OnFontSizeChosen(source, sizePosition, facePosition);
}

bool ControlRules::OnFontSizeTyped(FormatSource& source, std::string_view text, int facePosition) {
  const std::optional<int> size = TypedBoxSize(size_items_, text);
  // When the text names no size, the record is left as it was and nothing is sent.
  if (!size) return false;
  record_.size = *size;
  if (facePosition >= 0 && facePosition < static_cast<int>(font_names_.size()))
    record_.face = font_names_[facePosition];
  source.SetCharFormat(record_);
  return true;
}

void ControlRules::OnZoomChosen(FormatSource& source, int position) {
  if (position >= 0 && position < static_cast<int>(zoom_items_.size()))
    source.SetZoom(zoom_items_[position].value);
}

}  // namespace vantre
