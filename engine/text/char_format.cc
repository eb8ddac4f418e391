/*
 * Implements the character format record: a deep-copying assignment, equality with and without the
 * inline object, and a code-driven interface (SetValue, SetString, Value, IsDefault) through which
 * attribute lists and format commands read and write fields by their 16-bit attribute code.
 * IsDefault decides which fields a save writes, and its answers follow the member initializers in
 * the header.
 */
#include "engine/text/char_format.h"

#include "engine/text/attribute_codes.h"
#include "engine/text/font_size.h"

namespace vantre {

// The members first take their initializers and are then overwritten by the assignment, which
// clones the inline object and the history.
CharFormat::CharFormat(const CharFormat& other) { *this = other; }

CharFormat& CharFormat::operator=(const CharFormat& other) {
  if (this == &other) return *this;
  FontName = other.FontName;
  FontColor = other.FontColor;
  Weight = other.Weight;
  Italic = other.Italic;
  CharMargin = other.CharMargin;
  UnderLine = other.UnderLine;
  DeleteLine = other.DeleteLine;
  CharScale = other.CharScale;
  SenType = other.SenType;
  SenMacro = other.SenMacro;
  // Cloning means a copy never shares an object with its source, so by operator== a copied format
  // carrying an object differs from the original.
  FollowObj = other.FollowObj ? other.FollowObj->Clone() : nullptr;
  SenGroundColor = other.SenGroundColor;
  TextEffect = other.TextEffect;
  FontNum = other.FontNum;
  Emend = other.Emend ? other.Emend->Clone() : nullptr;
  return *this;
}

bool CharFormat::SameExceptObject(const CharFormat& b) const {
  return FontName == b.FontName && FontColor == b.FontColor && Weight == b.Weight &&
         Italic == b.Italic && CharMargin == b.CharMargin && UnderLine == b.UnderLine &&
         DeleteLine == b.DeleteLine && CharScale == b.CharScale && SenType == b.SenType &&
         SenMacro == b.SenMacro && SenGroundColor == b.SenGroundColor &&
         TextEffect == b.TextEffect && FontNum == b.FontNum &&
         SameHistory(Emend.get(), b.Emend.get());
}

bool operator==(const CharFormat& a, const CharFormat& b) {
  // Inline objects are compared by address: two null pointers match, two distinct objects never
  // do, even when their contents are equal.
  return a.FollowObj == b.FollowObj && a.SameExceptObject(b);
}

bool CharFormat::IsNumericCode(int code) {
  // The same eleven codes that SetValue and Value handle, so a true answer means SetValue will
  // accept the code.
  switch (code) {
    case kAttrFontNum:
    case kAttrFontColor:
    case kAttrWeight:
    case kAttrItalic:
    case kAttrCharMargin:
    case kAttrUnderLine:
    case kAttrDeleteLine:
    case kAttrCharScale:
    case kAttrSenType:
    case kAttrTextEffect:
    case kAttrSenGroundColor: return true;
    default: return false;
  }
}

bool CharFormat::SetValue(int code, int32_t value) {
  switch (code) {
    case kAttrFontNum: FontNum = value; return true;
    // Colour codes convert the int32 to the colour type; Value converts back the same way.
    case kAttrFontColor: FontColor = static_cast<COLORREF>(value); return true;
    case kAttrWeight: Weight = value; return true;
    case kAttrItalic: Italic = value; return true;
    case kAttrCharMargin: CharMargin = value; return true;
    case kAttrUnderLine: UnderLine = value; return true;
    case kAttrDeleteLine: DeleteLine = value; return true;
    case kAttrCharScale: CharScale = value; return true;
    case kAttrSenType: SenType = value; return true;
    case kAttrTextEffect: TextEffect = value; return true;
    case kAttrSenGroundColor: SenGroundColor = static_cast<COLORREF>(value); return true;
    default: return false;
  }
}

bool CharFormat::SetString(int code, std::string_view value) {
  switch (code) {
    case kAttrFontName: FontName = value; return true;
    case kAttrSenMacro: SenMacro = value; return true;
    default: return false;
  }
}

void CharFormat::SetInstruction(std::string_view instruction) {
  SenMacro = instruction;
  // A non-empty instruction recolours the run and keeps any underline; an empty one resets both
  // colour and underline to 0, overwriting whatever colour the run had before.
  if (!SenMacro.empty()) {
    FontColor = 0xFF0000;
  } else {
    FontColor = 0;
    UnderLine = 0;
  }
}

void CharFormat::SetEmend(const CEmendInfo* history) {
  Emend = history ? history->Clone() : nullptr;
}

int32_t CharFormat::Value(int code) const {
  switch (code) {
    case kAttrFontNum: return FontNum;
    case kAttrFontColor: return static_cast<int32_t>(FontColor);
    case kAttrWeight: return Weight;
    case kAttrItalic: return Italic;
    case kAttrCharMargin: return CharMargin;
    case kAttrUnderLine: return UnderLine;
    case kAttrDeleteLine: return DeleteLine;
    case kAttrCharScale: return CharScale;
    case kAttrSenType: return SenType;
    case kAttrTextEffect: return TextEffect;
    case kAttrSenGroundColor: return static_cast<int32_t>(SenGroundColor);
    // Text, object, history and unknown codes answer 0, which the default case of IsDefault relies
    // on.
    default: return 0;
  }
}

bool CharFormat::IsDefault(int code) const {
  // A save asks this for every field of every run: compare with the defaults directly.
  switch (code) {
    case kAttrFontName: return FontName == kDefaultFaceName;
    case kAttrSenMacro: return SenMacro.empty();
    case kAttrFollowObj: return FollowObj == nullptr;
    // An empty history counts as default just like an absent one.
    case kAttrEmend: return !Emend || Emend->IsEmpty();
    case kAttrFontNum: return FontNum == kDefaultFontNum;
    case kAttrWeight: return Weight == kNormalWeight;
    case kAttrCharScale: return CharScale == kNormalCharScale;
    // Fields whose defaults are not 0 need their own cases: a background of 0 would otherwise
    // count as default, though a new record starts at kNoBackground.
    case kAttrSenGroundColor: return SenGroundColor == kNoBackground;
    default:
      // For example Italic 1 gives Value 1, so IsDefault(kAttrItalic) is false; FontColor 0 counts
      // as default.
      return Value(code) == 0;  // the other numeric fields default to 0; unknown codes answer 0
  }
}

int32_t CharFormat::FontHeight() const { return FontNumToHeight(FontNum); }

}  // namespace vantre
