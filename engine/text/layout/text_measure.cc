/*
 * Measures runs for layout in 0.01 mm. Select stores one run's font key, scale, spacing,
 * double-byte advance and any inline object, and CharWidth answers each character from that stored
 * state, so every width query must follow a Select of the same run. ASCII widths come from a
 * ten-slot cache of Latin tables filled through FontMetrics; the table is fetched at Select for a
 * Latin run, else on the first ASCII character. RunWidth, CharWidths and NaturalWidth select for
 * themselves, and MeasureRun turns the natural width and height into the run's rectangle.
 */
#include "engine/text/layout/text_measure.h"

#include <algorithm>
#include <limits>

#include "engine/base/muldiv.h"
#include "engine/text/sentence.h"

namespace vantre {
namespace {

// Sizes, spacings and object widths come from files; one character never gets wider than 10 m,
// so that sums over whole texts stay far inside 64 bits and rectangles inside 32.
constexpr int64_t kLargestWidth = 10'000'000;

// Clamps to 0 through 10 m, so a negative width from a file counts as 0.
int32_t ClampWidth(int64_t w) {
  return static_cast<int32_t>(std::clamp<int64_t>(w, 0, kLargestWidth));
}

// A quarter of the int32 range either way, so a coordinate plus a width cannot overflow 32 bits.
int32_t ClampUnits(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min() / 4,
                                                  std::numeric_limits<int32_t>::max() / 4));
}

}  // namespace

int32_t TextMeasure::RunHeight(const CSentence& run) {
  if (const CBasicObj* object = run.inline_object()) {
    // The object's height is in 0.1 mm; times ten gives 0.01 mm.
    return ClampWidth(static_cast<int64_t>(object->GetRect().Height()) * 10);
  }
  const CharFormat& f = run.format();
  int64_t height = std::max(0, f.FontHeight());
  // Example: a run of SenType 1 or 2 with font height 400 measures 300.
  if (f.SenType == 1 || f.SenType == 2) height = height * 3 / 4;
  return ClampWidth(height);
}

void TextMeasure::Select(const CSentence& run) {
  const CharFormat& f = run.format();
  const int64_t h = RunHeight(run);
  scale_ = f.CharScale > 0 ? f.CharScale : 100;
  spacing_ = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(f.CharMargin) * 10, -kLargestWidth, kLargestWidth));
  // Vertical faces ("@...") lie on their side: their width scale works the other way.
  const bool vertical = !f.FontName.empty() && f.FontName.front() == '@';
  // For '@' faces the scale is inverted: 200 becomes 50 and 50 becomes 200; the max keeps it at
  // least 1 once the scale passes 10000.
  const int64_t scale = vertical ? std::max<int64_t>(1, 100 * 100 / scale_) : scale_;
  // Every non-ASCII character advances by the scaled height plus spacing: height 400, scale 50 and
  // spacing 20 give 220.
  double_byte_ = ClampWidth(h * scale / 100 + spacing_);
  has_object_ = run.inline_object() != nullptr;
  object_width_ =
      has_object_ ? ClampWidth(static_cast<int64_t>(run.inline_object()->GetRect().Width()) * 10)
                  : 0;
  key_.face = f.FontName;
  key_.height = MulDiv(static_cast<int32_t>(h), kReferenceDpi, 254);
  key_.width = 0;
  key_.weight = f.Weight;
  key_.italic = f.Italic != 0;
  // Reset so that the new key's table is looked up again rather than reusing the previous run's.
  table_ready_ = false;
  table_ = nullptr;
  if (run.IsLatin()) SelectedTable();
}

const TextMeasure::CacheEntry* TextMeasure::SelectedTable() {
  if (!table_ready_) {
    table_ = &LatinTable(key_, scale_);
    table_ready_ = true;
  }
  return table_;
}

const TextMeasure::CacheEntry& TextMeasure::LatinTable(const LatinFontKey& key, int32_t scale) {
  // Linear search over used slots; on a miss the slot after the last one written is overwritten in
  // turn, so the cache keeps the last ten distinct key and scale pairs.
  for (const CacheEntry& entry : cache_) {
    if (entry.used && entry.scale == scale && entry.key == key) return entry;
  }
  CacheEntry& entry = cache_[static_cast<size_t>(next_slot_)];
  next_slot_ = (next_slot_ + 1) % kCacheSize;
  entry.key = key;
  entry.scale = scale;
  entry.used = true;
  LatinFontKey font = key;
  if (scale != 100) {
    const int64_t average = metrics_.AverageCharWidth(font);
    // A scaled font never falls back to its natural width.
    font.width = static_cast<int32_t>(std::clamp<int64_t>(average * scale / 100, 1, kLargestWidth));
  }
  const std::array<int32_t, 96> pixels = metrics_.AsciiWidths(font);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Negative metric widths count as 0; spacing is left out here and added by CharWidth on each
    // query.
    entry.widths[i] = ClampWidth(MulDiv(std::max(0, pixels[i]), 254, kReferenceDpi));
  }
  return entry;
}

int32_t TextMeasure::CharWidth(TextUnit unit) {
  // The placeholder takes the object's width only when the selected run carries an object;
  // otherwise it falls through to the code checks.
  if (unit == kObjectPlaceholder && has_object_) return object_width_;
  // Only the low byte decides the class, which is how a double-byte unit reads as its lead byte.
  const unsigned code = unit & 0xFF;
  if (code < 32) return 0;
  if (code <= 127)
    return ClampWidth(static_cast<int64_t>(SelectedTable()->widths[code - 32]) + spacing_);
  return double_byte_;
}

std::vector<int32_t> TextMeasure::CharWidths(const CSentence& run) {
  Select(run);
  const std::string& text = run.text();
  std::vector<int32_t> widths;
  widths.reserve(text.size() / 2);
  // Steps two bytes at a time, so a trailing odd byte is ignored.
  for (size_t i = 0; i + 1 < text.size(); i += 2) widths.push_back(CharWidth(UnitAt(text, i)));
  return widths;
}

int32_t TextMeasure::RunWidth(const CSentence& run) {
  Select(run);
  const std::string& text = run.text();
  int64_t sum = 0;
  // Summed per character for every class, so that a run measures as wide as the pour found it.
  for (size_t i = run.StartsParagraph() ? 2 : 0; i + 1 < text.size(); i += 2)
    sum += CharWidth(UnitAt(text, i));
  return ClampUnits((sum + 5) / 10);
}

int32_t TextMeasure::NaturalWidth(const CSentence& run) {
  if (const CBasicObj* object = run.inline_object())
    return ClampUnits(std::max(0, object->GetRect().Width()));
  // An inline object is checked first, so it wins over the bare-mark width.
  if (run.IsBareParagraphMark()) return kBareMarkWidth;
  return RunWidth(run);
}

void TextMeasure::MeasureRun(CSentence& run) {
  const CRect r = run.GetRect();
  const int32_t width = NaturalWidth(run);
  int32_t height = RunHeightUnits(run);
  // A FollowObj replaces the font height with its own height and is set to 0,0 with its size
  // unchanged, negative sizes taken as 0.
  if (CBasicObj* object = run.mutable_format().FollowObj.get()) {
    const CRect o = object->GetRect();
    height = ClampUnits(std::max(0, o.Height()));
    object->SetRectRaw(0, 0, ClampUnits(std::max(0, o.Width())), height);
  }
  // Left and top stay where they are; right and bottom follow from them.
  run.SetRectRaw(r.left, r.top, ClampUnits(static_cast<int64_t>(r.left) + width),
                 ClampUnits(static_cast<int64_t>(r.top) + height));
}

}  // namespace vantre
