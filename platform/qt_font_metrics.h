// Character widths for layout from the installed fonts, at the reference resolution. The Chinese
// system faces follow their Windows rule (printable ASCII half the character height wide) whatever
// font stands in for them, so lines break as in documents made there; other faces are measured
// through their stand-ins (Liberation for Arial, Times New Roman and Courier New, which share their
// advance widths) or themselves when installed.
//
// Needs a QGuiApplication. Not thread-safe (one per layout thread).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/paint/font_metrics.h"

namespace vantre {

class QtFontMetrics : public FontMetrics {
 public:
  std::array<int32_t, 96> AsciiWidths(const LatinFontKey& font) override;
  int32_t AverageCharWidth(const LatinFontKey& font) override;

 private:
  struct Entry {
    LatinFontKey key;
    std::array<int32_t, 96> widths{};
    int32_t average = 0;
  };
  const Entry& Measure(const LatinFontKey& font);

  std::vector<Entry> cache_;  // most recently used last
};

}  // namespace vantre
