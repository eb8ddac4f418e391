// The command ids the component's command set sends to its view, by operation. Those the frame and
// the view already name come from engine/view/command_ids.h; the others are listed here with the
// numbers the view will answer to once their handlers exist.
#pragma once

#include "engine/view/command_ids.h"

namespace vantre::component_cmd {

// Character and paragraph format.
constexpr int kGrowFont = cmd::kFontLarger;      // 41716
constexpr int kShrinkFont = cmd::kFontSmaller;   // 41715
constexpr int kFontDialog = cmd::kFontDialog;    // 57696
constexpr int kParagraphDialog = cmd::kParagraphDialog;  // 2995

// Editing.
constexpr int kPageNumberDialog = cmd::kPageNumber;  // 33124
constexpr int kFillData = 33145;

// Objects.
constexpr int kAlignLeft = 33025;
constexpr int kAlignRight = 33044;
constexpr int kAlignTop = 33034;
constexpr int kAlignBottom = 33035;
constexpr int kCenterHorizontally = 33038;
constexpr int kCenterVertically = 33037;
constexpr int kEqualHorizontalSpacing = 33339;
constexpr int kEqualVerticalSpacing = 33340;
constexpr int kObjectProperties = cmd::kObjectProperties;  // 33158
constexpr int kLockSelectionAbsolute = cmd::kAbsoluteLock;  // 33155
constexpr int kBringToTop = 33045;
constexpr int kSendToBottom = 33046;
constexpr int kMoveUpOneLayer = 33047;
constexpr int kMoveDownOneLayer = 33048;
constexpr int kSameWidth = 33341;
constexpr int kSameHeight = 33342;
constexpr int kSameSize = 33343;
constexpr int kGroup = cmd::kGroup;      // 33159
constexpr int kUngroup = cmd::kUngroup;  // 33160

// Pages and sheets.
constexpr int kEditHeader = cmd::kHeader;  // 33122
constexpr int kEditFooter = cmd::kFooter;  // 33123
constexpr int kAddBlankPage = cmd::kInsertPageAfter;  // 2915
constexpr int kDeletePage = cmd::kDeletePage;  // 33058
constexpr int kPageSetup = cmd::kPageSetup;  // 2873

// Tables.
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

// Revisions.
constexpr int kAcceptRejectRevisions = cmd::kAcceptRevisions;  // 33362

// InsertObject: the insertion tool of each object kind 0 to 26, by kind.
constexpr int kInsertObjectCommands[27] = {
    33068,  // 0 button
    33075,  // 1 circle
    33231,  // 2 circular seal
    33185,  // 3 cone
    33161,  // 4 curve
    33134,  // 5 polyline
    33176,  // 6 cross polygon
    33182,  // 7 cube
    33181,  // 8 cylinder
    2867,   // 9 ellipse
    33180,  // 10 four-pointed star
    2853,   // 11 picture
    2863,   // 12 line
    33178,  // 13 five-pointed star
    33137,  // 14 polygon
    33162,  // 15 regular polygon
    33183,  // 16 pyramid
    2864,   // 17 rectangle
    33232,  // 18 square seal
    33338,  // 19 rotated text
    2866,   // 20 rounded rectangle
    33070,  // 21 table
    33114,  // 22 text circle
    2884,   // 23 text box
    41704,  // 24 watermark
    2852,   // 25 chart
    57856,  // 26 embedded object (the system's insert-object dialog)
};

}  // namespace vantre::component_cmd
