// Measuring runs for layout, in 0.01 mm at the reference resolution, whatever the zoom or device.
// A measuring context is selected for one run at a time and shared by all measuring of a layout
// pass; it keeps the ASCII width tables of the last ten Latin fonts it needed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/text_unit.h"
#include "engine/paint/font_metrics.h"

namespace vantre {

class CSentence;

// A new row's slots are this high (0.1 mm) until the row is laid out.
constexpr int32_t kSlotHeight = 63;
// The width (0.1 mm) of a run holding nothing but the paragraph mark.
constexpr int32_t kBareMarkWidth = 15;

class TextMeasure {
 public:
  explicit TextMeasure(FontMetrics& metrics) : metrics_(metrics) {}
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // A run's character height in 0.01 mm: its size (75 % for super- and subscript), or ten times
  // the height of the object it carries. Never negative.
  static int32_t RunHeight(const CSentence& run);
  // The height a run takes in its row, 0.1 mm.
  static int32_t RunHeightUnits(const CSentence& run) { return (RunHeight(run) + 5) / 10; }

  // Sets measuring up for `run`'s font and spacing.
  void Select(const CSentence& run);
  // The advance of one character of the selected run, 0.01 mm: 0 for the paragraph mark and other
  // control characters, the carried object's width for the object placeholder, the font's table
  // for ASCII, the common double-byte advance for anything else (a double-byte character reads as
  // its lead byte).
  int32_t CharWidth(TextUnit unit);
  // The advances of all of `run`'s characters (a leading paragraph mark included), 0.01 mm.
  std::vector<int32_t> CharWidths(const CSentence& run);
  // The width of `run`'s characters after a leading paragraph mark, 0.1 mm (rounded).
  int32_t RunWidth(const CSentence& run);
  // The width a run takes in its row, 0.1 mm: its object's width, 15 for a bare paragraph mark,
  // else RunWidth.
  int32_t NaturalWidth(const CSentence& run);
  // Sets `run`'s width and height from its left and top; a carried object moves to the run's
  // origin.
  void MeasureRun(CSentence& run);

  // The common double-byte advance of the selected run, 0.01 mm.
  int32_t double_byte_advance() const { return double_byte_; }

 private:
  static constexpr int kCacheSize = 10;
  struct CacheEntry {
    LatinFontKey key;
    int32_t scale = 100;
    bool used = false;
    std::array<int32_t, 96> widths{};  // 0.01 mm, spacing not included
  };
  // The table of a Latin font, measured once through the rotating cache.
  const CacheEntry& LatinTable(const LatinFontKey& key, int32_t scale);
  const CacheEntry* SelectedTable();

  FontMetrics& metrics_;
  std::array<CacheEntry, kCacheSize> cache_{};
  int next_slot_ = 0;

  // The selected run.
  LatinFontKey key_;
  int32_t scale_ = 100;
  int32_t spacing_ = 0;  // CharMargin in 0.01 mm
  int32_t double_byte_ = 0;
  int32_t object_width_ = 0;  // 0.01 mm
  bool has_object_ = false;
  const CacheEntry* table_ = nullptr;  // fetched when the first ASCII character asks for it
  bool table_ready_ = false;
};

}  // namespace vantre
