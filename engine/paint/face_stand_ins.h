// The installed families that stand in for the faces documents name (mostly Windows faces such as
// 宋体 or Arial), shared by every painter of text: the Qt canvas and metrics (platform/font_faces)
// and the PDF writer (engine/pdf), so that the screen and an exported file choose the same fonts.
#pragma once

#include <functional>
#include <string_view>

namespace vantre {

struct FaceStandIns {
  const char* names[8];  // UTF-8, the last entry followed by nullptr
  const char* families[3];
  // The Chinese system faces: the face their printable ASCII characters are drawn from.
  const char* latin_family;
};

// Every entry of the table, for listing the faces a user may choose and registering aliases.
const FaceStandIns* FaceStandInsBegin();
const FaceStandIns* FaceStandInsEnd();

// The entry naming `utf8_face` (ASCII names compared without case), or nullptr.
const FaceStandIns* FindFaceStandIns(std::string_view utf8_face);

// Chinese glyphs for faces that have none of their own, best first, ending with nullptr.
extern const char* const kChineseFallbackFamilies[4];

// The family unknown Latin faces are drawn in: the system's usual stand-in for Arial.
inline constexpr const char* kLatinFallbackFamily = "Liberation Sans";

// The average character width Windows reports for classic TrueType faces: the frequency-weighted
// mean of the lowercase letters and the space, given the advance of each.
double WeightedAverageCharWidth(const std::function<double(char)>& advance);

}  // namespace vantre
