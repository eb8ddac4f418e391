// Every numeric command identifier of the component, by name: the frame, the views, the control's
// command set and the editor all use these constants and no bare numbers. Menus, accelerators,
// context menus and the control send these numbers; documents and hosts rely on them, so they never
// change. A new command gets its id here, then one registration in its feature's command file (see
// view_commands.h and frame_commands.h).
#pragma once

namespace vantre::cmd {

// --- Frame: window ids of its children ---
constexpr int kPaneFirst = 59648;            // the visible sheet view (0xE900)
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
constexpr int kInsertSymbol = 33410;  // the symbol dialog; the control's own, in no menu of its own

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
constexpr int kEffectRaised = 33299;
constexpr int kEffectHollow = 33300;
constexpr int kEffectEmbossed1 = 33301;
constexpr int kEffectEmbossed2 = 33302;
constexpr int kEffectEngraved1 = 33303;
constexpr int kEffectEngraved2 = 33304;
constexpr int kEffectLast = kEffectEngraved2;
constexpr int kFollowTextOn = 33288;
constexpr int kFollowTextOff = 33289;
constexpr int kTextObjectCommand = 41712;
constexpr int kAutoInstruction = 33059;

// --- View: text format commands without a menu text of their own ---
constexpr int kShading = 33305;                             // background shading of the text
constexpr int kFirstLineIndentToggle = kTextObjectCommand;  // Ctrl+M: 2 characters or none

// --- View: tools ---
constexpr int kSelectObjects = 2861;

// --- View: arrangement ---
constexpr int kObjectAlignLeft = 33025;
constexpr int kObjectAlignRight = 33044;
constexpr int kObjectAlignTop = 33034;
constexpr int kObjectAlignBottom = 33035;
constexpr int kCenterHorizontally = 33038;
constexpr int kCenterVertically = 33037;
constexpr int kEqualHorizontalSpacing = 33339;
constexpr int kEqualVerticalSpacing = 33340;
constexpr int kSameWidth = 33341;
constexpr int kSameHeight = 33342;
constexpr int kSameSize = 33343;
constexpr int kBringToTop = 33045;
constexpr int kSendToBottom = 33046;
constexpr int kMoveUpOneLayer = 33047;
constexpr int kMoveDownOneLayer = 33048;
constexpr int kInFrontOfText = 41717;
constexpr int kBehindText = 41718;
constexpr int kWrapNone = 33290;  // 33290 … 33295: the six ways text flows around an object
constexpr int kWrapBothSides = 33291;
constexpr int kWrapNeitherSide = 33292;
constexpr int kWrapOneSide = 33293;
constexpr int kWrapLeft = 33294;
constexpr int kWrapRight = 33295;
constexpr int kGroup = 33159;
constexpr int kUngroup = 33160;
constexpr int kLock = 33060;
constexpr int kAbsoluteLock = 33155;
constexpr int kObjectProperties = 33158;

// --- View: editing ---
constexpr int kFillData = 33145;

// --- View: tables ---
constexpr int kDrawTable = 2897;
constexpr int kEraseTableLines = 2898;
constexpr int kMergeCells = 2930;
constexpr int kSplitCell = 2931;
constexpr int kSplitTableHorizontally = 2982;
constexpr int kSplitTableVertically = 33118;
constexpr int kMergeTablesHorizontally = 33119;
constexpr int kMergeTablesVertically = 2983;
constexpr int kInsertRowBefore = 2918;
constexpr int kInsertRowAfter = 2919;
constexpr int kInsertColumnBefore = 2926;
constexpr int kInsertColumnAfter = 2927;
constexpr int kDeleteRow = 2928;
constexpr int kDeleteColumn = 2929;
constexpr int kEqualRowHeights = 2978;
constexpr int kEqualColumnWidths = 2979;
constexpr int kSortTable = 33009;
constexpr int kTableFormat = 33073;
constexpr int kInputFormula = 2981;
constexpr int kInsertCellComment = 33138;
constexpr int kFillAutomatic = 33165;
constexpr int kFillRepeat = 33169;
constexpr int kFillArithmetic = 33167;
constexpr int kFillGeometric = 33168;
constexpr int kViewFillSequence = 33171;
// Those with keys:
constexpr int kTableCommand1 = 2932;
constexpr int kTableCommand2 = 2933;
constexpr int kTableCommand3 = 2935;
constexpr int kTableCommand4 = 2936;
constexpr int kTableCtrlEnter = 2993;

// --- View: cell values, formulas and table properties ---
constexpr int kPercentStyle = 209;
constexpr int kIncreaseDecimals = 210;
constexpr int kDecreaseDecimals = 211;
constexpr int kCurrencyStyle = 215;
constexpr int kThousandsStyle = 2991;
constexpr int kFormulaFill = kTableCtrlEnter;
// 33101 … 33110: sum, product, average, max and min in that order, each across, then down.
constexpr int kComputeFirst = 33101;
constexpr int kComputeLast = 33110;
constexpr int kCopyCellFormula = 33157;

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

// --- View: insertion tools, one per object kind ---
constexpr int kInsertButton = 33068;
constexpr int kInsertCircle = 33075;
constexpr int kInsertCircularSeal = 33231;
constexpr int kInsertCone = 33185;
constexpr int kInsertCurve = 33161;
constexpr int kInsertPolyline = 33134;
constexpr int kInsertCrossPolygon = 33176;
constexpr int kInsertCube = 33182;
constexpr int kInsertCylinder = 33181;
constexpr int kInsertEllipse = 2867;
constexpr int kInsertFourPointedStar = 33180;
constexpr int kInsertPicture = 2853;
constexpr int kInsertLine = 2863;
constexpr int kInsertFivePointedStar = 33178;
constexpr int kInsertPolygon = 33137;
constexpr int kInsertRegularPolygon = 33162;
constexpr int kInsertPyramid = 33183;
constexpr int kInsertRectangle = 2864;
constexpr int kInsertSquareSeal = 33232;
constexpr int kInsertRotatedText = 33338;
constexpr int kInsertRoundedRectangle = 2866;
constexpr int kInsertTable = 33070;
constexpr int kInsertTextCircle = 33114;
constexpr int kInsertTextBox = 2884;
constexpr int kInsertWatermark = 41704;
constexpr int kInsertChart = 2852;
// The kind of the selected chart's plot: 33080 + kind for the kinds 0-7 (7, the custom kind, is
// never available).
constexpr int kChartKindFirst = 33080;
constexpr int kChartKindLast = 33087;
constexpr int kInsertEmbeddedObject = 57856;  // the system's insert-object dialog
constexpr int kEmbeddedObjectLinks = 57857;   // the links of linked objects
constexpr int kEmbeddedObjectVerb = 57872;    // the selected embedded object's verb
constexpr int kEditQuickInputMenus = 33223;

// --- View: zoom ---
constexpr int kOnePage = 33094;
constexpr int kTwoPages = 33095;

// --- View: keys passed to the object being edited (Shift+Tab, Alt+Home, Alt+End, Alt+PageUp,
// Alt+PageDown) ---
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

// --- The editor's own commands (its main window: menus, toolbars, boxes) ---
// The main window answers these itself; every other id its menus and buttons send goes to the
// component's routing. Ids 34000 … 34099.
constexpr int kAppNew = 34000;
constexpr int kAppOpen = 34001;
constexpr int kAppSave = 34002;
constexpr int kAppSaveAs = 34003;
constexpr int kAppImportDevice = 34004;
constexpr int kAppExportTemplate = 34005;
constexpr int kAppSaveAsText = 34006;
constexpr int kAppSaveToFtp = 34007;
constexpr int kAppExportPageImage = 34008;
constexpr int kAppSendMail = 34009;
constexpr int kAppExit = 34010;
constexpr int kAppSheetPassword = 34011;  // the file password dialog, as the menu has it
constexpr int kAppToolbar1 = 34012;       // 34012 … 34015: show or hide toolbar 1 … 4
constexpr int kAppToolbar2 = 34013;
constexpr int kAppToolbar3 = 34014;
constexpr int kAppToolbar4 = 34015;
constexpr int kAppRefreshScreen = 34016;
constexpr int kAppFullScreen = 34017;
constexpr int kAppZoomFirst = 34020;  // 34020 … 34027: the zoom box's eight percentages
constexpr int kAppZoomLast = 34027;
constexpr int kAppZoomIn = 34028;
constexpr int kAppZoomOut = 34029;
constexpr int kAppInsertSymbol = 34030;
constexpr int kAppDeleteTrailingPages = 34031;
constexpr int kAppPageBackground = 34032;
constexpr int kAppTrackRevisions = 34033;
constexpr int kAppLockSelection = 34034;
constexpr int kAppShading = 34035;
constexpr int kAppFirstLineIndent = 34036;
constexpr int kAppDatabaseStructure = 34040;  // 34040 … 34050: the document's record database
constexpr int kAppFirstRecord = 34041;
constexpr int kAppPreviousRecord = 34042;
constexpr int kAppNextRecord = 34043;
constexpr int kAppLastRecord = 34044;
constexpr int kAppAddRecord = 34045;
constexpr int kAppSaveRecord = 34046;
constexpr int kAppDeleteRecord = 34047;
constexpr int kAppBrowseRecords = 34048;
constexpr int kAppFieldNames = 34049;
constexpr int kAppFindRecord = 34050;
constexpr int kAppAbout = 34051;
constexpr int kAppFirst = kAppNew;
constexpr int kAppLast = 34099;

}  // namespace vantre::cmd
