// Colours are 0x00BBGGRR values as stored in documents.
#pragma once

#include <cstdint>

namespace vantre {

using COLORREF = uint32_t;

// "No colour": a fill of this colour paints nothing; a page background of it counts as white.
constexpr COLORREF kNoColor = 0xFF000000;

constexpr COLORREF Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t RedOf(COLORREF c) { return c & 0xFF; }
constexpr uint8_t GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

}  // namespace vantre
