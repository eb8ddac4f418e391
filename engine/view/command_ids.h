// The numeric command identifiers of the component's frame and views. Menus, accelerators, context
// menus and the control's command set all send these numbers; documents and hosts rely on them, so
// they never change.
#pragma once

namespace vantre::cmd {

// --- Frame: window ids of its children ---
constexpr int kPaneFirst = 59648;  // the visible sheet view (0xE900)
constexpr int kHorizontalScrollBar = 59904;  // 0xEA00
constexpr int kVerticalScrollBar = 59920;    // 0xEA10
constexpr int kSizeBox = 59936;              // 0xEA20

// --- Frame commands ---
constexpr int kHorizontalRuler = 2848;
constexpr int kVerticalRuler = 2849;
constexpr int kRulerScale = 33282;
constexpr int kRulerRowColumnLabels = 33283;
constexpr int kRulerTableHeader = 33284;
constexpr int kInsertSheetAtEnd = 33357;
constexpr int kInsertSheetBefore = 33163;
constexpr int kInsertSheetAfter = 33164;
constexpr int kCopySheet = 33227;
constexpr int kPasteSheetAtEnd = 33228;
constexpr int kPasteSheetBefore = 33229;
constexpr int kPasteSheetAfter = 33230;
constexpr int kDeleteSheet = 2945;
constexpr int kRenameSheet = 2946;
constexpr int kPreviousSheet = 33345;
constexpr int kNextSheet = 33346;
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kPrintSetup = 57606;
constexpr int kPrintPreview = 57609;
constexpr int kExportPageBitmaps = 33131;
constexpr int kFilePassword = 33186;
constexpr int kFileInfo = 41714;
constexpr int kProtectDocument = 33078;

// --- View: editing ---
constexpr int kEditDelete = 57632;
constexpr int kEditCopy = 57634;
constexpr int kEditCut = 57635;
constexpr int kEditPaste = 57637;
constexpr int kEditSelectAll = 57642;
constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
constexpr int kEditFind = 57636;
constexpr int kEditReplace = 57641;
constexpr int kOverwriteToggle = 59140;
constexpr int kInsertDateTime = 179;

// --- View: text format ---
constexpr int kBold = 181;
constexpr int kItalic = 207;
constexpr int kUnderline = 208;
constexpr int kTextColor = 205;
constexpr int kAlignLeft = 193;
constexpr int kAlignCenter = 194;
constexpr int kAlignRight = 195;
constexpr int kAlignJustify = 2951;
constexpr int kAlignJustifyOther = 2887;
constexpr int kAlignFullJustify = 2952;
constexpr int kSuperscript = 2902;
constexpr int kSubscript = 2903;
constexpr int kCellTop = 2888;
constexpr int kCellMiddle = 2895;
constexpr int kCellBottom = 2890;
constexpr int kFontDialog = 57696;
constexpr int kParagraphDialog = 2995;
constexpr int kFontSmaller = 41715;
constexpr int kFontLarger = 41716;
constexpr int kEffectShadow = 33298;  // 33298 … 33304: the seven text effects
constexpr int kEffectLast = 33304;
constexpr int kFollowTextOn = 33288;
constexpr int kFollowTextOff = 33289;
constexpr int kTextObjectCommand = 41712;
constexpr int kAutoInstruction = 33059;

// --- View: tools ---
constexpr int kSelectObjects = 2861;

// --- View: arrangement ---
constexpr int kGroup = 33159;
constexpr int kUngroup = 33160;
constexpr int kLock = 33060;
constexpr int kAbsoluteLock = 33155;
constexpr int kObjectProperties = 33158;

// --- View: tables (those with keys) ---
constexpr int kTableCommand1 = 2932;
constexpr int kTableCommand2 = 2933;
constexpr int kTableCommand3 = 2935;
constexpr int kTableCommand4 = 2936;
constexpr int kTableCtrlEnter = 2993;

// --- View: pages ---
constexpr int kInsertPageBefore = 2914;
constexpr int kInsertPageAfter = 2915;
constexpr int kCopyPage = 33053;
constexpr int kPastePage = 33054;
constexpr int kDeletePage = 33058;
constexpr int kHeader = 33122;
constexpr int kFooter = 33123;
constexpr int kPageNumber = 33124;
constexpr int kPageSetup = 2873;

// --- View: sheets, revisions, seals, print ---
constexpr int kSheetPassword = 33189;
constexpr int kMarkRevisions = 33361;
constexpr int kAcceptRevisions = 33362;
constexpr int kSealPassword = 33363;
constexpr int kEditSeal = 33225;
constexpr int kPrint = 57607;

// --- View: zoom ---
constexpr int kOnePage = 33094;
constexpr int kTwoPages = 33095;

// --- View: text selection and caret keys ---
constexpr int kExtendLeft = 2905;
constexpr int kExtendRight = 2906;
constexpr int kExtendUp = 2907;
constexpr int kExtendDown = 2908;
constexpr int kExtendToTextStart = 2910;
constexpr int kExtendToTextEnd = 2911;
constexpr int kExtendToLineEnd = 2912;
constexpr int kExtendToLineStart = 2913;
constexpr int kCaretToTextStart = 33097;
constexpr int kCaretToTextEnd = 33098;
// Passed to the object being edited (Shift+Tab, Alt+Home, Alt+End, Alt+PageUp, Alt+PageDown).
constexpr int kObjectKeyBackTab = 2965;
constexpr int kObjectKeyHome = 2966;
constexpr int kObjectKeyEnd = 2967;
constexpr int kObjectKeyPageUp = 2968;
constexpr int kObjectKeyPageDown = 2969;
constexpr int kTextObjectCommand2 = 33350;

// --- Dynamic menus ---
constexpr int kFieldNameFirst = 33190;
constexpr int kFieldNameLast = 33219;
constexpr int kFieldNameSecondFirst = 33247;
constexpr int kFieldNameSecondLast = 33276;
constexpr int kSheetSwitchFirst = 33306;
constexpr int kSheetSwitchLast = 33336;
constexpr int kUserMenuFirst = 33900;
constexpr int kUserMenuLast = 33999;

}  // namespace vantre::cmd
