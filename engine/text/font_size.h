// Character size codes (FontNum): a positive code is a size in points; 0 to -14 are the fifteen
// Chinese named sizes, from "初号" down to "小七号". Layout needs heights in 0.01 mm, the size
// boxes need names, and old documents stored heights where codes belong today.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vantre {

// Named sizes run from code 0 to code -14.
constexpr int32_t kSmallestNamedFontNum = -14;
constexpr int kNamedFontSizeCount = 15;

// The code itself, unless it lies below the named sizes: such codes behave as "五号" (-9).
int32_t EffectiveFontNum(int32_t code);

// Character height in 0.01 mm: the table height of a named size, MulDiv(points, 2540, 72) for
// points.
int32_t FontNumToHeight(int32_t code);

// GBK name of a named size ("五号" for -9); empty for point sizes.
std::string_view FontNumName(int32_t code);

// One entry of the size list offered to users: the text shown (GBK) and the code it stands for.
struct FontSizeChoice {
  std::string_view text;
  int32_t code;
};
// The 15 named sizes followed by the usual point sizes.
std::span<const FontSizeChoice> OfferedFontSizes();

// Older versions stored some sizes as heights in 0.01 mm. A stored value of 185 or more is such a
// height when it matches one of the known pairs and becomes that pair's point size; an unmatched
// value stays as it is (a large point size).
int32_t ConvertStoredFontNum(int32_t stored);

// The largest size the larger and smaller steps lead to, in points.
constexpr int32_t kLargestSteppedFontNum = 168;

// One size larger / smaller (the "增大字号" and "减小字号" commands and their keys). Named sizes
// step to the next name ("初号" continues as points, "小七号" becomes 5 points); points step to the
// neighbouring entry of the offered list, or by a tenth (at least 1) off the list; nothing steps
// past 168 points or below 5 points. A step never goes the wrong way: a size already above 168
// points stays as it is when made larger, where capping would shrink it.
int32_t LargerFontNum(int32_t code);
int32_t SmallerFontNum(int32_t code);

// A size typed or chosen in a size box (GBK): a named size ("小四号", also without its "号") or
// whole points from 1 to 748, surrounding blanks ignored. The number is read as a double, so a
// typed "12.0" is 12; a size with a fraction (10.5) has no code and answers nothing, rather than
// becoming another size.
std::optional<int32_t> ParseFontSize(std::string_view gbk);

// What every size box and size setter says about a size it cannot take (UTF-8).
constexpr char kInvalidFontSizeMessage[] = "设置的字号不合法！";

}  // namespace vantre
