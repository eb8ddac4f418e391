// What keeps the toolbars, the three boxes and the ticked items in step with the document: after a
// click in it, after a key, after every command from a menu, a button or a box, and when a document
// opens. The rules read the component through FormatSource (the control itself in the editor, a
// fake in tests) and give every button's state at once; the main window only shows them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/component_interface.h"
#include "engine/view_core/command_target.h"

namespace vantre {

// The component as the toolbars see it: command states through its routing, the format of the
// text at the caret, the selection queries and the format setters.
class FormatSource {
 public:
  virtual ~FormatSource() = default;
  // The state of `id` where it is carried out (the editor's own commands included).
  virtual CommandState State(int id) = 0;
  virtual CharFormatRecord GetCharFormat() = 0;
  virtual void SetCharFormat(const CharFormatRecord& record) = 0;
  virtual int GetShading() = 0;
  virtual void SetShading(int flag) = 0;
  virtual int GetAlignment() = 0;
  virtual void SetAlignment(int alignment) = 0;
  virtual int GetFirstLineIndent() = 0;
  virtual void SetFirstLineIndent(int flag) = 0;
  virtual int GetScript() = 0;
  virtual void SetScript(int script) = 0;
  virtual void ChooseTextColour() = 0;
  virtual void GrowFont() = 0;
  virtual void ShrinkFont() = 0;
  virtual void LockSelection() = 0;
  virtual int GetZoom() = 0;
  virtual void SetZoom(int percent) = 0;
  // 0 none, 1 text frame, 2 table, 3 picture, 4 seal.
  virtual int CurrentObjectKind() = 0;
  // The selection queries of the arrangement and table buttons, by their names.
  enum Query {
    kHasSelection,
    kHasTwoSelected,
    kHasThreeSelected,
    kCanBringToTop,
    kCanSendToBottom,
    kCanMoveDown,
    kIsTableCurrent,
    kHasSingleCell,
    kHasCellRange,
    kCanDeleteRow,
    kCanDeleteColumn,
    kCanSplitTableHorizontally,
    kCanSplitTableVertically,
    kCanMergeTablesHorizontally,
    kCanMergeTablesVertically,
    kCanFillCells,
  };
  virtual bool Ask(Query query) = 0;
};

// A box item: the text shown and the value it carries.
struct BoxItem {
  std::string text;  // UTF-8
  int value = 0;
};

// The built-in list the zoom and size boxes are made from, entries separated by "；".
extern const char kBoxListText[];
// The zoom box: its first eight entries ("400%" … "10%").
std::vector<BoxItem> ZoomBoxItems();
// The size box: the named sizes "初号" … "小七号", then "6" … "405".
std::vector<BoxItem> SizeBoxItems();
// The position of the first item carrying exactly `value`; -1 when none does (a size of 4 is not
// "10", nor 51 "小二号").
int FindBoxValue(const std::vector<BoxItem>& items, int value);
// The position of the face named exactly `face` (GBK) among `names` (GBK); -1 when none.
int FindFaceName(const std::vector<std::string>& names, std::string_view face);
// The zoom box position for `percent`: "100%" for 100 and for a zoom the box does not hold.
int ZoomBoxPosition(const std::vector<BoxItem>& items, int percent);
// The size a text typed into the size box (UTF-8) stands for, in the points the box's items carry:
// an item's text, with or without its "号", or a size ParseFontSize reads. Nothing otherwise.
std::optional<int> TypedBoxSize(const std::vector<BoxItem>& items, std::string_view text);

// One button as shown.
struct ButtonState {
  bool enabled = false;
  bool pressed = false;
};

// Everything the toolbars, the boxes and the ticked items show.
struct ControlStates {
  std::array<std::vector<ButtonState>, 4> buttons;  // by toolbar, by button index
  int font_name = -1;                               // box positions; -1 selects nothing
  int font_size = -1;
  int zoom = -1;
  bool fill_cells = false;  // "填充表元(&A)"
};

class ControlRules {
 public:
  // `fontNames` are the font-name box's items (GBK), in its order.
  explicit ControlRules(std::vector<std::string> fontNames);

  const std::vector<std::string>& font_names() const { return font_names_; }
  const std::vector<BoxItem>& zoom_items() const { return zoom_items_; }
  const std::vector<BoxItem>& size_items() const { return size_items_; }
  // The shell's character format record: size 9, "宋体" until the first refresh.
  const CharFormatRecord& record() const { return record_; }
  bool table_mode() const { return table_mode_; }

  // Reads the format at the caret into the record and answers every state. `readFormat` false
  // keeps the record (the state of the buttons only).
  ControlStates Refresh(FormatSource& source, bool readFormat = true);
  // A click was released in the document: table mode follows whether a table is current.
  void OnClickReleased(FormatSource& source);

  // The format buttons of toolbar 2, by index: the record's toggles, shading, colour, alignment,
  // first-line indent, size steps, scripts and the lock.
  void OnFormatButton(FormatSource& source, int index);
  // A table button was used: table mode is on until the next click says otherwise.
  void OnTableButton() { table_mode_ = true; }
  // Box choices: the size and face shown in the boxes go to the selection together.
  void OnFontSizeChosen(FormatSource& source, int sizePosition, int facePosition);
  void OnFontNameChosen(FormatSource& source, int facePosition, int sizePosition);
  // A size typed into the size box (UTF-8) and entered: sent with the face the name box shows, as
  // a chosen item would be. False, sending nothing, when the text names no size, a fraction of a
  // point included (sizes are stored in whole points).
  bool OnFontSizeTyped(FormatSource& source, std::string_view text, int facePosition);
  void OnZoomChosen(FormatSource& source, int position);

 private:
  std::vector<std::string> font_names_;
  std::vector<BoxItem> zoom_items_;
  std::vector<BoxItem> size_items_;
  CharFormatRecord record_;
  bool table_mode_ = false;
  bool table_refreshed_ = false;  // toolbar 4 stays disabled until a click or a table button
};

}  // namespace vantre
