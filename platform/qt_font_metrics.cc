#include "platform/qt_font_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <QRawFont>

#include "platform/font_faces.h"

namespace vantre {
namespace {

// Layout asks for a few fonts per document; more than this are measured again when they return.
constexpr size_t kCacheSize = 32;
// Latin runs are measured in the default character set.
constexpr uint8_t kDefaultCharset = 1;
// Heights beyond any real font size are measured at this size and scaled.
constexpr int32_t kLargestMeasuredHeight = 4096;

void MeasureInstalled(const LatinFontKey& key, std::array<int32_t, 96>& widths, int32_t& average) {
  int32_t height =
      key.height < 0 ? (key.height == INT32_MIN ? INT32_MAX : -key.height) : key.height;
  int32_t measured_height = std::min(height, kLargestMeasuredHeight);
  double size_scale = measured_height > 0 ? static_cast<double>(height) / measured_height : 0;
  QFont font = PaintFont(key.face, kDefaultCharset, measured_height, key.weight, key.italic);
  // Design advances: hinting differs between machines, the outlines' advances do not.
  font.setHintingPreference(QFont::PreferNoHinting);
  double natural_average = WindowsAverageCharWidth(font) * size_scale;
  // A requested width scales the face horizontally so that its average becomes that width.
  double stretch = key.width > 0 && natural_average > 0 ? key.width / natural_average : 1.0;
  average = key.width > 0 ? key.width : static_cast<int32_t>(std::lround(natural_average));

  QRawFont raw = QRawFont::fromFont(font);
  QString characters;
  for (int c = 32; c < 128; ++c) characters.append(QChar(c));
  QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(characters) : QList<quint32>();
  QList<QPointF> advances;
  if (glyphs.size() == characters.size())
    advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  for (size_t i = 0; i < widths.size(); ++i) {
    double advance =
        i < static_cast<size_t>(advances.size()) ? advances[static_cast<qsizetype>(i)].x() : 0;
    // Whole pixels per character, as the widths were read on the original system.
    widths[i] = static_cast<int32_t>(std::lround(std::min(advance * size_scale * stretch, 1e9)));
  }
}

}  // namespace

const QtFontMetrics::Entry& QtFontMetrics::Measure(const LatinFontKey& font) {
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i].key == font) {
      std::rotate(cache_.begin() + static_cast<ptrdiff_t>(i),
                  cache_.begin() + static_cast<ptrdiff_t>(i) + 1, cache_.end());
      return cache_.back();
    }
  }
  Entry entry;
  entry.key = font;
  if (IsHalfWidthChineseFace(font.face)) {
    int32_t half = font.width > 0 ? font.width : std::abs(font.height / 2);
    entry.widths.fill(half);
    entry.average = half;
  } else if (font.height != 0) {
    MeasureInstalled(font, entry.widths, entry.average);
  }
  if (cache_.size() >= kCacheSize) cache_.erase(cache_.begin());
  cache_.push_back(std::move(entry));
  return cache_.back();
}

std::array<int32_t, 96> QtFontMetrics::AsciiWidths(const LatinFontKey& font) {
  return Measure(font).widths;
}

int32_t QtFontMetrics::AverageCharWidth(const LatinFontKey& font) { return Measure(font).average; }

}  // namespace vantre
