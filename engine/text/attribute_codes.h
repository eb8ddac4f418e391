// The 16-bit codes that name every format field in attribute lists, in the generic attribute setter
// and in the format commands. The numbers are those stored in documents.
#pragma once

namespace vantre {

enum AttributeCode : int {
  kAttrFontName = 1,
  kAttrFontNum = 2,
  kAttrFontColor = 3,
  kAttrWeight = 4,
  kAttrItalic = 5,
  kAttrVerAlignment = 6,
  kAttrCharMargin = 7,
  kAttrUnderLine = 8,
  kAttrDeleteLine = 9,
  kAttrCharScale = 10,
  kAttrSenType = 11,
  kAttrAlignment = 14,
  kAttrLineSpace = 15,
  kAttrLeftMargin = 16,
  kAttrTopMargin = 17,
  kAttrRightMargin = 18,
  kAttrSenMacro = 19,
  kAttrBoxText1 = 26,
  kAttrMenuReplace = 27,
  kAttrFieldName = 28,
  kAttrFollowObj = 29,
  kAttrTextEffect = 31,
  kAttrSenGroundColor = 32,
  kAttrRowLines = 33,
  kAttrRowLineColor = 34,
  kAttrFirstLineIndent = 35,
  kAttrEmend = 36,
  kAttrQuickMenu = 37,
};

}  // namespace vantre
