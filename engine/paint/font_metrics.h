// Character widths for layout. Layout measures at one fixed reference resolution, whatever the
// zoom or the device, so screen, print and PDF break lines identically.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantre {

// The resolution layout measures at: the screen resolution documents were edited at.
constexpr int kReferenceDpi = 96;

// A Latin font as layout asks for it, in reference-resolution pixels.
struct LatinFontKey {
  std::string face;    // GBK
  int32_t height = 0;  // character height (the negative-height request)
  int32_t width = 0;   // 0 = natural
  int32_t weight = 400;
  bool italic = false;
  friend bool operator==(const LatinFontKey&, const LatinFontKey&) = default;
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Advance widths of characters 32..127 in reference pixels.
  virtual std::array<int32_t, 96> AsciiWidths(const LatinFontKey& font) = 0;
  // The average character width in reference pixels (used to scale a font's width).
  virtual int32_t AverageCharWidth(const LatinFontKey& font) = 0;
};

// Metrics that need no font files, for tests and tools: every printable ASCII character is half the
// character height wide (the rule of the Chinese system faces), scaled by a requested width.
class FixedFontMetrics : public FontMetrics {
 public:
  std::array<int32_t, 96> AsciiWidths(const LatinFontKey& font) override;
  int32_t AverageCharWidth(const LatinFontKey& font) override;
};

}  // namespace vantre
