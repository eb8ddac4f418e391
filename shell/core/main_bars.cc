/*
 * Builds the menu bar and the toolbars once, as constant data, and hands out references to them.
 * BuildMenuBar nests MenuBarEntry values, made by the short helpers I, S and P, into nine
 * TopMenus. BuildToolbars uses Bar to fill each Toolbar to a fixed number of places, so a button's
 * index is also its position in the vector. MenuBar and Toolbars keep the built vectors in
 * function-local statics, so the pointers that MenuBarItems and ToolbarButton return stay valid
 * until the process exits. An item stores no text: Text looks up its caption by command id and
 * variant each time it is called.
 */
#include "shell/core/main_bars.h"

#include <utility>

#include "engine/view_core/command_captions.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

using K = MenuBarEntry::Kind;

// An item sets only its kind, command id and caption variant. Title and children stay empty
// because Text reads an item's words from the caption table.
MenuBarEntry I(int id, int variant = 0) { return {K::Item, id, variant, {}, {}}; }
// A separator carries no command (id 0). Collect drops it because its kind is neither Item nor
// Popup.
MenuBarEntry S() { return {K::Separator, 0, 0, {}, {}}; }
// A popup owns its child entries by value and takes them by move, so the menu is a tree of nested
// vectors. Its id stays 0, and Text answers with the title.
MenuBarEntry P(std::string_view title, std::vector<MenuBarEntry> items) {
  return {K::Popup, 0, 0, title, std::move(items)};
}

std::vector<TopMenu> BuildMenuBar() {
  using namespace cmd;
  // The zoom popup is built first because its first items come from a range of ids rather than a
  // fixed list.
  std::vector<MenuBarEntry> zoom;
  // The range is inclusive at both ends: every id from kAppZoomFirst through kAppZoomLast becomes
  // one item, in ascending order, before the first separator.
  for (int id = kAppZoomFirst; id <= kAppZoomLast; ++id) zoom.push_back(I(id));
  zoom.push_back(S());
  zoom.push_back(I(kAppZoomIn));
  zoom.push_back(I(kAppZoomOut));
  zoom.push_back(S());
  zoom.push_back(I(kOnePage));
  zoom.push_back(I(kTwoPages));
  // Nine top menus, in display order; the order inside each initializer list is the order on
  // screen. The table menu lists kInsertTable with variant 1, so one command shows up in two menus
  // with different captions, picked by MenuBarCaption(id, variant).
  return {
      {" 文件(&F) ",
       {I(kAppNew),
        I(kAppOpen),
        I(kAppSave),
        I(kAppSaveAs),
        S(),
        P("导入", {I(kAppImportDevice)}),
        I(kAppExportTemplate),
        I(kAppSaveAsText),
        I(kAppSaveToFtp),
        I(kAppExportPageImage),
        I(kAppSendMail),
        S(),
        I(kPageSetup),
        I(kFilePassword),
        S(),
        I(kPrintPreview),
        I(kPrint),
        I(kPrintSetup),
        S(),
        I(kFileInfo),
        S(),
        I(kAppExit)}},
      {" 编辑(&E) ",
       {I(kEditUndo), I(kEditRedo), S(), I(kEditCut), I(kEditCopy), I(kEditPaste), I(kEditDelete),
        I(kEditSelectAll), S(), I(kEditFind), I(kEditReplace)}},
      {" 视图(&V) ",
       {P("工具栏", {I(kAppToolbar1), I(kAppToolbar2), I(kAppToolbar3), I(kAppToolbar4)}), S(),
        I(kHorizontalRuler), I(kVerticalRuler),
        P("标尺刻度(&K)", {I(kRulerScale), I(kRulerRowColumnLabels), I(kRulerTableHeader)}), S(),
        P("显示比例(&Z)", std::move(zoom)), S(), I(kAppFullScreen), I(kAppRefreshScreen)}},
      {" 插入(&I) ",
       {P("页(&A)", {I(kInsertPageAfter), I(kDeletePage)}),
        P("工作表(&W)", {I(kInsertSheetAtEnd), I(kInsertSheetBefore), I(kInsertSheetAfter), S(),
                         I(kCopySheet), I(kPasteSheetAtEnd), I(kPasteSheetBefore),
                         I(kPasteSheetAfter), S(), I(kDeleteSheet), I(kRenameSheet)}),
        S(),
        I(kInsertChart),
        I(kInsertCellComment),
        S(),
        I(kFooter),
        I(kHeader),
        I(kPageNumber),
        S(),
        I(kAppInsertSymbol),
        I(kInsertDateTime),
        S(),
        P("图形(&G)", {I(kInsertLine), I(kInsertPolygon), I(kInsertCurve), I(kInsertCircle),
                       I(kInsertRectangle), I(kInsertRoundedRectangle), I(kInsertEllipse),
                       I(kInsertRegularPolygon), I(kInsertCrossPolygon), I(kInsertFourPointedStar),
                       I(kInsertFivePointedStar), I(kInsertCylinder), I(kInsertCube),
                       I(kInsertPyramid), I(kInsertCone), I(kInsertTextCircle)}),
        I(kInsertPolyline),
        I(kInsertTextBox),
        I(kInsertTable),
        I(kInsertRotatedText),
        P("印章(&L)", {I(kInsertCircularSeal), I(kInsertSquareSeal)}),
        I(kInsertPicture),
        I(kInsertButton),
        I(kInsertWatermark),
        I(kInsertEmbeddedObject)}},
      {" 格式(&O) ",
       {I(kFontDialog), I(kParagraphDialog), S(), I(kAppDeleteTrailingPages), I(kAppPageBackground),
        S(), I(kGroup), I(kUngroup),
        P("对齐(&A)", {I(kObjectAlignLeft), I(kCenterHorizontally), I(kObjectAlignRight), S(),
                       I(kObjectAlignTop), I(kCenterVertically), I(kObjectAlignBottom), S(),
                       I(kSameWidth), I(kSameHeight), I(kSameSize), S(), I(kEqualHorizontalSpacing),
                       I(kEqualVerticalSpacing)}),
        P("叠放次序(&R)",
          {I(kBringToTop), I(kSendToBottom), I(kMoveUpOneLayer), I(kMoveDownOneLayer)}),
        I(kObjectProperties)}},
      {" 工具(&T) ",
       {P("修订(&T)", {I(kAppTrackRevisions), I(kAcceptRevisions)}), S(), I(kAppLockSelection),
        I(kAbsoluteLock), S(), I(kProtectDocument), I(kAppSheetPassword)}},
      {" 数据(&D) ",
       {P("表格数据库(&D)",
          {I(kAppDatabaseStructure), S(), I(kAppFirstRecord), I(kAppPreviousRecord),
           I(kAppNextRecord), I(kAppLastRecord), S(), I(kAppAddRecord), I(kAppSaveRecord),
           I(kAppDeleteRecord), S(), I(kAppBrowseRecords)}),
        S(), I(kSortTable), I(kInputFormula), I(kFillData), S(),
        P("填充表元(&A)",
          {I(kFillAutomatic), I(kFillRepeat), I(kFillArithmetic), I(kFillGeometric)}),
        I(kViewFillSequence)}},
      {" 表格(&G) ",
       {I(kInsertTable, 1), I(kDrawTable), I(kEraseTableLines), S(), I(kMergeCells), I(kSplitCell),
        P("分割表格(&P)", {I(kSplitTableHorizontally), I(kSplitTableVertically)}),
        P("合并表格(&M)", {I(kMergeTablesHorizontally), I(kMergeTablesVertically)}), S(),
        I(kInsertRowBefore), I(kInsertRowAfter), I(kInsertColumnBefore), I(kInsertColumnAfter),
        I(kDeleteRow), I(kDeleteColumn), S(), I(kEqualRowHeights), I(kEqualColumnWidths),
        I(kTableFormat)}},
      {" 帮助(&H) ", {I(kAppAbout)}},
  };
}

// One toolbar from its buttons; every index between them that no button takes is a separator.
Toolbar Bar(std::string_view name, std::string_view title, int count,
            std::vector<ToolButton> buttons) {
  // Starts with `count` separator places, then overwrites each place that a button names. Example:
  // the first toolbar has 36 places and buttons at 4 and 6, so place 5 stays a separator. Every
  // b.index must lie in 0 … count-1, because all[b.index] does no bounds check. If two buttons
  // give the same index, the later one wins.
  std::vector<ToolButton> all(count);
  // Each filler place records its own index, so every entry's index field equals its position in
  // the vector.
  for (int i = 0; i < count; ++i) all[i] = {i, ToolSlot::Separator, {}, 0, false, false, {}};
  for (ToolButton& b : buttons) all[b.index] = b;
  return {name, title, std::move(all)};
}

// A visible, enabled button with an icon that sends `id`.
ToolButton B(int index, std::string_view tip, int id, std::string_view icon) {
  return {index, ToolSlot::Button, tip, id, false, false, icon};
}
// A place that exists but is marked hidden and has no icon. With the default id 0 it runs nothing,
// as most of the hidden places on the first toolbar do.
ToolButton Hidden(int index, std::string_view tip, int id = 0) {
  return {index, ToolSlot::Button, tip, id, true, false, {}};
}
// A box place has no tooltip and no command, and it is the only kind created with starts_disabled
// set.
ToolButton Box(int index) { return {index, ToolSlot::Box, {}, 0, false, true, {}}; }

// Four toolbars with 36, 28, 36 and 27 places. ToolbarButton indexes this list with bar 0 … 3.
// Many buttons send the same command ids as menu items, so one handler serves both.
std::vector<Toolbar> BuildToolbars() {
  using namespace cmd;
  return {
      Bar("工具条1", "常用工具", 36,
          {B(0, "新建", kAppNew, "document-new"),
           B(1, "打开", kAppOpen, "document-open"),
           B(2, "保存", kAppSave, "document-save"),
           Hidden(3, "关闭", kAppExit),
           B(4, "电子邮件", kAppSendMail, "mail-send"),
           B(6, "打印预览", kPrintPreview, "document-print-preview"),
           B(7, "打印", kPrint, "document-print"),
           B(9, "查找", kEditFind, "edit-find"),
           B(10, "剪切", kEditCut, "edit-cut"),
           B(11, "复制", kEditCopy, "edit-copy"),
           B(12, "粘贴", kEditPaste, "edit-paste"),
           B(14, "撤销", kEditUndo, "edit-undo"),
           B(15, "恢复", kEditRedo, "edit-redo"),
           B(17, "插入文字框", kInsertTextBox, "insert-text"),
           B(18, "插入表格", kInsertTable, "insert-table"),
           B(19, "插入图像", kInsertPicture, "insert-image"),
           B(20, "插入图表", kInsertChart, "insert-chart"),
           Hidden(21, "插入特殊符号"),
           Box(23),
           Box(24),
           Box(25),
           Hidden(26, "全屏显示"),
           Hidden(27, "水平排列窗口"),
           Hidden(28, "垂直排列窗口"),
           Hidden(30, "文件库"),
           Hidden(31, "表格工具条"),
           Hidden(32, "绘图工具条"),
           B(34, "刷新屏幕", kAppRefreshScreen, "view-refresh"),
           B(35, "全屏显示", kAppFullScreen, "view-fullscreen")}),
      Bar("工具条2", "文本格式工具", 28,
          {Box(0),
           Box(1),
           Box(2),
           Box(3),
           Box(4),
           Box(5),
           Box(6),
           Box(7),
           B(9, "加粗", kBold, "format-text-bold"),
           B(10, "倾斜", kItalic, "format-text-italic"),
           B(11, "下划线", kUnderline, "format-text-underline"),
           B(12, "字符底纹", kAppShading, "format-text-shading"),
           B(13, "文字颜色", kTextColor, "format-text-color"),
           B(15, "左对齐", kAlignLeft, "format-justify-left"),
           B(16, "居中", kAlignCenter, "format-justify-center"),
           B(17, "右对齐", kAlignRight, "format-justify-right"),
           B(18, "均匀", kAlignJustify, "format-justify-fill"),
           B(19, "全均匀", kAlignFullJustify, "format-justify-distribute"),
           B(21, "首行缩进", kAppFirstLineIndent, "format-indent-more"),
           B(22, "增大字号", kFontLarger, "format-font-size-more"),
           B(23, "减小字号", kFontSmaller, "format-font-size-less"),
           B(24, "上标", kSuperscript, "format-text-superscript"),
           B(25, "下标", kSubscript, "format-text-subscript"),
           B(27, "锁定对象", kAppLockSelection, "object-locked")}),
      Bar("工具条3", "对齐/数据库工具", 36,
          {B(0, "左对齐", kObjectAlignLeft, "align-horizontal-left"),
           B(1, "右对齐", kObjectAlignRight, "align-horizontal-right"),
           B(2, "顶对齐", kObjectAlignTop, "align-vertical-top"),
           B(3, "底对齐", kObjectAlignBottom, "align-vertical-bottom"),
           B(5, "垂直居中", kCenterVertically, "align-vertical-center"),
           B(6, "水平居中", kCenterHorizontally, "align-horizontal-center"),
           B(8, "水平间距相同", kEqualHorizontalSpacing, "distribute-horizontal"),
           B(9, "垂直间距相同", kEqualVerticalSpacing, "distribute-vertical"),
           B(11, "宽度一致", kSameWidth, "same-width"),
           B(12, "高度一致", kSameHeight, "same-height"),
           B(13, "大小一致", kSameSize, "same-size"),
           B(15, "置于顶层", kBringToTop, "object-order-front"),
           B(16, "置底顶层", kSendToBottom, "object-order-back"),
           B(17, "上移一层", kMoveUpOneLayer, "object-order-raise"),
           B(18, "下移一层", kMoveDownOneLayer, "object-order-lower"),
           B(20, "建立/编辑数据库", kAppDatabaseStructure, "database-structure"),
           Hidden(21, "设置字段名称", kAppFieldNames),
           B(22, "首记录", kAppFirstRecord, "go-first"),
           B(23, "上一记录", kAppPreviousRecord, "go-previous"),
           Box(25),
           Box(26),
           B(28, "下一记录", kAppNextRecord, "go-next"),
           B(29, "尾记录", kAppLastRecord, "go-last"),
           B(30, "加新记录", kAppAddRecord, "list-add"),
           B(31, "保存当前记录", kAppSaveRecord, "record-save"),
           B(32, "删除当前记录", kAppDeleteRecord, "list-remove"),
           B(34, "浏览/编辑数据", kAppBrowseRecords, "record-browse"),
           Hidden(35, "查找记录", kAppFindRecord)}),
      Bar("工具条4", "表格工具", 27,
          {B(0, "绘制表格", kDrawTable, "table-draw"),
           B(1, "擦表格线", kEraseTableLines, "table-erase"),
           B(2, "合并表元", kMergeCells, "table-merge-cells"),
           B(3, "分解表元", kSplitCell, "table-split-cell"),
           B(5, "水平分割表格", kSplitTableHorizontally, "table-split-horizontal"),
           B(6, "水平合并表格", kMergeTablesHorizontally, "table-merge-horizontal"),
           B(7, "垂直分割表格", kSplitTableVertically, "table-split-vertical"),
           B(8, "垂直合并表格", kMergeTablesVertically, "table-merge-vertical"),
           B(10, "前插一行", kInsertRowBefore, "table-row-before"),
           B(11, "后插一行", kInsertRowAfter, "table-row-after"),
           B(12, "删除当前行", kDeleteRow, "table-row-delete"),
           B(14, "前插一列", kInsertColumnBefore, "table-column-before"),
           B(15, "后插一列", kInsertColumnAfter, "table-column-after"),
           B(16, "删除当前列", kDeleteColumn, "table-column-delete"),
           B(18, "顶端对齐", kCellTop, "cell-align-top"),
           B(19, "垂直居中", kCellMiddle, "cell-align-middle"),
           B(20, "底端对齐", kCellBottom, "cell-align-bottom"),
           B(22, "各列等高", kEqualRowHeights, "table-equal-heights"),
           B(23, "各列等宽", kEqualColumnWidths, "table-equal-widths"),
           B(25, "表格公式计算", kInputFormula, "table-formula"),
           B(26, "表格外观格式", kTableFormat, "table-format")}),
  };
}

// Walks the tree depth first. It appends a pointer for each item, descends into popups without
// adding the popups themselves, and drops separators. The pointers point into `entries`, so they
// stay valid only while that vector lives, which is why MenuBarItems walks the static menu bar.
void Collect(const std::vector<MenuBarEntry>& entries, std::vector<const MenuBarEntry*>& out) {
  for (const MenuBarEntry& e : entries) {
    if (e.kind == K::Item) out.push_back(&e);
    if (e.kind == K::Popup) Collect(e.items, out);
  }
}

}  // namespace

// A popup answers with its stored title. Items and separators go to the caption table with their
// id and variant; for a separator that lookup is MenuBarCaption(0, 0).
std::string_view MenuBarEntry::Text() const {
  return kind == Kind::Popup ? title : MenuBarCaption(id, variant);
}

// The menu is built on the first call. Initialization of a function-local static runs once, even
// if several threads call at the same time.
const std::vector<TopMenu>& MenuBar() {
  static const std::vector<TopMenu> menus = BuildMenuBar();
  return menus;
}

// Returns a fresh vector on each call. Its pointers point into the static menu bar, so they
// outlive the vector.
std::vector<const MenuBarEntry*> MenuBarItems() {
  std::vector<const MenuBarEntry*> items;
  for (const TopMenu& menu : MenuBar()) Collect(menu.items, items);
  return items;
}

// Built once on first use, like MenuBar, and kept until exit.
const std::vector<Toolbar>& Toolbars() {
  static const std::vector<Toolbar> bars = BuildToolbars();
  return bars;
}

// Both ranges are checked before indexing, and a negative or too-large bar or index gives null. A
// separator or box place still yields a non-null entry, so callers must look at slot: for example,
// ToolbarButton(1, 8) returns the separator between the boxes and the bold button.
const ToolButton* ToolbarButton(int bar, int index) {
  if (bar < 0 || bar >= static_cast<int>(Toolbars().size())) return nullptr;
  const std::vector<ToolButton>& buttons = Toolbars()[bar].buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
  return &buttons[index];
}

}  // namespace vantre
