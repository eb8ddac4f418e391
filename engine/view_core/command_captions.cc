#include "engine/view_core/command_captions.h"

#include <algorithm>
#include <array>

#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

struct Caption {
  int id;
  std::string_view text;
};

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

}  // namespace

std::string_view CommandCaption(int id) {
  const auto it = std::find_if(kCaptions.begin(), kCaptions.end(),
                               [id](const Caption& c) { return c.id == id; });
  return it == kCaptions.end() ? std::string_view() : it->text;
}

}  // namespace vantre
