/*
 * Handles the text of charts: "|"-separated label lists, coordinates cut to int32, estimated label
 * widths in 0.1 mm, and labels drawn around an anchor point. The splitter and the width estimate
 * both step through GBK text a character at a time, so a trail byte is never taken for a separator
 * or an ASCII glyph. Widths come from ASCII metrics at kReferenceDpi, while drawing measures the
 * real text on the canvas after choosing the font.
 */
#include "engine/charts/chart_text.h"

#include <cmath>

#include "engine/base/gbk.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"

namespace vantre {

namespace {

// 0.1 mm per inch.
constexpr int32_t kUnitsPerInch = 254;

}  // namespace

std::vector<std::string> SplitLabels(std::string_view list) {
  std::vector<std::string> labels;
  size_t start = 0;
  for (size_t i = 0; i < list.size();) {
    if (list[i] == '|') {
      labels.emplace_back(list.substr(start, i - start));
      start = ++i;
      continue;
    }
    // A lead byte in last place is stepped over alone, so the loop never reads past the end.
    i += IsGbkLeadByte(static_cast<unsigned char>(list[i])) && i + 1 < list.size() ? 2 : 1;
  }
  if (start < list.size()) labels.emplace_back(list.substr(start));
  return labels;
}

std::string TerminatedLabels(std::string_view list) {
  std::string text(list);
  if (text.empty()) return text;
  // Splitting and rejoining leaves each label with exactly one "|" after it: "a|b" becomes "a|b|",
  // and "a|b|" comes back unchanged.
  const std::vector<std::string> labels = SplitLabels(list);
  std::string joined;
  for (const std::string& label : labels) joined += label + "|";
  return joined;
}

int32_t ChartCoordinate(double value) {
  if (std::isnan(value)) return 0;
  const double limit = kMaxDocumentCoordinate;
  return static_cast<int32_t>(std::clamp(value, -limit, limit));
}

int32_t LabelWidth(FontMetrics& metrics, std::string_view face, int32_t height,
                   std::string_view text) {
  if (height <= 0) return 0;
  // The height becomes a pixel size at the reference resolution, at least 1, and the ASCII widths
  // are looked up at that size.
  const int32_t pixels = std::max(1, MulDiv(height, kReferenceDpi, kUnitsPerInch));
  const auto widths = metrics.AsciiWidths(LatinFontKey{std::string(face), pixels, 0, 400, false});
  int64_t asciiPixels = 0;
  int64_t wide = 0;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsGbkLeadByte(c) && i + 1 < text.size()) {
      ++wide;
      i += 2;
      continue;
    }
    if (c >= 32 && c < 128) asciiPixels += widths[c - 32];
    ++i;
  }
  // Pixel sums go back to 0.1 mm through 254 / kReferenceDpi. The 64-bit sums keep long texts from
  // overflowing before the clamp.
  return ClampToDocument(wide * height + asciiPixels * kUnitsPerInch / kReferenceDpi);
}

void DrawLabel(PaintContext& pc, const LabelFont& font, COLORREF color, std::string_view text,
               CPoint anchor, LabelAnchor where) {
  if (text.empty()) return;
  Canvas& canvas = pc.canvas;
  FontSpec wanted;
  wanted.face = font.face;
  wanted.height = -std::max(1, pc.ToDeviceY(font.height));
  wanted.width = font.width > 0 ? std::max(1, pc.ToDeviceX(font.width)) : 0;
  wanted.escapement = font.escapement;
  wanted.charset = font.charset;
  canvas.SetFont(wanted);
  canvas.SetTextColor(pc.PrintColor(color));
  canvas.SetBackground(false, 0xFFFFFF);
  // Measured after SetFont, so the offsets below match the font the text is drawn in.
  const int32_t width = canvas.TextWidth(text);
  const int32_t height = canvas.GetTextMetrics().height;
  const CPoint at = pc.ToDevice(anchor);
  CPoint origin = at;
  switch (where) {
    case LabelAnchor::RightMiddle: origin = {at.x - width, at.y - height / 2}; break;
    case LabelAnchor::CentreTop: origin = {at.x - width / 2, at.y}; break;
    case LabelAnchor::CentreBottom: origin = {at.x - width / 2, at.y - height}; break;
    case LabelAnchor::Centre: origin = {at.x - width / 2, at.y - height / 2}; break;
  }
  canvas.DrawText(origin, text);
}

}  // namespace vantre
