#include "engine/paint/face_stand_ins.h"

#include <iterator>

namespace vantre {
namespace {

// AR PL UMing's and UKai's glyphs are TrueType outlines, which PDF writers embed as fonts; the
// Noto CJK faces (CFF outlines) come second. There is no free FangSong face: UKai's brush style is
// the nearest. The stand-ins' own half-width letters are poor (UMing and UKai draw them from
// bitmaps at screen sizes, with an "l" like a "1"; Noto's are proportional letters spread over the
// cells), so the letters come from the Liberation face of the same kind, serif for the Song, Kai
// and FangSong faces, sans for the Hei faces, fitted into the half-width cells.
constexpr FaceStandIns kStandIns[] = {
    {{"宋体", "新宋体", "SimSun", "NSimSun", "宋体_GB2312", nullptr},
     {"AR PL UMing CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"黑体", "SimHei", "黑体_GB2312", nullptr},
     {"Noto Sans CJK SC", "WenQuanYi Zen Hei", nullptr},
     "Liberation Sans"},
    {{"楷体", "楷体_GB2312", "KaiTi", "KaiTi_GB2312", nullptr},
     {"AR PL UKai CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"仿宋", "仿宋_GB2312", "FangSong", "FangSong_GB2312", nullptr},
     {"AR PL UKai CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"Times New Roman", nullptr}, {"Liberation Serif", nullptr}, nullptr},
    {{"Arial", nullptr}, {"Liberation Sans", nullptr}, nullptr},
    {{"Courier New", nullptr}, {"Liberation Mono", nullptr}, nullptr},
};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameFace(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

const char* const kChineseFallbackFamilies[4] = {"AR PL UMing CN", "Noto Serif CJK SC",
                                                 "WenQuanYi Zen Hei", nullptr};

const FaceStandIns* FaceStandInsBegin() { return std::begin(kStandIns); }
const FaceStandIns* FaceStandInsEnd() { return std::end(kStandIns); }

double WeightedAverageCharWidth(const std::function<double(char)>& advance) {
  // The weights (per thousand) of the original definition of a TrueType font's average width.
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz ";
  static constexpr int kWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  double sum = 0;
  for (size_t i = 0; i < std::size(kWeights); ++i) sum += kWeights[i] * advance(kLetters[i]);
  return sum / 1000;
}

const FaceStandIns* FindFaceStandIns(std::string_view utf8_face) {
  for (const FaceStandIns& entry : kStandIns) {
    for (const char* const* name = entry.names; *name != nullptr; ++name) {
      if (SameFace(utf8_face, *name)) return &entry;
    }
  }
  return nullptr;
}

}  // namespace vantre
