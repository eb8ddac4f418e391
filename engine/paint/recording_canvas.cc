/*
 * A Canvas that draws nothing and keeps a list of the calls made on it. Each call is stored as a
 * CanvasCall holding its arguments together with a snapshot of the current state: pen, brush,
 * font, colours, raster operation, origin, clip and whether a path is open. Save and Restore keep
 * a stack of whole states. Describe turns every call into one text line that can be compared as a
 * string. Text metrics and widths are computed from the font's height and width alone.
 */
#include "engine/paint/recording_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"

namespace vantre {
namespace {

constexpr char kDefaultFace[] = "\xCB\xCE\xCC\xE5";  // 宋体

// Rectangles that do not overlap give an all-zero rectangle instead of inverted coordinates, so
// ClipBox reports an empty clip plainly.
CRect Intersect(const CRect& a, const CRect& b) {
  CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? CRect{} : r;
}

// snprintf cuts off output longer than 127 characters, so callers only format short fields.
std::string Format(const char* format, auto... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string PointText(CPoint p) { return Format("(%d,%d)", p.x, p.y); }
std::string RectText(const CRect& r) {
  return Format("[%d,%d %d,%d]", r.left, r.top, r.right, r.bottom);
}

const char* PenStyleName(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return "solid";
    case PenStyle::Dash: return "dash";
    case PenStyle::Dot: return "dot";
    case PenStyle::DashDot: return "dashdot";
    case PenStyle::DashDotDot: return "dashdotdot";
    case PenStyle::Null: return "null";
    case PenStyle::InsideFrame: return "insideframe";
  }
  // Reached only for a value that matches none of the enumerators.
  return "?";
}

std::string PenText(const PenSpec& pen) {
  // For example, a one-unit dashed pen of colour 0x0000FF prints as "pen=dash/1/0000FF".
  return Format("pen=%s/%d/%06X", PenStyleName(pen.style), pen.width, pen.color);
}

std::string BrushText(const BrushSpec& brush) {
  switch (brush.kind) {
    case BrushSpec::Kind::Null: return "brush=null";
    case BrushSpec::Kind::Solid: return Format("brush=solid/%06X", brush.color);
    case BrushSpec::Kind::Hatched:
      // The hatch is printed as its enumerator value, so Cross prints as "hatch4".
      return Format("brush=hatch%d/%06X", static_cast<int>(brush.hatch), brush.color);
  }
  return "brush=?";
}

// The face is converted from GBK so the text is readable, the height keeps its sign, and the other
// attributes appear only when they differ from their defaults.
std::string FontText(const FontSpec& font) {
  std::string text = "font=" + GbkToUtf8(font.face) + Format("/%d", font.height);
  if (font.width != 0) text += Format(" w=%d", font.width);
  if (font.escapement != 0) text += Format(" esc=%d", font.escapement);
  if (font.weight != 400) text += Format(" weight=%d", font.weight);
  if (font.italic) text += " italic";
  if (font.underline) text += " underline";
  if (font.strike_out) text += " strike";
  return text;
}

const char* RasterOpName(RasterOp op) {
  switch (op) {
    case RasterOp::Copy: return "copy";
    case RasterOp::Xor: return "xor";
    case RasterOp::NotXor: return "notxor";
    case RasterOp::Invert: return "invert";
  }
  return "?";
}

}  // namespace

const char* CanvasCallKindName(CanvasCallKind kind) {
  switch (kind) {
    case CanvasCallKind::SetViewportOrigin: return "SetViewportOrigin";
    case CanvasCallKind::Save: return "Save";
    case CanvasCallKind::Restore: return "Restore";
    case CanvasCallKind::IntersectClip: return "IntersectClip";
    case CanvasCallKind::SetPen: return "SetPen";
    case CanvasCallKind::SetBrush: return "SetBrush";
    case CanvasCallKind::SetFont: return "SetFont";
    case CanvasCallKind::SetTextColor: return "SetTextColor";
    case CanvasCallKind::SetBackground: return "SetBackground";
    case CanvasCallKind::SetRasterOp: return "SetRasterOp";
    case CanvasCallKind::Line: return "Line";
    case CanvasCallKind::Polyline: return "Polyline";
    case CanvasCallKind::Rectangle: return "Rectangle";
    case CanvasCallKind::Polygon: return "Polygon";
    case CanvasCallKind::Ellipse: return "Ellipse";
    case CanvasCallKind::Arc: return "Arc";
    case CanvasCallKind::Pie: return "Pie";
    case CanvasCallKind::FillRect: return "FillRect";
    case CanvasCallKind::InvertRect: return "InvertRect";
    case CanvasCallKind::HighlightRect: return "HighlightRect";
    case CanvasCallKind::Text: return "Text";
    case CanvasCallKind::BeginPath: return "BeginPath";
    case CanvasCallKind::EndPath: return "EndPath";
    case CanvasCallKind::StrokePath: return "StrokePath";
    case CanvasCallKind::FillPath: return "FillPath";
    case CanvasCallKind::StrokeAndFillPath: return "StrokeAndFillPath";
    case CanvasCallKind::Image: return "Image";
  }
  return "?";
}

// Parts are appended in a fixed order: kind, points, the kind's rectangle and extras, then pen and
// brush for drawing calls, the raster op unless it is Copy, the value set by a setter, the origin
// unless it is (0,0), the clip, and the in-path mark. Any change to this order changes every
// description.
std::string CanvasCall::Describe() const {
  std::string text = CanvasCallKindName(kind);
  for (CPoint p : points) text.append(" ").append(PointText(p));
  switch (kind) {
    case CanvasCallKind::Rectangle:
    case CanvasCallKind::Ellipse:
    case CanvasCallKind::Arc:
    case CanvasCallKind::Pie:
    case CanvasCallKind::InvertRect:
    case CanvasCallKind::HighlightRect:
    case CanvasCallKind::IntersectClip: text.append(" ").append(RectText(rect)); break;
    case CanvasCallKind::FillRect:
      text.append(" ").append(RectText(rect) + Format(" colour=%06X", color));
      break;
    case CanvasCallKind::Image:
      text.append(" ").append(RectText(rect) + Format(" %dx%d", image_size.cx, image_size.cy));
      break;
    case CanvasCallKind::Text:
      text.append(" \"").append(GbkToUtf8(this->text)).append("\"");
      if (has_advances) {
        text += " advances [";
        for (size_t i = 0; i < advances.size(); ++i) {
          if (i) text += ',';
          text += std::to_string(advances[i]);
        }
        text += "]";
      }
      text.append(" ").append(FontText(font) + Format(" colour=%06X", text_color));
      text += background_opaque ? Format(" opaque=%06X", background_color)
                                : std::string(" transparent");
      break;
    default: break;
  }
  // Line calls use only the pen; shape calls also fill, so they show the brush as well. Arc counts
  // as a line and Pie as a shape, while FillRect carries its own colour and shows neither.
  bool draws_lines = kind == CanvasCallKind::Line || kind == CanvasCallKind::Polyline ||
                     kind == CanvasCallKind::Arc || kind == CanvasCallKind::StrokePath;
  bool draws_shapes = kind == CanvasCallKind::Rectangle || kind == CanvasCallKind::Polygon ||
                      kind == CanvasCallKind::Ellipse || kind == CanvasCallKind::Pie ||
                      kind == CanvasCallKind::FillPath || kind == CanvasCallKind::StrokeAndFillPath;
  if (draws_lines || draws_shapes) text.append(" ").append(PenText(pen));
  if (draws_shapes) text.append(" ").append(BrushText(brush));
  if ((draws_lines || draws_shapes) && raster_op != RasterOp::Copy)
    text += std::string(" rop=") + RasterOpName(raster_op);
  if (kind == CanvasCallKind::SetPen) text.append(" ").append(PenText(pen));
  if (kind == CanvasCallKind::SetBrush) text.append(" ").append(BrushText(brush));
  if (kind == CanvasCallKind::SetFont) text.append(" ").append(FontText(font));
  if (kind == CanvasCallKind::SetTextColor) text += Format(" %06X", text_color);
  if (kind == CanvasCallKind::SetBackground) {
    text += background_opaque ? Format(" opaque %06X", background_color)
                              : Format(" transparent %06X", background_color);
  }
  if (kind == CanvasCallKind::SetRasterOp) text += std::string(" ") + RasterOpName(raster_op);
  if (origin.x != 0 || origin.y != 0) text += " origin=" + PointText(origin);
  text += " clip=" + RectText(clip);
  if (in_path) text += " in-path";
  return text;
}

// The clip starts as the whole device rectangle. The default font is 12 points at the vertical
// resolution, given as a negative character height; at 96 dpi that is -MulDiv(12, 96, 72) = -16.
RecordingCanvas::RecordingCanvas(const RecordingCanvasOptions& options) : options_(options) {
  state_.clip = options_.device.Normalized();
  state_.font.face = kDefaultFace;
  state_.font.height = -MulDiv(12, options_.dpi_y, 72);
  state_.font.charset = 134;
}

// Matching calls are copied out in the order they were recorded.
std::vector<CanvasCall> RecordingCanvas::CallsOf(CanvasCallKind kind) const {
  std::vector<CanvasCall> result;
  for (const CanvasCall& call : calls_) {
    if (call.kind == kind) result.push_back(call);
  }
  return result;
}

std::string RecordingCanvas::Describe() const {
  std::string text;
  for (const CanvasCall& call : calls_) text += call.Describe() + "\n";
  return text;
}

// Snapshots the current state into a new entry and returns it so the caller can add its own
// arguments. The reference points into calls_ and is valid only until the next call is recorded,
// so every caller fills it at once.
CanvasCall& RecordingCanvas::Record(CanvasCallKind kind) {
  CanvasCall& call = calls_.emplace_back();
  call.kind = kind;
  call.pen = state_.pen;
  call.brush = state_.brush;
  call.font = state_.font;
  call.text_color = state_.text_color;
  call.background_opaque = state_.background_opaque;
  call.background_color = state_.background_color;
  call.raster_op = state_.raster_op;
  call.origin = state_.origin;
  call.clip = ClipBox();
  call.in_path = in_path_;
  return call;
}

void RecordingCanvas::SetViewportOrigin(CPoint origin) {
  state_.origin = origin;
  Record(CanvasCallKind::SetViewportOrigin).points = {origin};
}

// The whole state is pushed, and Restore pops it. A Restore with nothing saved leaves the state as
// it is but is still recorded.
void RecordingCanvas::Save() {
  saved_.push_back(state_);
  Record(CanvasCallKind::Save);
}

void RecordingCanvas::Restore() {
  if (!saved_.empty()) {
    state_ = saved_.back();
    saved_.pop_back();
  }
  Record(CanvasCallKind::Restore);
}

// The clip is kept in device coordinates, with the current origin added, so a later
// SetViewportOrigin does not move it. With origin (10,20), [0,0 50,50] is stored as [10,20 60,70].
// The recorded rectangle is the argument as given, not normalised.
void RecordingCanvas::IntersectClip(const CRect& rect) {
  state_.clip = Intersect(state_.clip, rect.Normalized().Offset(state_.origin.x, state_.origin.y));
  Record(CanvasCallKind::IntersectClip).rect = rect;
}

CRect RecordingCanvas::ClipBox() const {
  // An empty clip is reported as all zeros, whatever the origin.
  if (state_.clip.IsEmpty()) return CRect{};
  return state_.clip.Offset(-state_.origin.x, -state_.origin.y);
}

void RecordingCanvas::SetPen(const PenSpec& pen) {
  state_.pen = pen;
  Record(CanvasCallKind::SetPen);
}

void RecordingCanvas::SetBrush(const BrushSpec& brush) {
  state_.brush = brush;
  Record(CanvasCallKind::SetBrush);
}

void RecordingCanvas::SetFont(const FontSpec& font) {
  state_.font = font;
  Record(CanvasCallKind::SetFont);
}

void RecordingCanvas::SetTextColor(COLORREF color) {
  state_.text_color = color;
  Record(CanvasCallKind::SetTextColor);
}

void RecordingCanvas::SetBackground(bool opaque, COLORREF color) {
  state_.background_opaque = opaque;
  state_.background_color = color;
  Record(CanvasCallKind::SetBackground);
}

void RecordingCanvas::SetRasterOp(RasterOp op) {
  state_.raster_op = op;
  Record(CanvasCallKind::SetRasterOp);
}

void RecordingCanvas::DrawLine(CPoint from, CPoint to) {
  Record(CanvasCallKind::Line).points = {from, to};
}

void RecordingCanvas::DrawPolyline(const std::vector<CPoint>& points) {
  Record(CanvasCallKind::Polyline).points = points;
}

void RecordingCanvas::DrawRectangle(const CRect& rect) {
  Record(CanvasCallKind::Rectangle).rect = rect;
}

void RecordingCanvas::DrawPolygon(const std::vector<CPoint>& points) {
  Record(CanvasCallKind::Polygon).points = points;
}

void RecordingCanvas::DrawEllipse(const CRect& bounds) {
  Record(CanvasCallKind::Ellipse).rect = bounds;
}

void RecordingCanvas::DrawArc(const CRect& bounds, CPoint start, CPoint end) {
  CanvasCall& call = Record(CanvasCallKind::Arc);
  call.rect = bounds;
  call.points = {start, end};
}

void RecordingCanvas::DrawPie(const CRect& bounds, CPoint start, CPoint end) {
  CanvasCall& call = Record(CanvasCallKind::Pie);
  call.rect = bounds;
  call.points = {start, end};
}

void RecordingCanvas::FillRect(const CRect& rect, COLORREF color) {
  CanvasCall& call = Record(CanvasCallKind::FillRect);
  call.rect = rect;
  call.color = color;
}

void RecordingCanvas::InvertRect(const CRect& rect) {
  Record(CanvasCallKind::InvertRect).rect = rect;
}
void RecordingCanvas::HighlightRect(const CRect& rect) {
  Record(CanvasCallKind::HighlightRect).rect = rect;
}

void RecordingCanvas::DrawText(CPoint origin, std::string_view gbk,
                               const std::vector<int32_t>* advances) {
  CanvasCall& call = Record(CanvasCallKind::Text);
  call.points = {origin};
  call.text = std::string(gbk);
  // has_advances separates a null pointer from an empty vector of advances.
  if (advances != nullptr) {
    call.advances = *advances;
    call.has_advances = true;
  }
}

// A height of 0 means the 12-point default. Otherwise the magnitude is used, computed in 64 bits
// so the most negative int32 does not overflow, then clamped. Only a positive (cell) height has
// internal leading, one eighth of it. The ascent is four fifths, rounded. For height -16: leading
// 0, ascent (64+2)/5 = 13, descent 3, average width 8. For height +16: leading 2, character height
// 14, average width 7.
TextMetrics RecordingCanvas::GetTextMetrics() const {
  const FontSpec& font = state_.font;
  TextMetrics m;
  int64_t height = font.height == 0 ? MulDiv(12, options_.dpi_y, 72)
                                    : std::abs(static_cast<int64_t>(font.height));
  height = std::min<int64_t>(height, INT32_MAX);
  int64_t leading = font.height > 0 ? height / 8 : 0;
  int64_t character = height - leading;
  m.height = static_cast<int32_t>(height);
  m.internal_leading = static_cast<int32_t>(leading);
  m.ascent = static_cast<int32_t>((height * 4 + 2) / 5);
  m.descent = m.height - m.ascent;
  m.average_char_width = font.width > 0 ? font.width : static_cast<int32_t>(character / 2);
  return m;
}

// Each byte counts as one average width, so a double-byte character is two; "ab" at an average
// width of 8 gives 16. The product is formed in 64 bits and clamped.
int32_t RecordingCanvas::TextWidth(std::string_view gbk) const {
  int64_t width = static_cast<int64_t>(gbk.size()) * GetTextMetrics().average_char_width;
  return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

// The call is recorded before the flag is set, and the closing calls clear it before recording. So
// only calls made between them are marked in-path, and the bracketing calls themselves are not.
void RecordingCanvas::BeginPath() {
  Record(CanvasCallKind::BeginPath);
  in_path_ = true;
}

void RecordingCanvas::EndPath() {
  in_path_ = false;
  Record(CanvasCallKind::EndPath);
}

void RecordingCanvas::StrokePath() {
  in_path_ = false;
  Record(CanvasCallKind::StrokePath);
}

void RecordingCanvas::FillPath() {
  in_path_ = false;
  Record(CanvasCallKind::FillPath);
}

void RecordingCanvas::StrokeAndFillPath() {
  in_path_ = false;
  Record(CanvasCallKind::StrokeAndFillPath);
}

// Only the image's dimensions are kept, not its pixels.
void RecordingCanvas::DrawImage(const CRect& dest, const RasterImage& image) {
  CanvasCall& call = Record(CanvasCallKind::Image);
  call.rect = dest;
  call.image_size = {image.width, image.height};
}

}  // namespace vantre
