/*
 * Holds the fixed lists that the page-setup, page-number and watermark dialogs offer, and looks
 * papers up by size. The paper table stores sizes in 0.1 mm with a printer code. PaperIndexOf
 * matches a size in either orientation, and PaperCodeOf turns a miss into kPaperUser. Each list is
 * handed out as a span over a static array, so it stays valid for the whole program.
 */
#include "engine/base/page_choices.h"

#include <array>

namespace vantre {
namespace {

// Entries 8 and 11 share 1760 by 1100, so a lookup of that size always returns 8. Sizes without a
// code of their own print as kPaperUser.
constexpr std::array<PaperSize, 14> kPapers = {{
    {"A3 297x420 毫米", 2970, 4200, kPaperA3},
    {"A4 210x297 毫米", 2100, 2970, kPaperA4},
    {"A5 148x210 毫米", 1480, 2100, kPaperA5},
    {"B5 182x257 毫米", 1820, 2570, kPaperB5},
    {"8开 26x36.8 厘米", 2600, 3680, kPaperUser},
    {"16开 18.4x26 厘米", 1840, 2600, kPaperUser},
    {"32开 13x18.4 厘米", 1300, 1840, kPaperUser},
    {"大32开 14x20.3 厘米", 1400, 2030, kPaperUser},
    {"普通信封(小)176x110 毫米", 1760, 1100, kPaperUser},
    {"普通信封(中)220x110 毫米", 2200, 1100, kPaperUser},
    {"普通信封(大)324x229 毫米", 3240, 2290, kPaperUser},
    {"大信封 176x110 毫米", 1760, 1100, kPaperUser},
    {"名片(水平) 90x55 毫米", 900, 550, kPaperUser},
    {"名片(垂直) 55x90 毫米", 550, 900, kPaperUser},
}};

constexpr std::array<const char*, kPageNumberFormatCount> kFormatNames = {
    "不显示页号", "1", "- 1 -", "1.", "( 1 )", "第 1 页", "·1·"};

// Index 5, the default position, is the bottom-right entry.
constexpr std::array<const char*, kPageNumberPositionCount> kPositionNames = {
    "页面顶端居左", "页面顶端居中",   "页面顶端居右",   "页面底端居左",      "页面底端居中",
    "页面底端居右", "页面上垂直居中", "页面上垂直居左", "单页居右,双页居左",
};

constexpr std::array<const char*, 23> kWatermarkTexts = {
    "公司绝密",     "部门绝密", "请勿带出",   "保密",  "传阅",     "样本",   "原件",  "散发",
    "试行草案",     "复印件",   "禁止复制",   "机密",  "机要文件", "草案",   "紧急",  "ASAP",
    "CONFIDENTIAL", "COPY",     "DON'T COPY", "DRAFT", "ORIGINAL", "URGENT", "SAMPLE"};

}  // namespace

std::span<const char* const> PageNumberFormatNames() { return kFormatNames; }
std::span<const char* const> PageNumberPositionNames() { return kPositionNames; }
std::span<const char* const> WatermarkTexts() { return kWatermarkTexts; }

std::span<const PaperSize> PaperSizes() { return kPapers; }

std::optional<size_t> PaperIndexOf(int32_t width, int32_t height) {
  // The exact orientation first: the two business cards are each other turned.
  for (size_t i = 0; i < kPapers.size(); ++i) {
    // A landscape A4, 2970 by 2100, misses this pass and matches index 1 in the next. Meanwhile
    // 900 by 550 matches the horizontal card, index 12, before the turned vertical one is tried.
    if (kPapers[i].width == width && kPapers[i].height == height) return i;
  }
  for (size_t i = 0; i < kPapers.size(); ++i) {
    if (kPapers[i].width == height && kPapers[i].height == width) return i;
  }
  return std::nullopt;
}

int32_t PaperCodeOf(int32_t width, int32_t height) {
  const std::optional<size_t> index = PaperIndexOf(width, height);
  return index ? kPapers[*index].code : kPaperUser;
}

}  // namespace vantre
