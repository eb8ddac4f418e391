/*
 * Paints one laid-out run onto a canvas: a background fill, then either its inline object or its
 * text. The font comes from the run's format, with the last revision overriding style and colour.
 * Advances come from the stored justification or from a TextMeasure, are turned into device
 * offsets by converting running positions, and are split over the two bytes of a double-byte unit.
 * PaintEffect then draws the text plainly or as shadow, extrusion, hollow outline or relief, at
 * the run's origin turned by its escapement. The PaintRun overload without a measure builds a
 * fresh TextMeasure on the host's metrics or on a fixed fallback.
 */
#include "engine/text/paint/run_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/layout/text_measure.h"
#include "engine/text/sentence.h"
#include "engine/text/text_host.h"

namespace vantre {
namespace {

// Sizes from files can be anything; glyphs larger than this help nobody and cost a lot to render.
constexpr int32_t kLargestFontHeight = 16384;
constexpr int32_t kSmallestFontHeight = 3;

// Only the last entry of the history counts, and only when it is a delete or an insert; any other
// kind leaves the run unmarked.
const CEmend* LastRevision(const CSentence& run) {
  const CEmendInfo* history = run.format().Emend.get();
  const CEmend* last = history ? history->Last() : nullptr;
  if (last && (last->kind == kEmendDelete || last->kind == kEmendInsert)) return last;
  return nullptr;
}

// A point `offset` away from `origin` along a run turned by `escapement` (tenths of a degree,
// counter-clockwise on a y-down device).
CPoint Turned(CPoint origin, int32_t dx, int32_t dy, int32_t escapement) {
  // Angles are in tenths of a degree, so 900 is a quarter turn; any multiple of 3600 skips the
  // trigonometry.
  if (escapement % 3600 == 0) return {origin.x + dx, origin.y + dy};
  const double a = escapement * 3.14159265358979323846 / 1800.0;
  const double c = std::cos(a), s = std::sin(a);
  // The y term is negated because device y grows downward: escapement 900 maps dx 10, dy 0 to (0,
  // -10), straight up.
  return {origin.x + static_cast<int32_t>(std::lround(dx * c + dy * s)),
          origin.y + static_cast<int32_t>(std::lround(-dx * s + dy * c))};
}

void PaintBackground(Canvas& canvas, const RunPlacement& place, CSize size, COLORREF color) {
  // An unturned run gets a plain rectangle fill; a turned one gets the same size as a polygon
  // whose corners come from Turned.
  if (place.escapement % 3600 == 0) {
    canvas.FillRect(
        {place.origin.x, place.origin.y, place.origin.x + size.cx, place.origin.y + size.cy},
        color);
    return;
  }
  // Save and Restore keep the null pen and solid brush from reaching later drawing.
  canvas.Save();
  canvas.SetPen({PenStyle::Null, 0, 0});
  canvas.SetBrush({BrushSpec::Kind::Solid, color, Hatch::Horizontal});
  canvas.DrawPolygon({place.origin, Turned(place.origin, size.cx, 0, place.escapement),
                      Turned(place.origin, size.cx, size.cy, place.escapement),
                      Turned(place.origin, 0, size.cy, place.escapement)});
  canvas.Restore();
}

void PaintInlineObject(PaintContext& pc, const CBasicObj& object, CPoint at) {
  // The object draws relative to its parent's origin; put its own top-left corner on the run.
  Canvas& canvas = pc.canvas;
  canvas.Save();
  CPoint origin = canvas.ViewportOrigin();
  CPoint own = pc.ToDevice(object.GetRect().TopLeft());
  // Shifts the viewport so that the object's own device top-left lands on at: own (100, 50) and at
  // (30, 20) move the origin by (-70, -30).
  canvas.SetViewportOrigin({origin.x + at.x - own.x, origin.y + at.y - own.y});
  object.Draw(pc);
  canvas.Restore();
}

void DrawCopy(Canvas& canvas, CPoint at, const std::string& text,
              const std::vector<int32_t>& advances, COLORREF color) {
  canvas.SetTextColor(color);
  canvas.DrawText(at, text, &advances);
}

// Each character as an extrusion: outlines filled in the text colour stepping up and left towards
// the white front face at the run's position.
void PaintSolid(Canvas& canvas, CPoint at, const std::string& text,
                const std::vector<int32_t>& advances, COLORREF color, int32_t height,
                int32_t outline) {
  // At least five layers, more for large text: height 80 gives 10. The loop runs down to layer 0,
  // drawn last in white, so the front face lies on top.
  const int32_t layers = std::max(5, height / 8);
  canvas.SetPen({PenStyle::Solid, outline, color});
  int32_t x = 0;
  for (size_t i = 0; i < text.size();) {
    // A GBK lead byte with a byte after it makes one two-byte glyph, and its two advances go with
    // it.
    const size_t n =
        IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    const std::string character = text.substr(i, n);
    const std::vector<int32_t> own(advances.begin() + static_cast<ptrdiff_t>(i),
                                   advances.begin() + static_cast<ptrdiff_t>(i + n));
    for (int32_t layer = layers; layer >= 0; --layer) {
      canvas.SetBrush(
          {BrushSpec::Kind::Solid, layer == 0 ? 0x00FFFFFFu : color, Hatch::Horizontal});
      canvas.BeginPath();
      // Each layer is offset down and right by its index, so deeper layers show below and right of
      // the face at offset 0.
      canvas.DrawText({at.x + x + layer, at.y + layer}, character, &own);
      canvas.EndPath();
      canvas.StrokeAndFillPath();
    }
    // x moves by the character's own device advances, keeping each glyph where the plain text
    // would put it.
    for (int32_t a : own) x += a;
    i += n;
  }
}

// `outline` is the width of glyph outlines in device units.
void PaintEffect(Canvas& canvas, int32_t effect, CPoint at, const std::string& text,
                 const std::vector<int32_t>& advances, COLORREF color, int32_t height,
                 int32_t outline) {
  switch (effect) {
    case kEffectShadow: {
      // The offset grows with the text and is at least 2: height 72 gives 4. The shadow is drawn
      // first so the text covers it.
      const int32_t off = std::max(2, height / 18);
      DrawCopy(canvas, {at.x + off, at.y + off}, text, advances, kShadowColor);
      DrawCopy(canvas, at, text, advances, color);
      return;
    }
    case kEffectSolid: PaintSolid(canvas, at, text, advances, color, height, outline); return;
    case kEffectHollow:
      canvas.SetPen({PenStyle::Solid, outline, color});
      canvas.SetBrush({});
      canvas.BeginPath();
      canvas.DrawText(at, text, &advances);
      canvas.EndPath();
      canvas.StrokePath();
      return;
    case kEffectRaisedGrey:
    case kEffectRaisedBlack:
    case kEffectSunkenGrey:
    case kEffectSunkenBlack: {
      // One copy per 50 device units of height, at least one: height 120 gives copies at offsets 2
      // and 1, the farthest drawn first.
      const int32_t n = std::max(1, height / 50);
      const bool raised = effect == kEffectRaisedGrey || effect == kEffectRaisedBlack;
      const COLORREF copy =
          effect == kEffectRaisedGrey || effect == kEffectSunkenGrey ? kReliefGrey : 0;
      // Raised copies lie down and right of the text, sunken ones up and left.
      const int32_t sign = raised ? 1 : -1;
      for (int32_t k = n; k >= 1; --k)
        DrawCopy(canvas, {at.x + sign * k, at.y + sign * k}, text, advances, copy);
      DrawCopy(canvas, at, text, advances, color);
      return;
    }
    default: DrawCopy(canvas, at, text, advances, color); return;
  }
}

}  // namespace

FontMetrics& PaintMetrics(const PaintContext& pc) {
  // Without a text host, every such call measures through one shared static FixedFontMetrics.
  if (pc.text_host) return pc.text_host->Metrics();
  static FixedFontMetrics fixed;
  return fixed;
}

FontSpec RunFont(const PaintContext& pc, const CSentence& run) {
  const CharFormat& f = run.format();
  FontSpec font;
  font.face = f.FontName;
  // The height is rounded to 0.1 mm before conversion, so 376 becomes 38; the device height is
  // then clamped to 3 through 16384 and negated.
  const int32_t tenths = (run.GetFontHeight() + 5) / 10;
  font.height = -std::clamp(pc.ToDeviceY(tenths), kSmallestFontHeight, kLargestFontHeight);
  font.weight = std::clamp(f.Weight, 0, 1000);
  font.italic = f.Italic != 0;
  font.underline = f.UnderLine != 0;
  font.strike_out = f.DeleteLine != 0;
  font.charset = run.IsLatin() ? 1 : 134;
  // A deleted run is struck through and upright; an inserted one is bold, not struck, and italic
  // only when printing.
  if (const CEmend* revision = LastRevision(run)) {
    if (revision->kind == kEmendDelete) {
      font.strike_out = true;
      font.italic = false;
    } else {
      font.weight = 700;
      font.italic = pc.ForPrint();
      font.strike_out = false;
    }
  }
  return font;
}

COLORREF RunTextColor(const PaintContext& pc, const CSentence& run) {
  COLORREF color = pc.PrintColor(run.format().FontColor);
  if (const CEmend* revision = LastRevision(run)) {
    // A revised run takes the host's colour for the revision's author and kind, or the default
    // revision colour when there is no host.
    color = pc.text_host ? pc.text_host->RevisionColor(revision->author, revision->kind)
                         : kDefaultRevisionColor;
  }
  return color;
}

std::vector<int32_t> RunPaintWidths(const CSentence& run, TextMeasure& measure) {
  // A justified run paints with the advances layout stored, matching its widened rectangle; any
  // other run is measured afresh.
  if (run.IsJustified()) {
    const std::span<const int32_t> advances = run.justified_advances();
    return {advances.begin(), advances.end()};
  }
  return measure.CharWidths(run);
}

std::vector<int32_t> DeviceAdvances(const PaintContext& pc, std::string_view stored,
                                    const std::vector<int32_t>& widths) {
  std::vector<int32_t> advances;
  advances.reserve(stored.size());
  int64_t sum = 0;
  int32_t previous = 0;
  size_t index = 0;
  // Running positions are converted, not single advances, so rounding never builds up: widths 333,
  // 333 and 334 give totals of 33, 67 and 100 tenths before device mapping.
  for (size_t i = 0; i + 1 < stored.size(); i += 2, ++index) {
    sum += index < widths.size() ? widths[index] : 0;
    const int32_t tenths =
        static_cast<int32_t>(std::clamp<int64_t>((sum + 5) / 10, INT32_MIN / 2, INT32_MAX / 2));
    const int32_t position = pc.ToDeviceX(tenths);
    const int32_t advance = position - previous;
    previous = position;
    // A unit whose second stored byte is non-zero gets two advances, its device advance split in
    // halves, so 7 becomes 3 and 4; any other unit gets one.
    if (static_cast<unsigned char>(stored[i + 1]) != 0) {
      advances.push_back(advance / 2);
      advances.push_back(advance - advance / 2);
    } else {
      advances.push_back(advance);
    }
  }
  return advances;
}

std::string RunPaintText(const CSentence& run) {
  std::string_view stored = run.text();
  // The leading paragraph mark is dropped here as it is from the widths, so text and advances stay
  // in step.
  if (run.StartsParagraph()) stored.remove_prefix(2);
  std::string plain = StoredToPlain(stored);
  // Control characters have no glyph; a blank keeps every byte's advance in place.
  for (size_t i = 0; i < plain.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    // The second byte of a GBK pair is skipped, so it is never taken for a control character.
    if (IsGbkLeadByte(c) && i + 1 < plain.size()) {
      ++i;
    } else if (c < 0x20) {
      plain[i] = ' ';
    }
  }
  return plain;
}

void PaintRun(PaintContext& pc, const CSentence& run, const RunPlacement& place) {
  TextMeasure measure(PaintMetrics(pc));
  PaintRun(pc, run, place, measure);
}

void PaintRun(PaintContext& pc, const CSentence& run, const RunPlacement& place,
              TextMeasure& measure) {
  Canvas& canvas = pc.canvas;
  const CharFormat& f = run.format();
  const CRect rect = run.GetRect();
  // The background fills the run's rectangle at device size, except for a run that holds only the
  // paragraph mark.
  if (f.SenGroundColor != kNoBackground && !run.IsBareParagraphMark()) {
    PaintBackground(canvas, place, {pc.ToDeviceX(rect.Width()), pc.ToDeviceY(rect.Height())},
                    f.SenGroundColor);
  }
  if (const CBasicObj* object = run.inline_object()) {
    PaintInlineObject(pc, *object, place.origin);
    return;
  }
  const std::string text = RunPaintText(run);
  // Nothing is drawn when no text remains, as for a run that held only its paragraph mark.
  if (text.empty()) return;

  FontSpec font = RunFont(pc, run);
  font.escapement = place.escapement;
  canvas.SetFont(font);
  const bool latin = run.IsLatin();
  TextMetrics metrics;
  if (latin) metrics = canvas.GetTextMetrics();
  // A scale other than 100 sets an explicit width from the natural one: the metric's average for
  // Latin faces, otherwise half the height. Height 40 at scale 150 gives 30; a width of 0 keeps
  // the first font.
  if (f.CharScale != 100 && f.CharScale > 0) {
    const int64_t natural =
        latin ? metrics.average_char_width : -static_cast<int64_t>(font.height) / 2;
    font.width = static_cast<int32_t>(
        std::clamp<int64_t>(natural * f.CharScale / 100, 0, kLargestFontHeight));
    if (font.width > 0) {
      canvas.SetFont(font);
      // Metrics are read again for the scaled font, since the lift below uses its internal
      // leading.
      if (latin) metrics = canvas.GetTextMetrics();
    }
  }

  std::string_view stored = run.text();
  std::vector<int32_t> widths = RunPaintWidths(run, measure);
  if (run.StartsParagraph()) {
    stored.remove_prefix(2);
    // The mark's width goes with its bytes, keeping one width per remaining unit.
    widths.erase(widths.begin());
  }
  const std::vector<int32_t> advances = DeviceAdvances(pc, stored, widths);

  // Latin faces carry their accent room above the character height; lift it out of the row.
  const CPoint at =
      latin ? Turned(place.origin, 0, -metrics.internal_leading, place.escapement) : place.origin;
  canvas.SetBackground(false, 0);
  // Glyph outlines a fifth of a millimetre wide: a pixel on screen, still visible on paper.
  const int32_t outline = std::max(1, pc.ToDeviceX(2));
  // The effects get the positive device height, undoing the negation in RunFont.
  PaintEffect(canvas, f.TextEffect, at, text, advances, RunTextColor(pc, run), -font.height,
              outline);
}

}  // namespace vantre
