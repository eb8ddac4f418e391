// The texts of seals: arc texts cut into one character object each, and the plain text that fills
// a seal's text frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace vantre {

class CRotateChar;
class CTextObj;
struct CharFormat;

// The red of new seals.
constexpr COLORREF kSealRed = 255;

// `gbk` cut into its characters (a double-byte character stays whole).
std::vector<std::string> SplitSealChars(std::string_view gbk);

// A character object of the class defaults holding `character` in `colour`, as large as its font.
std::unique_ptr<CRotateChar> MakeSealChar(const std::string& character, COLORREF colour);

// Makes the box of `c` as large as its font is high, in both directions, keeping its top-left.
void FitCharToFont(CRotateChar& c);

// The arc characters joined again.
std::string JoinSealChars(const std::vector<std::unique_ptr<CRotateChar>>& chars);

// Replaces everything `frame` holds by one paragraph of `gbk` in `format`.
void SetFrameText(CTextObj& frame, std::string_view gbk, const CharFormat& format);

}  // namespace vantre
