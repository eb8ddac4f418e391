/*
 * Maps size codes to heights, names and steps, and reads typed sizes. The named sizes sit in one
 * table of GBK names and heights, indexed by the negated code. The offered list reuses those names
 * and then adds point sizes in ascending order, and the step helper searches that list for
 * neighbours. FontNumToHeight and the step functions first pass the code through EffectiveFontNum,
 * which keeps the negated code inside the table.
 */
#include "engine/text/font_size.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/muldiv.h"
#include "engine/objects/basic_obj.h"

namespace vantre {
namespace {

struct NamedSize {
  std::string_view name;
  int32_t height;  // 0.01 mm
};

// Indexed by the negated code. There is no "小三号".
constexpr std::array<NamedSize, kNamedFontSizeCount> kNamedSizes{{
    {"\xB3\xF5\xBA\xC5", 1267},          // 初号
    {"\xD0\xA1\xB3\xF5\xBA\xC5", 1110},  // 小初号
    {"\xD2\xBB\xBA\xC5", 966},           // 一号
    {"\xD0\xA1\xD2\xBB\xBA\xC5", 842},   // 小一号
    {"\xB6\xFE\xBA\xC5", 740},           // 二号
    {"\xD0\xA1\xB6\xFE\xBA\xC5", 637},   // 小二号
    {"\xC8\xFD\xBA\xC5", 555},           // 三号
    {"\xCB\xC4\xBA\xC5", 493},           // 四号
    {"\xD0\xA1\xCB\xC4\xBA\xC5", 425},   // 小四号
    {"\xCE\xE5\xBA\xC5", 370},           // 五号
    {"\xD0\xA1\xCE\xE5\xBA\xC5", 315},   // 小五号
    {"\xC1\xF9\xBA\xC5", 281},           // 六号
    {"\xD0\xA1\xC1\xF9\xBA\xC5", 247},   // 小六号
    {"\xC6\xDF\xBA\xC5", 221},           // 七号
    {"\xD0\xA1\xC6\xDF\xBA\xC5", 185},   // 小七号
}};

// Named entries come first (codes 0 to -14), then point sizes in strictly ascending order;
// OfferedPoints and StepPoints depend on that order.
constexpr std::array<FontSizeChoice, 41> kOffered{{
    {kNamedSizes[0].name, 0},
    {kNamedSizes[1].name, -1},
    {kNamedSizes[2].name, -2},
    {kNamedSizes[3].name, -3},
    {kNamedSizes[4].name, -4},
    {kNamedSizes[5].name, -5},
    {kNamedSizes[6].name, -6},
    {kNamedSizes[7].name, -7},
    {kNamedSizes[8].name, -8},
    {kNamedSizes[9].name, -9},
    {kNamedSizes[10].name, -10},
    {kNamedSizes[11].name, -11},
    {kNamedSizes[12].name, -12},
    {kNamedSizes[13].name, -13},
    {kNamedSizes[14].name, -14},
    {"5", 5},
    {"6", 6},
    {"7", 7},
    {"8", 8},
    {"9", 9},
    {"10", 10},
    {"11", 11},
    {"12", 12},
    {"14", 14},
    {"16", 16},
    {"18", 18},
    {"21", 21},
    {"24", 24},
    {"27", 27},
    {"31", 31},
    {"36", 36},
    {"48", 48},
    {"72", 72},
    {"96", 96},
    {"128", 128},
    {"168", 168},
    {"272", 272},
    {"405", 405},
    {"524", 524},
    {"624", 624},
    {"748", 748},
}};

struct OldHeight {
  int32_t height;  // 0.01 mm, as older versions stored it
  int32_t points;
};

constexpr std::array<OldHeight, 26> kOldHeights{{
    {185, 5},    {221, 6},     {247, 7},     {281, 8},     {315, 9},     {370, 10},   {388, 11},
    {425, 12},   {493, 14},    {555, 16},    {637, 18},    {740, 21},    {842, 24},   {966, 27},
    {1110, 31},  {1267, 36},   {1693, 48},   {2540, 72},   {3386, 96},   {4515, 128}, {5926, 168},
    {9600, 272}, {14300, 405}, {18500, 524}, {22000, 624}, {26400, 748},
}};

}  // namespace

int32_t EffectiveFontNum(int32_t code) {
  // For example, -15 and every code below it become the default code, while -14 and everything
  // above it pass unchanged.
  return code < kSmallestNamedFontNum ? kDefaultFontNum : code;
}

int32_t FontNumToHeight(int32_t code) {
  code = EffectiveFontNum(code);
  // For example, 12 points is 12 × 2540 / 72, about 423 hundredths of a millimetre.
  if (code > 0) return MulDiv(code, 2540, 72);
  return kNamedSizes[static_cast<size_t>(-code)].height;
}

std::string_view FontNumName(int32_t code) {
  // Unlike FontNumToHeight, this does not substitute the default, so a code below -14 gets an
  // empty name.
  if (code > 0 || code < kSmallestNamedFontNum) return {};
  return kNamedSizes[static_cast<size_t>(-code)].name;
}

std::span<const FontSizeChoice> OfferedFontSizes() { return kOffered; }

int32_t ConvertStoredFontNum(int32_t stored) {
  // Values below the smallest height in the table are taken as codes already, which covers every
  // named code. 370 becomes 10 points; 400 matches no pair and stays 400.
  if (stored < 185) return stored;
  for (const OldHeight& pair : kOldHeights) {
    if (pair.height == stored) return pair.points != 0 ? pair.points : kDefaultFontNum;
  }
  return stored;
}

namespace {

// The point sizes of the offered list, smallest first.
constexpr std::span<const FontSizeChoice> OfferedPoints() {
  return std::span<const FontSizeChoice>(kOffered).subspan(kNamedFontSizeCount);
}

// On the list, the step moves to the neighbouring entry: 12 becomes 14 when larger. Off the list,
// or past either end, it moves by a tenth: 13 goes by max(1, 1) to 14, and 748 goes by 74 to 822,
// which the cap turns into 168.
int32_t StepPoints(int32_t points, bool larger) {
  const auto list = OfferedPoints();
  const auto it = std::find_if(list.begin(), list.end(),
                               [points](const FontSizeChoice& c) { return c.code == points; });
  int32_t result;
  if (it != list.end() && larger && it + 1 != list.end()) {
    result = (it + 1)->code;
  } else if (it != list.end() && !larger && it != list.begin()) {
    result = (it - 1)->code;
  } else {
    const int32_t step = std::max(1, points / 10);
    result = larger ? points + step : points - step;
  }
  return std::min(result, kLargestSteppedFontNum);
}

constexpr int32_t kSmallestSteppedPoints = 5;
constexpr int32_t kLargestTypedPoints = 748;

}  // namespace

int32_t LargerFontNum(int32_t code) {
  code = EffectiveFontNum(code);
  int32_t result;
  if (code < 0) {
    result = code + 1;
  } else {
    // "初号" continues as the points of its height.
    const int32_t points = code == 0 ? MulDiv(FontNumToHeight(0), 72, 2540) : code;
    result = StepPoints(points, true);
  }
  // Keeps the cap from shrinking a size: 200 steps by 20 to 220 and is capped to 168, which is
  // shorter, so 200 is kept.
  return FontNumToHeight(result) < FontNumToHeight(code) ? code : result;
}

int32_t SmallerFontNum(int32_t code) {
  code = EffectiveFontNum(code);
  int32_t result;
  if (code <= 0) {
    // Named codes step to the next smaller name, and -14 leaves the names for 5 points. Point
    // sizes at or below 5 stay where they are.
    result = code == kSmallestNamedFontNum ? kSmallestSteppedPoints : code - 1;
  } else if (code <= kSmallestSteppedPoints) {
    result = code;
  } else {
    result = StepPoints(code, false);
  }
  return FontNumToHeight(result) > FontNumToHeight(code) ? code : result;
}

std::optional<int32_t> ParseFontSize(std::string_view gbk) {
  while (!gbk.empty() && (gbk.front() == ' ' || gbk.front() == '\t')) gbk.remove_prefix(1);
  while (!gbk.empty() && (gbk.back() == ' ' || gbk.back() == '\t')) gbk.remove_suffix(1);
  if (gbk.empty()) return std::nullopt;
  constexpr std::string_view kHao = "\xBA\xC5";  // 号
  for (int i = 0; i < kNamedFontSizeCount; ++i) {
    const std::string_view name = kNamedSizes[static_cast<size_t>(i)].name;
    // The second test drops the trailing 号, so a name typed without it still matches; the loop
    // index i is the negated code.
    if (gbk == name || gbk == name.substr(0, name.size() - kHao.size())) return -i;
  }
  double value = 0;
  // from_chars accepts no leading '+', but it does accept exponents, so "1e2" reads as 100.
  const auto [end, error] = std::from_chars(gbk.data(), gbk.data() + gbk.size(), value);
  if (error != std::errc() || end != gbk.data() + gbk.size()) return std::nullopt;
  // The test is written as a negation so that NaN fails too; 10.5 passes the range test and then
  // fails the whole-number test.
  if (!(value >= 1 && value <= kLargestTypedPoints) || std::floor(value) != value)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace vantre
