/*
 * Maps command ids to menu captions through two constant tables, both searched linearly. One holds
 * the component's commands as the frame and context menus show them, with the shortcut after a
 * tab. The other holds the editor's menu bar, keyed by id and variant. MenuBarCaption tries the
 * bar table first; only for variant 0 does it fall back to the component caption, with any tab and
 * shortcut cut off. Every text is a string literal, so the returned views stay valid for the whole
 * program, and an id found nowhere gives an empty view.
 */
#include "engine/view_core/command_captions.h"

#include <algorithm>
#include <array>

#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// One row of the component captions: a command id and its text. The text may carry '&' before the
// mnemonic letter and, after a tab, the shortcut the context menu shows.
struct Caption {
  int id;
  // Views a literal with static storage, so CommandCaption can hand it out without a copy or any
  // lifetime concern.
  std::string_view text;
};

// The element type and the size are deduced from the initializers. Order only matters if an id
// appears twice, since find_if stops at the first match. Each lookup walks the array from the
// start.
constexpr std::array kCaptions = {
    // Frame: rulers
    Caption{cmd::kHorizontalRuler, "水平标尺(&H)"},
    Caption{cmd::kVerticalRuler, "垂直标尺(&V)"},
    Caption{cmd::kRulerScale, "刻度尺(&A)"},
    Caption{cmd::kRulerRowColumnLabels, "行列标识(&B)"},
    Caption{cmd::kRulerTableHeader, "显示表头(&C)"},
    // Frame: sheets
    Caption{cmd::kInsertSheetAtEnd, "在最后插入工作表(&L)"},
    Caption{cmd::kInsertSheetBefore, "在前插入工作表(&B)"},
    Caption{cmd::kInsertSheetAfter, "在后插入工作表(&A)"},
    Caption{cmd::kCopySheet, "复制工作表(&C)"},
    Caption{cmd::kPasteSheetAtEnd, "在最后粘贴工作表(&L)"},
    Caption{cmd::kPasteSheetBefore, "在前粘贴工作表(&B)"},
    Caption{cmd::kPasteSheetAfter, "在后粘贴工作表(&A)"},
    Caption{cmd::kDeleteSheet, "删除工作表(&D)"},
    Caption{cmd::kRenameSheet, "重命名(&R)"},
    // Frame: the file
    Caption{cmd::kFileNew, "新建(&N)..."},
    Caption{cmd::kFileOpen, "打开(&O)..."},
    Caption{cmd::kFileSave, "保存(&S)"},
    Caption{cmd::kFileSaveAs, "另存为(&A)..."},
    Caption{cmd::kPageSetup, "页面设置(&U)..."},
    Caption{cmd::kPrint, "打印(&P)..."},
    Caption{cmd::kPrintSetup, "设置打印机(&R)..."},
    Caption{cmd::kPrintPreview, "打印预览(&V)"},
    Caption{cmd::kExportPageBitmaps, "输出页面位图(&B)"},
    Caption{cmd::kFilePassword, "设置文件密码(&W)..."},
    Caption{cmd::kFileInfo, "文件信息(&I)..."},
    Caption{cmd::kProtectDocument, "保护文档(&M)..."},
    // View: editing, as the context menu shows them
    Caption{cmd::kEditUndo, "撤消(&U)\tCtrl+Z"},
    Caption{cmd::kEditRedo, "恢复(&R)\tCtrl+Y"},
    Caption{cmd::kEditCut, "剪切(&T)\tCtrl+X"},
    Caption{cmd::kEditCopy, "复制(&C)\tCtrl+C"},
    Caption{cmd::kEditPaste, "粘贴(&P)\tCtrl+V"},
    Caption{cmd::kEditDelete, "删除(&D)\tDel"},
    // View: arrangement
    Caption{cmd::kObjectAlignLeft, "左对齐(&L)"},
    Caption{cmd::kCenterHorizontally, "水平居中(&C)"},
    Caption{cmd::kObjectAlignRight, "右对齐(&R)"},
    Caption{cmd::kObjectAlignTop, "顶对齐(&T)"},
    Caption{cmd::kCenterVertically, "垂直居中(&M)"},
    Caption{cmd::kObjectAlignBottom, "底对齐(&B)"},
    Caption{cmd::kSameWidth, "宽度一致(&W)"},
    Caption{cmd::kSameHeight, "高度一致(&H)"},
    Caption{cmd::kSameSize, "大小一致(&S)"},
    Caption{cmd::kEqualHorizontalSpacing, "水平间距相等(&H)"},
    Caption{cmd::kEqualVerticalSpacing, "垂直间距相等(&V)"},
    Caption{cmd::kBringToTop, "置于顶层(&T)"},
    Caption{cmd::kSendToBottom, "置于底层(&K)"},
    Caption{cmd::kMoveUpOneLayer, "上移一层(&F)"},
    Caption{cmd::kMoveDownOneLayer, "下移一层(&B)"},
    Caption{cmd::kInFrontOfText, "浮于文字上方(&R)"},
    Caption{cmd::kBehindText, "衬于文字下方(&H)"},
    Caption{cmd::kFollowTextOn, "对象跟随文字(&F)"},
    Caption{cmd::kFollowTextOff, "取消对象跟随(&C)"},
    Caption{cmd::kWrapNone, "取消绕排(&A)"},
    Caption{cmd::kWrapBothSides, "两边绕排(&B)"},
    Caption{cmd::kWrapNeitherSide, "两边不绕排(&C)"},
    Caption{cmd::kWrapOneSide, "一边绕排(&D)"},
    Caption{cmd::kWrapLeft, "左边绕排(&E)"},
    Caption{cmd::kWrapRight, "右边绕排(&F)"},
    Caption{cmd::kGroup, "组合(&G)"},
    Caption{cmd::kUngroup, "取消组合(&G)"},
    Caption{cmd::kObjectProperties, "对象属性(&O)..."},
    Caption{cmd::kEmbeddedObjectLinks, "链接(&K)..."},
    Caption{cmd::kEmbeddedObjectVerb, "对象(&O)"},
    Caption{cmd::kEditSeal, "&E.编辑印章..."},
    Caption{cmd::kSealPassword, "设置印章密码..."},
    Caption{cmd::kEditQuickInputMenus, "编辑快速输入菜单(&M)..."},
    // View: text format
    Caption{cmd::kBold, "加粗(&B)"},
    Caption{cmd::kItalic, "倾斜(&I)"},
    Caption{cmd::kUnderline, "下划线(&U)"},
    Caption{cmd::kTextColor, "文字颜色(&C)"},
    Caption{cmd::kAlignLeft, "左对齐(&L)"},
    Caption{cmd::kAlignCenter, "居中(&M)"},
    Caption{cmd::kAlignRight, "右对齐(&R)"},
    Caption{cmd::kAlignJustify, "匀齐(&J)"},
    Caption{cmd::kAlignFullJustify, "全匀齐(&F)"},
    Caption{cmd::kEffectShadow, "阴影(&A)"},
    Caption{cmd::kEffectRaised, "立体(&B)"},
    Caption{cmd::kEffectHollow, "空心(&C)"},
    Caption{cmd::kEffectEmbossed1, "阳文1(&D)"},
    Caption{cmd::kEffectEmbossed2, "阳文2(&E)"},
    Caption{cmd::kEffectEngraved1, "阴文1(&F)"},
    Caption{cmd::kEffectEngraved2, "阴文2(&G)"},
    Caption{cmd::kFontDialog, "字体(&F)..."},
    Caption{cmd::kParagraphDialog, "段落(&P)..."},
    Caption{cmd::kAutoInstruction, "设置自动指令(&M)..."},
    // View: inserted text
    Caption{cmd::kInsertDateTime, "日期和时间(&T)..."},
    // View: pages
    Caption{cmd::kDeletePage, "删除当前页(&F)"},
    Caption{cmd::kCopyPage, "复制当前页(&D)"},
    Caption{cmd::kPastePage, "粘贴页(&E)"},
};

// The editor's menu bar: its own commands, and the component's commands whose text there differs
// from the context menus' (or which have no other menu). Variant 1 is a second item of the same
// command elsewhere in the bar.
struct BarCaption {
  // The same id may also be in kCaptions; MenuBarCaption then uses this row for the bar instead.
  int id;
  // 0 is the main item. Any other value names an extra item of the same command, and such a
  // variant never falls back to kCaptions.
  int variant;
  // None of these rows carries a tab-separated shortcut.
  std::string_view text;
};

// The comments group the rows by top-level menu to help reading; lookup ignores grouping, and the
// first row matching both id and variant wins. The eight zoom rows use consecutive ids counted up
// from kAppZoomFirst.
constexpr std::array kBarCaptions = {
    // " 文件(&F) "
    BarCaption{cmd::kAppNew, 0, "新建(&N)..."},
    BarCaption{cmd::kAppOpen, 0, "打开(&O)..."},
    BarCaption{cmd::kAppSave, 0, "保存(&S)"},
    BarCaption{cmd::kAppSaveAs, 0, "另存为(&A)..."},
    BarCaption{cmd::kAppImportDevice, 0, "数码设备"},
    BarCaption{cmd::kAppExportTemplate, 0, "导出(&T)..."},
    BarCaption{cmd::kAppSaveAsText, 0, "另存为文本文件"},
    BarCaption{cmd::kAppSaveToFtp, 0, "保存到FTP"},
    BarCaption{cmd::kAppExportPageImage, 0, "导出本页面图像"},
    BarCaption{cmd::kAppSendMail, 0, "发送邮件(&I)..."},
    BarCaption{cmd::kAppExit, 0, "退出(&X)"},
    // " 编辑(&E) "
    BarCaption{cmd::kEditSelectAll, 0, "全选(&L)"},
    BarCaption{cmd::kEditFind, 0, "查找(&F)"},
    BarCaption{cmd::kEditReplace, 0, "替换(&H)"},
    // " 视图(&V) "
    BarCaption{cmd::kAppToolbar1, 0, "常用工具"},
    BarCaption{cmd::kAppToolbar2, 0, "文本格式工具"},
    BarCaption{cmd::kAppToolbar3, 0, "对齐/数据库工具"},
    BarCaption{cmd::kAppToolbar4, 0, "表格工具"},
    BarCaption{cmd::kAppZoomFirst + 0, 0, "400%"},
    BarCaption{cmd::kAppZoomFirst + 1, 0, "300%"},
    BarCaption{cmd::kAppZoomFirst + 2, 0, "200%"},
    BarCaption{cmd::kAppZoomFirst + 3, 0, "100%"},
    BarCaption{cmd::kAppZoomFirst + 4, 0, "75%"},
    BarCaption{cmd::kAppZoomFirst + 5, 0, "50%"},
    BarCaption{cmd::kAppZoomFirst + 6, 0, "25%"},
    BarCaption{cmd::kAppZoomFirst + 7, 0, "10%"},
    BarCaption{cmd::kAppZoomIn, 0, "放大(&I)"},
    BarCaption{cmd::kAppZoomOut, 0, "缩小(&O)"},
    BarCaption{cmd::kOnePage, 0, "单页(&P)"},
    BarCaption{cmd::kTwoPages, 0, "双页(&T)"},
    BarCaption{cmd::kAppFullScreen, 0, "全屏显示(&U)"},
    BarCaption{cmd::kAppRefreshScreen, 0, "刷新屏幕(&R)"},
    // " 插入(&I) "
    BarCaption{cmd::kInsertPageAfter, 0, "添加空白页"},
    BarCaption{cmd::kDeletePage, 0, "删除当前页(&D)"},
    BarCaption{cmd::kInsertSheetAtEnd, 0, "在最后插入(&L)"},
    BarCaption{cmd::kInsertSheetBefore, 0, "在前插入(&B)"},
    BarCaption{cmd::kInsertSheetAfter, 0, "在后插入(&A)"},
    BarCaption{cmd::kPasteSheetAtEnd, 0, "在最后粘贴(&L)"},
    BarCaption{cmd::kPasteSheetBefore, 0, "在前粘贴(&B)"},
    BarCaption{cmd::kPasteSheetAfter, 0, "在后粘贴(&A)"},
    BarCaption{cmd::kInsertChart, 0, "图表(&E)..."},
    BarCaption{cmd::kInsertCellComment, 0, "插入表元批注(&N)"},
    BarCaption{cmd::kFooter, 0, "页脚(&F)"},
    BarCaption{cmd::kHeader, 0, "页眉(&H)"},
    BarCaption{cmd::kPageNumber, 0, "页号(&N)..."},
    BarCaption{cmd::kAppInsertSymbol, 0, "符号(&S)..."},
    BarCaption{cmd::kInsertDateTime, 0, "日期和时间(&T)..."},
    BarCaption{cmd::kInsertLine, 0, "直线(&A)"},
    BarCaption{cmd::kInsertPolygon, 0, "多边形(&C)"},
    BarCaption{cmd::kInsertCurve, 0, "曲线(&D)"},
    BarCaption{cmd::kInsertCircle, 0, "圆(&E)"},
    BarCaption{cmd::kInsertRectangle, 0, "矩形(&F)"},
    BarCaption{cmd::kInsertRoundedRectangle, 0, "圆角矩形(&G)"},
    BarCaption{cmd::kInsertEllipse, 0, "椭圆(&H)"},
    BarCaption{cmd::kInsertRegularPolygon, 0, "正多边形(&I)"},
    BarCaption{cmd::kInsertCrossPolygon, 0, "十字多边形(&J)"},
    BarCaption{cmd::kInsertFourPointedStar, 0, "四角星(&K)"},
    BarCaption{cmd::kInsertFivePointedStar, 0, "五角星(&L)"},
    BarCaption{cmd::kInsertCylinder, 0, "圆柱(&M)"},
    BarCaption{cmd::kInsertCube, 0, "立方体(&N)"},
    BarCaption{cmd::kInsertPyramid, 0, "棱锥(&O)"},
    BarCaption{cmd::kInsertCone, 0, "圆锥(&P)"},
    BarCaption{cmd::kInsertTextCircle, 0, "文字圆(&Q)"},
    BarCaption{cmd::kInsertPolyline, 0, "连续直线(&B)"},
    BarCaption{cmd::kInsertTextBox, 0, "文字框(&W)"},
    BarCaption{cmd::kInsertTable, 0, "表格(&F)..."},
    BarCaption{cmd::kInsertTable, 1, "插入表格(&I)..."},
    BarCaption{cmd::kInsertRotatedText, 0, "旋转字(&R)"},
    BarCaption{cmd::kInsertCircularSeal, 0, "圆形印章(&C)..."},
    BarCaption{cmd::kInsertSquareSeal, 0, "方形印章(&R)..."},
    BarCaption{cmd::kInsertPicture, 0, "图片(&P)..."},
    BarCaption{cmd::kInsertButton, 0, "按钮(&B)"},
    BarCaption{cmd::kInsertWatermark, 0, "水印(&M)..."},
    BarCaption{cmd::kInsertEmbeddedObject, 0, "OLE对象(&k)"},
    // " 格式(&O) "
    BarCaption{cmd::kAppDeleteTrailingPages, 0, "删除尾空页"},
    BarCaption{cmd::kAppPageBackground, 0, "置底图"},
    BarCaption{cmd::kUngroup, 0, "取消组合(&E)"},
    BarCaption{cmd::kEqualHorizontalSpacing, 0, "水平间距相同(&H)"},
    BarCaption{cmd::kEqualVerticalSpacing, 0, "垂直间距相同(&V)"},
    // " 工具(&T) "
    BarCaption{cmd::kAppTrackRevisions, 0, "标记修订"},
    BarCaption{cmd::kAcceptRevisions, 0, "接受或拒绝修订..."},
    BarCaption{cmd::kAppLockSelection, 0, "锁定选中对象(&P)"},
    BarCaption{cmd::kAbsoluteLock, 0, "绝对锁定选中对象(&A)"},
    BarCaption{cmd::kAppSheetPassword, 0, "设置当前工作表密码(&W)..."},
    // " 数据(&D) "
    BarCaption{cmd::kAppDatabaseStructure, 0, "建立/编辑数据库(&R)"},
    BarCaption{cmd::kAppFirstRecord, 0, "首记录(&P)"},
    BarCaption{cmd::kAppPreviousRecord, 0, "前一记录(&H)"},
    BarCaption{cmd::kAppNextRecord, 0, "后一记录(&P)"},
    BarCaption{cmd::kAppLastRecord, 0, "尾记录(&N)"},
    BarCaption{cmd::kAppAddRecord, 0, "加空记录(&A)"},
    BarCaption{cmd::kAppSaveRecord, 0, "保存当前记录(&S)"},
    BarCaption{cmd::kAppDeleteRecord, 0, "删除当前记录(&D)"},
    BarCaption{cmd::kAppBrowseRecords, 0, "浏览/编辑数据(&O)..."},
    BarCaption{cmd::kSortTable, 0, "排序(&O)..."},
    BarCaption{cmd::kInputFormula, 0, "输入公式(&G)..."},
    BarCaption{cmd::kFillData, 0, "灌入数据(&I)..."},
    BarCaption{cmd::kFillAutomatic, 0, "自动填充(&A)"},
    BarCaption{cmd::kFillRepeat, 0, "重复填充(&C)"},
    BarCaption{cmd::kFillArithmetic, 0, "等差填充(&D)"},
    BarCaption{cmd::kFillGeometric, 0, "等比填充(&S)"},
    BarCaption{cmd::kViewFillSequence, 0, "查看顺序(&V)..."},
    // " 表格(&G) "
    BarCaption{cmd::kDrawTable, 0, "绘制表格"},
    BarCaption{cmd::kEraseTableLines, 0, "擦表格线"},
    BarCaption{cmd::kMergeCells, 0, "合并表元(&U)"},
    BarCaption{cmd::kSplitCell, 0, "分解表元(&S)"},
    BarCaption{cmd::kSplitTableHorizontally, 0, "水平分割(&H)"},
    BarCaption{cmd::kSplitTableVertically, 0, "垂直分割(&V)"},
    BarCaption{cmd::kMergeTablesHorizontally, 0, "水平合并(&H)"},
    BarCaption{cmd::kMergeTablesVertically, 0, "垂直合并(&V)"},
    BarCaption{cmd::kInsertRowBefore, 0, "前插一行(&A)"},
    BarCaption{cmd::kInsertRowAfter, 0, "后插一行(&B)"},
    BarCaption{cmd::kInsertColumnBefore, 0, "前插一列(&C)"},
    BarCaption{cmd::kInsertColumnAfter, 0, "后插一列(&D)"},
    BarCaption{cmd::kDeleteRow, 0, "删除当前行(&E)"},
    BarCaption{cmd::kDeleteColumn, 0, "删除当前列(&F)"},
    BarCaption{cmd::kEqualRowHeights, 0, "各行等高(&H)"},
    BarCaption{cmd::kEqualColumnWidths, 0, "各列等宽(&W)"},
    BarCaption{cmd::kTableFormat, 0, "表格外观格式(&0)..."},
    // " 帮助(&H) "
    BarCaption{cmd::kAppAbout, 0, "关于(&A)"},
};

}  // namespace

// A missing id gives an empty view, not a dangling one. For example, kEditCopy yields its full
// text, including the tab and "Ctrl+C".
std::string_view CommandCaption(int id) {
  const auto it = std::find_if(kCaptions.begin(), kCaptions.end(),
                               [id](const Caption& c) { return c.id == id; });
  return it == kCaptions.end() ? std::string_view() : it->text;
}

// Looks for the exact id and variant in the bar table first. For example, kInsertTable with
// variant 1 gives its second bar item, while variant 1 of an id with no such row gives an empty
// view.
std::string_view MenuBarCaption(int id, int variant) {
  const auto it = std::find_if(
      kBarCaptions.begin(), kBarCaptions.end(),
      [id, variant](const BarCaption& c) { return c.id == id && c.variant == variant; });
  if (it != kBarCaptions.end()) return it->text;
  // Only the main item falls back to the component captions.
  if (variant != 0) return {};
  // The bar shows a command's keys from the accelerator table, not from its text.
  const std::string_view text = CommandCaption(id);
  // find returns npos when there is no tab, and substr(0, npos) keeps the whole text. An empty
  // view from an unknown id also gives npos, so the result stays empty. For kEditUndo, the text
  // before the tab is kept and "Ctrl+Z" is dropped.
  return text.substr(0, text.find('\t'));
}

}  // namespace vantre
