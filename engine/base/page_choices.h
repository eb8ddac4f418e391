// What the page-setup, page-number and watermark dialogs exchange with the engine, and the paper
// sizes the page-setup dialog offers. Lengths are in 0.1 mm; the dialogs show millimetres.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/base/color.h"

namespace vantre {

// Page orientations as sheets store them; any other stored value counts as portrait.
constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscape = 2;
inline bool IsLandscape(int32_t orientation) { return orientation == kLandscape; }

// Printer paper codes.
constexpr int32_t kPaperA3 = 8;
constexpr int32_t kPaperA4 = 9;
constexpr int32_t kPaperA5 = 11;
constexpr int32_t kPaperB5 = 13;
constexpr int32_t kPaperUser = 256;

struct PaperSize {
  const char* name;       // UTF-8, as the list shows it
  int32_t width, height;  // portrait, 0.1 mm
  int32_t code;           // printer paper code
};
// The papers of the page-setup list, without its last entry "自定义" (custom).
std::span<const PaperSize> PaperSizes();
inline constexpr char kCustomPaperName[] = "自定义";
// The paper of that size in either orientation, or nothing (a custom size).
std::optional<size_t> PaperIndexOf(int32_t width, int32_t height);
// The printer paper code of a page of that size: a custom size prints as kPaperUser.
int32_t PaperCodeOf(int32_t width, int32_t height);

// Page background picture modes.
constexpr int32_t kBackgroundNone = 0;

// "页面设置". Width and height as the page is oriented.
struct PageSetupChoice {
  int32_t width = 2100, height = 2970;
  int32_t orientation = kPortrait;
  int32_t left = 200, top = 200, right = 200, bottom = 200;
  int32_t header = 150, footer = 170;  // from the top and from the bottom edge
  int32_t columns = 1;                 // 1 to 5
  int32_t column_spacing = 65;
  COLORREF back_color = 0x00FFFFFF;
  // The background picture: the file chosen (UTF-8; empty keeps the sheet's own picture, if any)
  // and its mode (0 none, 1 centred, 2 tiled, 3 stretched).
  std::string picture_path;
  int32_t picture_mode = kBackgroundNone;
  bool ruled_lines = false;
  COLORREF ruled_line_color = 0x00C0C0C0;
};
constexpr int32_t kMaxPageColumns = 5;

// "页号": the lists of formats, the first showing no number, and of positions (UTF-8).
constexpr int kPageNumberFormatCount = 7;
constexpr int kPageNumberPositionCount = 9;
constexpr int kDefaultPageNumberPosition = 5;
std::span<const char* const> PageNumberFormatNames();
std::span<const char* const> PageNumberPositionNames();
struct PageNumberChoice {
  int32_t format = 0;    // index into the format list
  int32_t position = 5;  // index into the position list
  int32_t first_number = 1;
  bool number_first_page = true;
  bool show_total = false;
};
constexpr int32_t kMaxFirstPageNumber = 9999;

// "水印". The sizes behind "大型", "标准" and "小型", in 0.01 mm of character height.
constexpr int16_t kWatermarkLarge = 8000;
constexpr int16_t kWatermarkStandard = 5000;
constexpr int16_t kWatermarkSmall = 3000;
// The texts the dialog's editable list offers (UTF-8).
std::span<const char* const> WatermarkTexts();
struct WatermarkChoice {
  std::string text;  // GBK; empty: no watermark
  std::string font;  // GBK face name
  int16_t size = kWatermarkStandard;
  bool horizontal = false;
};
// How the watermark dialog ended: "删除" removes the watermark.
enum class WatermarkAnswer { Cancel, Ok, Delete };

}  // namespace vantre
